#pragma once
// Waits for the sense statement's condition, then turns the bot's attention
// back to its surroundings (the scouting behaviour restores it).
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntrySense final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTSense; }
};

} // namespace kelv::vh::ai
