#pragma once
// An aircraft flies to its move statement's point through the flight law;
// the break condition ends the move, and the aircraft is still steered on
// the step it holds.
#include "ai/interpreter/BAPEntry.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPCondition;

class EntryPlaneMoveTo : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }

protected:
    // With a target, the move needs its record as well as the aircraft's.
    static void fly(Bot* bot, BAPCondition* breakCondition, sarn::Pos3& goal, float minimumAltitude,
                    const unsigned* target, bool& ok, bool& done);
};

} // namespace kelv::vh::ai
