#pragma once
// Holds the soldier in the pose its statement's rule wants: asks the bot for
// it while the run condition holds, and is done once the soldier is in it
// and the break condition holds (or there is none).
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntrySoldierPose final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTSoldierPose; }
};

} // namespace kelv::vh::ai
