#pragma once
// The button entries: a trigger presses its channel for one step once its
// condition holds; a continuous trigger holds it while its conditions say
// so. On the fire channels both first set the active weapon's spread for
// the target.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryTrigger final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTTrigger; }
};

class EntryTriggerContinously final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTTriggerContinously; }
};

} // namespace kelv::vh::ai
