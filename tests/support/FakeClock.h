#pragma once
// A clock that only moves when told to: the sleeps advance it at once, and an
// optional step advances it on every reading, so loops that wait on the clock
// end after a known number of turns without real waiting.
#include <mutex>

#include "io/Clock.h"

namespace vhtest {

class FakeClock : public kelv::sarn::io::IClock {
public:
    explicit FakeClock(double start = 0.0) : m_now(start) {}

    double now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const double t = m_now;
        m_now += m_stepPerRead;
        ++m_reads;
        return t;
    }
    void sleep(double seconds) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (seconds > 0)
            m_now += seconds;
        ++m_sleeps;
    }

    void sleepUntil(double deadline) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (deadline > m_now)
            m_now = deadline;
        ++m_sleeps;
    }

    void advance(double seconds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += seconds;
    }
    void set(double seconds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = seconds;
    }
    void setStepPerRead(double seconds)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stepPerRead = seconds;
    }
    int reads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }
    int sleeps() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sleeps;
    }

private:
    mutable std::mutex m_mutex;
    mutable double m_now;
    double m_stepPerRead = 0.0;
    mutable int m_reads = 0;
    int m_sleeps = 0;
};

} // namespace vhtest
