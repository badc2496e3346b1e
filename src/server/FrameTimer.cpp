#include "server/FrameTimer.h"

#include <cmath>

namespace kelv::vh {

FrameTimer::FrameTimer(sarn::io::IClock& clock, double framesPerSecond, double stepsPerSecond)
    : m_clock(clock), m_period(1.0 / framesPerSecond), m_step(1.0 / stepsPerSecond)
{
}

int FrameTimer::beginFrame()
{
    // The reading at the end of the last frame's work tells whether to sleep,
    // so an idle frame reads the clock once, on waking; should that reading
    // have grown stale, the sleep is to a deadline already past and ends at once.
    const bool early = m_started && m_workEnded && m_workEnd < m_nextFrame;
    m_workEnded = false;
    if (early)
        m_clock.sleepUntil(m_nextFrame);
    double now = m_clock.now();
    if (!m_started) {
        m_started = true;
        m_stepBase = now;
        m_nextFrame = now;
    } else {
        if (!early && now < m_nextFrame) {
            m_clock.sleepUntil(m_nextFrame);
            now = m_clock.now();
        }
        m_frameTimes.push(now - m_frameStart);
    }
    m_frameStart = now;
    ++m_frames;
    // Deadlines follow each other by one period, so waking late does not
    // slow the rate; after a stall they count from now instead of racing
    // through the missed frames.
    m_nextFrame = now - m_nextFrame < m_period ? m_nextFrame + m_period : now + m_period;

    double elapsed = now - m_stepBase;
    double whole = std::floor(elapsed / m_step);
    int due = 0;
    if (whole > c_maxStepsPerFrame) {
        // Keep the phase of the step clock, drop the steps that were missed.
        m_stepBase = now - std::fmod(elapsed, m_step);
        due = c_maxStepsPerFrame;
    } else if (whole > 0) {
        due = static_cast<int>(whole);
        m_stepBase += whole * m_step;
    }
    m_steps += static_cast<std::uint64_t>(due);
    return due;
}

void FrameTimer::endWork()
{
    m_workEnd = m_clock.now();
    m_workEnded = true;
    m_workShares.push((m_workEnd - m_frameStart) / m_period);
}

float FrameTimer::averageFps() const
{
    double mean = m_frameTimes.mean();
    if (m_frameTimes.count() == 0 || mean <= 0.0)
        return 0.0f;
    return static_cast<float>(std::floor(1.0 / mean) + 0.5);
}

} // namespace kelv::vh
