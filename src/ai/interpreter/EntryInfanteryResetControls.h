#pragma once
// Releases one channel of the soldier, or its steering, look and button groups, in one step.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryInfanteryResetControls final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTResetControls; }
};

} // namespace kelv::vh::ai
