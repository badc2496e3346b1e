#pragma once
// Named timers that only count while the profiler is enabled.
#include <map>
#include <string>

namespace kelv::sarn {

class Profiler {
public:
    bool isEnabled() const { return m_enabled; }
    // Switching on clears the timers.
    void setEnable(bool enable);

    void addTime(const std::string& timer, double seconds);
    double getTime(const std::string& timer) const;

private:
    bool m_enabled = false;
    std::map<std::string, double> m_timers;
};

extern Profiler profiler;

} // namespace kelv::sarn
