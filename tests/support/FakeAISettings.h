#pragma once
// The AI's settings as the round rules read them: the bot limit the test sets.
#include "game/ai/IAISettings.h"

namespace vhtest {

class FakeAISettings : public kelv::vh::ai::IAISettings {
public:
    int getMaxNBots() const override { return maxBots; }
    int maxBots = 0;
};

} // namespace vhtest
