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

IClock& systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace kelv::sarn::io
