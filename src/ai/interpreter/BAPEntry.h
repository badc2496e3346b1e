#pragma once
// An interpreter entry: the executor of one statement type at a level of
// detail. Stateless, so one instance serves every bot and may sit in many
// places of many interpreters; destroyed through this base.
#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class Bot;
class BotScript;

class BAPEntry {
public:
    virtual ~BAPEntry() = default;
    // Called only for a statement whose type is getTargetId(), of a bot that
    // has not just spawned, so the statement may be taken as that type's
    // class unchecked. Sets both flags (ok false: failed; done true:
    // finished); the result only says the call was handled.
    virtual bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) = 0;
    // The statement type it serves.
    virtual BAPStatementType getTargetId() const = 0;
};

// How an entry reaches the bot's input record. A channel outside 0 ... 54
// names no channel: the write is skipped with one warning a run, a read
// gives 0. A channel the vehicle does not map drops the write and reads 0;
// a non-finite value is stored as 0. A bot without an input record is left
// alone.
void setEntryInput(Bot* bot, int channel, float value);
void setEntryInput(Bot* bot, int channel, bool value);
float getEntryInput(Bot* bot, int channel);

} // namespace kelv::vh::ai
