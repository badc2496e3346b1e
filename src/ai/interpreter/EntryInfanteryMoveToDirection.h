#pragma once
// A soldier moves along a direction with the mouse-look and throttle
// channels themselves, not through the view regulator: on the spot towards
// the direction while the statement's turn-only condition holds, otherwise
// along the statement's points, looking further ahead the faster it goes
// where the path map is not open ground. It presses its pose keys itself.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryInfanteryMoveToDirection : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToDirection; }
};

} // namespace kelv::vh::ai
