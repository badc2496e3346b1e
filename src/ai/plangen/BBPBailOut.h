#pragma once
// Leaving a doomed vehicle: the use key pressed for one run, then the bot
// looks again at what it controls. A plan in progress is handed back, so
// the press is never restarted.
#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPBailOutPlan final : public BBPBailOut {
public:
    explicit BBPBailOutPlan(int id);
    BotScript* createPlan(Bot* bot) override;
    void init(Bot* bot) override;
};

} // namespace kelv::vh::ai
