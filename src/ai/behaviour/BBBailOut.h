#pragma once
// Leaving a damaged vehicle: the urgency grows with the health the bot's
// equipment has lost, from 0 intact to twice the factor destroyed. The
// bail-out plan is kept ready at every full evaluation.
#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BBBailOut final : public BehaviourBase {
public:
    explicit BBBailOut(const BehaviourArguments& arguments);
    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
};

} // namespace kelv::vh::ai
