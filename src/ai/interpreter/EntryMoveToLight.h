#pragma once
// Far from every player a bot's vehicle is moved without physics: each step
// it is put to sleep, placed one step along the bot's strategic path (then
// towards its goal) at 0.65 of its top speed, kept at its height above the
// ground and turned to the ground's slope. The move ends only by its break
// condition.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryMoveToLight : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }

protected:
    static bool place(BotScript* statement, Bot* bot, bool& ok, bool& done, bool soldier);
};

} // namespace kelv::vh::ai
