/*
 * Runs an object's run() on a POSIX thread and waits for it to end. start hands the object to
 * threadEntry, which makes the virtual call on the new thread, and stop joins it. m_running marks
 * a thread not yet joined, even when run() has already returned, and guards both calls. A stack
 * size from the environment is tried first, and a refusal falls back to the default.
 */
#include "io/Thread.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <pthread.h>

#include "base/Debug.h"

namespace kelv::sarn::io {

struct Thread::Platform {
    pthread_t handle{};
    pthread_attr_t attributes{};
};

namespace {

void* threadEntry(void* object)
{
    // The cast is valid because start passes its this pointer as a Thread*, the same type named
    // here.
    static_cast<Thread*>(object)->run();
    return nullptr;
}

} // namespace

Thread::Thread() : m_platform(new Platform), m_running(false) {}

// Does not join: the owner calls stop() first, while the derived object that run() uses still
// exists.
Thread::~Thread() { delete m_platform; }

std::size_t Thread::configuredStackSize()
{
    const char* text = std::getenv("VH6620_STACKSIZE");
    if (!text)
        return 0;
    std::size_t size = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        const std::size_t digit = static_cast<std::size_t>(*text - '0');
        // Tested before multiplying, since the product itself would wrap.
        if (size > (std::numeric_limits<std::size_t>::max() - digit) / 10)
            return std::numeric_limits<std::size_t>::max(); // the platform refuses it below
        size = size * 10 + digit;
    }
    return size;
}

bool Thread::start(const std::string& name, Priority priority)
{
    (void)name;
    (void)priority;
    if (m_running)
        return false; // a second start would lose the handle that stop() joins
    const std::size_t stackSize = configuredStackSize();
    pthread_attr_init(&m_platform->attributes);
    if (stackSize != 0 && pthread_attr_setstacksize(&m_platform->attributes, stackSize) != 0) {
        // A bad setting must not stop the server: warn and take the default.
        Debug(c_DTWarning, "Engine/Io/Thread", 0, "")
            << "failed to set stack size for new thread to " << stackSize << " bytes";
        pthread_attr_destroy(&m_platform->attributes);
        pthread_attr_init(&m_platform->attributes);
    }
    int result = pthread_create(&m_platform->handle, &m_platform->attributes, &threadEntry, this);
    pthread_attr_destroy(&m_platform->attributes);
    if (result != 0 && stackSize != 0) {
        // Accepted by the attributes but too large to create: the same bad setting.
        Debug(c_DTWarning, "Engine/Io/Thread", 0, "")
            << "failed to create a thread with a stack of " << stackSize << " bytes, using the default";
        result = pthread_create(&m_platform->handle, nullptr, &threadEntry, this);
    }
    m_running = result == 0;
    return m_running;
}

bool Thread::stop()
{
    if (!m_running)
        return false;
    // A failed join leaves m_running set, so stop() can be called again; a successful one allows a
    // new start.
    if (pthread_join(m_platform->handle, nullptr) != 0)
        return false;
    m_running = false;
    return true;
}

} // namespace kelv::sarn::io
