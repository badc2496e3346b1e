#pragma once
// The AI clock as a test drives it: the update time is a field, and each
// read may move it on by a fixed step, so a time-budgeted loop stops after a
// known number of checks.
#include "ai/core/IAITimer.h"

namespace vhtest {

class FakeAITimer : public kelv::vh::ai::IAITimer {
public:
    float getGameTime() const override { return gameTime; }
    float getTimeIncrease() const override { return timeIncrease; }
    double getUpdateTime() const override
    {
        const double now = updateTime;
        updateTime += stepPerRead;
        ++reads;
        return now;
    }
    void reset() override { updateTime = 0; }

    float gameTime = 0.0f;
    float timeIncrease = 0.0f;
    mutable double updateTime = 0.0;
    double stepPerRead = 0.0;
    mutable int reads = 0;
};

} // namespace vhtest
