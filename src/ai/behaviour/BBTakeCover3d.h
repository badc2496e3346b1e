#pragma once
// Evasion for aircraft: the shots at the bot and the enemy aircraft it has
// spotted, those ahead weighing double and those astern nothing, sum to an
// unbounded urgency, raised by a call to check its six. The evasion plan
// needs nothing but the bot.
#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BBTakeCover3d final : public BehaviourBase {
public:
    explicit BBTakeCover3d(const BehaviourArguments& arguments);
    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
};

} // namespace kelv::vh::ai
