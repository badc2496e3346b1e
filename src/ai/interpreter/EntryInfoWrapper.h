#pragma once
// Runs the statement an information wrapper carries. For a fire wrapper
// aimed at a bot of reduced detail it also resolves the bot's shots by
// chance, with the weapon's real projectiles held back.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryInfoWrapper final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTInfoWrapper; }
};

} // namespace kelv::vh::ai
