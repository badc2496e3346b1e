#pragma once
// At medium detail a vehicle turns towards a direction by being turned:
// a fixed 0.225 degrees a step on the spot, set onto the ground's slope,
// until its break condition ends the turn. No console name makes it; code
// installs it where it is wanted.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryTurnToMedium final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTTurn; }
};

} // namespace kelv::vh::ai
