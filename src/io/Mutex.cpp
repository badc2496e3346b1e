/*
 * Hides the pthread mutex behind a heap-allocated struct, so that the header needs no pthread
 * include.
 */
#include "io/Mutex.h"

#include <pthread.h>

namespace kelv::sarn::io {

struct Mutex::Platform {
    pthread_mutex_t mutex;
};

Mutex::Mutex() : m_platform(new Platform) { pthread_mutex_init(&m_platform->mutex, nullptr); }

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_platform->mutex);
    delete m_platform;
}

void Mutex::lock() { pthread_mutex_lock(&m_platform->mutex); }

void Mutex::unlock() { pthread_mutex_unlock(&m_platform->mutex); }

bool Mutex::trylock(std::int32_t milliseconds, IClock& clock)
{
    // The clock counts in seconds: 250 ms ends at now + 0.25.
    const double deadline = clock.now() + static_cast<double>(milliseconds) / 1000.0;
    for (;;) {
        if (pthread_mutex_trylock(&m_platform->mutex) == 0)
            return true;
        // The deadline is tested only after a try and a sleep, so a negative limit still gets one
        // try.
        clock.sleep(0.001);
        if (clock.now() > deadline)
            return false;
    }
}

} // namespace kelv::sarn::io
