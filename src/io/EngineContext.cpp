/*
 * Publishes the current context through one atomic pointer, shared by all threads, which scopes
 * swap and restore.
 */
#include "io/EngineContext.h"

#include <atomic>

#include "io/Clock.h"

namespace kelv::sarn::io {

namespace {

const EngineContext c_processContext;
std::atomic<const EngineContext*> g_current{&c_processContext};

} // namespace

IClock& EngineContext::getClock() const { return clock ? *clock : systemClock(); }

const EngineContext& engineContext() { return *g_current.load(); }

// Points at the scope's own copy, so the argument may be a temporary. Nested scopes must end in
// reverse order.
ScopedEngineContext::ScopedEngineContext(const EngineContext& context)
    : m_context(context), m_previous(g_current.exchange(&m_context))
{
}

ScopedEngineContext::~ScopedEngineContext() { g_current.store(m_previous); }

} // namespace kelv::sarn::io
