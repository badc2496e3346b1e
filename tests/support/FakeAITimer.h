#pragma once
// The AI clock as a test sets it: game time and step length by hand, the
// time within the step read from a fake clock.
#include "ai/core/IAITimer.h"
#include "support/FakeClock.h"

namespace vhtest {

class FakeAITimer : public kelv::vh::ai::IAITimer {
public:
    explicit FakeAITimer(const FakeClock* clock = nullptr) : m_clock(clock) {}
    float getGameTime() const override { return gameTime; }
    float getTimeIncrease() const override { return timeIncrease; }
    double getUpdateTime() const override { return m_clock ? m_clock->now() - stepStart : 0.0; }
    void reset() override {}

    float gameTime = 0.0f;
    float timeIncrease = 1.0f / 30.0f;
    double stepStart = 0.0;

private:
    const FakeClock* m_clock;
};

} // namespace vhtest
