#include "server/FrameTimer.h"

#include <algorithm>
#include <cmath>

namespace kelv::vh {

FrameTimer::FrameTimer(sarn::io::IClock& clock, double framesPerSecond, double stepsPerSecond)
    : m_clock(clock), m_period(1.0 / framesPerSecond), m_step(1.0 / stepsPerSecond)
{
}

int FrameTimer::beginFrame()
{
    double now = m_clock.now();
    if (!m_started) {
        m_started = true;
        m_stepBase = now;
    } else {
        double target = m_frameStart + m_period;
        while (now < target)
            now = m_clock.now();
        m_frameTimes.push(now - m_frameStart);
    }
    m_frameStart = now;
    ++m_frames;

    double elapsed = now - m_stepBase;
    int due = static_cast<int>(std::floor(elapsed / m_step));
    if (due > c_maxStepsPerFrame) {
        // Keep the phase of the step clock, drop the steps that were missed.
        m_stepBase = now - std::fmod(elapsed, m_step);
        due = c_maxStepsPerFrame;
    } else if (due > 0) {
        m_stepBase += due * m_step;
    } else {
        due = 0;
    }
    m_steps += static_cast<std::uint64_t>(due);
    return due;
}

void FrameTimer::endWork()
{
    m_workShares.push((m_clock.now() - m_frameStart) / m_period);
}

double FrameTimer::sleepFor(double timeLeft) const
{
    double s = std::min(0.9 * m_period, timeLeft - 0.001);
    // Whole milliseconds; the epsilon keeps 0.9 × period from rounding down a step.
    return s > 0.0 ? std::floor(s * 1000.0 + 1e-9) / 1000.0 : 0.0;
}

void FrameTimer::sleepRest()
{
    double s = sleepFor(m_frameStart + m_period - m_clock.now());
    if (s > 0.0)
        m_clock.sleep(s);
}

float FrameTimer::averageFps() const
{
    double mean = m_frameTimes.mean();
    if (m_frameTimes.count() == 0 || mean <= 0.0)
        return 0.0f;
    return static_cast<float>(std::floor(1.0 / mean) + 0.5);
}

} // namespace kelv::vh
