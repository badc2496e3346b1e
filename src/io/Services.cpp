/*
 * Holds the process-wide context and the pointer to the one in force.
 */
#include "io/Services.h"

#include <atomic>

#include "io/Clock.h"

namespace kelv::sarn::io {

namespace {

// Constant-initialised, so it is ready before other static constructors run.
constinit SystemClock c_processClock;
std::atomic<const Services*> g_current{&Services::s_process};

} // namespace

constinit Services Services::s_process{.clock = &c_processClock};

const Services& Services::current() { return *g_current.load(); }

// Remembers the former context to restore it; nested scopes must end in reverse order.
ScopedServices::ScopedServices(const Services& services) : m_previous(g_current.exchange(&services)) {}

ScopedServices::~ScopedServices() { g_current.store(m_previous); }

} // namespace kelv::sarn::io
