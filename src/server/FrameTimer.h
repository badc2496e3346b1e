#pragma once
// Paces the frame loop: one frame per period, whole simulation steps counted
// against their own clock, and the recent frame times and working shares.
// Time and sleeping come through a clock, so tests drive a fake one; the
// wait is a sleep to an absolute deadline, never a spin on the clock.
#include <cstddef>
#include <cstdint>

#include "io/Clock.h"

namespace kelv::vh {

// The last N values; the mean is over the values recorded so far.
template <int N>
class TimingRing {
public:
    static constexpr int c_size = N;
    void push(double value)
    {
        m_values[m_next] = value;
        m_next = (m_next + 1) % N;
        if (m_count < N)
            ++m_count;
    }
    int count() const { return m_count; }
    double mean() const
    {
        double sum = 0.0;
        for (int i = 0; i < m_count; ++i)
            sum += m_values[i];
        return m_count > 0 ? sum / m_count : 0.0;
    }
    // The newest value, 0 when empty.
    double last() const { return m_count > 0 ? m_values[(m_next + N - 1) % N] : 0.0; }

private:
    double m_values[static_cast<std::size_t>(N)] = {};
    int m_next = 0;
    int m_count = 0;
};

class FrameTimer {
public:
    static constexpr int c_maxStepsPerFrame = 5;

    FrameTimer(sarn::io::IClock& clock, double framesPerSecond, double stepsPerSecond);

    // Sleeps once, to the absolute deadline of this frame's start, records
    // the frame time and answers the whole steps now due (at most 5; after a
    // stall the others are dropped).
    int beginFrame();
    // Records the share of the period the frame has worked so far.
    void endWork();

    double framePeriod() const { return m_period; }
    double stepLength() const { return m_step; }
    const TimingRing<200>& frameTimes() const { return m_frameTimes; }
    const TimingRing<100>& workShares() const { return m_workShares; }
    // floor(1 / mean frame time) + 0.5; 0 before two frames have run.
    float averageFps() const;
    std::uint64_t frameCount() const { return m_frames; }
    std::uint64_t stepCount() const { return m_steps; }

private:
    sarn::io::IClock& m_clock;
    double m_period;
    double m_step;
    bool m_started = false;
    double m_frameStart = 0.0;
    double m_nextFrame = 0.0; // deadline of the next frame start
    double m_stepBase = 0.0;
    double m_workEnd = 0.0; // when endWork last read the clock
    bool m_workEnded = false;
    TimingRing<200> m_frameTimes;
    TimingRing<100> m_workShares;
    std::uint64_t m_frames = 0;
    std::uint64_t m_steps = 0;
};

} // namespace kelv::vh
