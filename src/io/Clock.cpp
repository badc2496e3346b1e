#include "io/Clock.h"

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
    // The exact time counts from its own origin; the wait needs a point on
    // the monotonic clock itself.
    struct timespec origin;
    clock_gettime(CLOCK_MONOTONIC, &origin);
    double left = deadline - now();
    if (!(left > 0))
        return;
    if (left > 1e9)
        left = 1e9;
    const auto whole = static_cast<time_t>(left);
    long nanos = origin.tv_nsec + static_cast<long>((left - static_cast<double>(whole)) * 1e9);
    struct timespec target;
    target.tv_sec = origin.tv_sec + whole + nanos / 1000000000L;
    target.tv_nsec = nanos % 1000000000L;
    // An interrupting signal ends the wait, so the caller sees a quit request at once.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr);
}

IClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace kelv::sarn::io
