#pragma once
// The fallback: its urgency is the factor it is handed, so it wins whenever
// nothing else of the bot's vehicle type is more urgent, and its plan keeps
// the vehicle idle.
#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BBIdle final : public BehaviourBase {
public:
    explicit BBIdle(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // Back to 1; the generator stays initiated.
    void reset(Bot* bot) override;
};

} // namespace kelv::vh::ai
