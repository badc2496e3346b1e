#include "io/Clock.h"

#include <cstdint>
#include <ctime>

#include "io/System.h"

namespace kelv::sarn::io {

double SystemClock::now() const { return System::getExactTime(); }

void SystemClock::sleep(double seconds)
{
    if (!(seconds > 0))
        return;
    struct timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    if (ts.tv_nsec >= 1000000000L)
        ts.tv_nsec = 999999999L;
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void SystemClock::sleepUntil(double deadline)
{
    // The exact time counts from its own origin: the deadline becomes a
    // point on the monotonic clock itself without reading the clock, and a
    // deadline already past ends the wait at once. The exact time is never
    // below 0.
    if (!(deadline > 0.0))
        return;
    constexpr double c_longest = 1e9;
    const auto nanos = static_cast<std::int64_t>((deadline < c_longest ? deadline : c_longest) * 1e9);
    const std::int64_t at = System::getExactTimeOrigin() + nanos;
    struct timespec target;
    target.tv_sec = static_cast<time_t>(at / 1000000000LL);
    target.tv_nsec = static_cast<long>(at % 1000000000LL);
    // An interrupting signal ends the wait, so the caller sees a quit request at once.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr);
}

IClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace kelv::sarn::io
