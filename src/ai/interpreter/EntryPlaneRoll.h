#pragma once
// A full roll of an aircraft about its long axis; the statement keeps the
// target angle, moved on by a whole turn each time the measured angle goes
// round, and the previous step's attitude.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryPlaneRoll final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTRoll3d; }
};

} // namespace kelv::vh::ai
