/*
 * Adds up seconds per name while enabled. Switching off keeps the totals readable, and a name
 * without a total reads as 0.
 */
#include "base/Profiler.h"

namespace kelv::sarn {

Profiler profiler;

void Profiler::setEnable(bool enable)
{
    if (enable)
        m_timers.clear();
    m_enabled = enable;
}

void Profiler::addTime(const std::string& timer, double seconds)
{
    if (m_enabled)
        m_timers[timer] += seconds;
}

double Profiler::getTime(const std::string& timer) const
{
    auto it = m_timers.find(timer);
    return it == m_timers.end() ? 0.0 : it->second;
}

} // namespace kelv::sarn
