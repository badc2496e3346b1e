#pragma once
// The AI's settings as the game reads them: the bot limit and view distance
// the test sets.
#include "game/ai/IAISettings.h"

namespace vhtest {

class FakeAISettings : public kelv::vh::ai::IAISettings {
public:
    int getMaxNBots() const override { return maxBots; }
    float getViewDistance() const override { return viewDistance; }
    int maxBots = 0;
    float viewDistance = 600.0f;
};

} // namespace vhtest
