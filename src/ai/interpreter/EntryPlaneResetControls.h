#pragma once
// Clears one channel, or groups of an aircraft's channels; the flight
// controls only of an aircraft standing on the ground.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryPlaneResetControls final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTResetControls; }
};

} // namespace kelv::vh::ai
