#pragma once
// A plain, non-recursive lock. It has lock() and unlock(), so std::lock_guard
// and std::unique_lock work with it.
#include <cstdint>

#include "io/Clock.h"

namespace kelv::sarn::io {

class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();
    // Tries at once, then about every millisecond until the limit has passed
    // on the clock; 0 ms makes exactly one attempt.
    bool trylock(std::int32_t milliseconds, IClock& clock = systemClock());

private:
    struct Platform;
    Platform* m_platform;
};

} // namespace kelv::sarn::io
