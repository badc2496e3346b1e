#pragma once
// Makes the behaviour kinds the AI's behaviour script names. A kind that is
// not built yet is not made.
#include "ai/behaviour/IBehaviourFactory.h"

namespace kelv::vh::ai {

class BehaviourFactory final : public IBehaviourFactory {
public:
    BotBehaviour* make(BehaviourKind kind, const BehaviourArguments& arguments) override;
};

} // namespace kelv::vh::ai
