#pragma once
// A soldier walks its move statement's path: towards the current path point,
// turning on the spot where it lies outside the walking cone, asking for the
// pose the statement's rule wants. Reaching a point releases the steering;
// the move is done at the end of the bot's path.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryInfanteryMoveTo : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }

protected:
    // With a target, the move needs its record and never ends by arriving.
    static bool walk(BotScript* statement, Bot* bot, bool& ok, bool& done, const unsigned* target);
};

} // namespace kelv::vh::ai
