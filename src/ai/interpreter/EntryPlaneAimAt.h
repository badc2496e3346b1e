#pragma once
// An aircraft points its nose along the aim vector of its active weapon:
// at full throttle for an air target or a point, at half for a ground
// target, bombs aimed along the flat line to it; where the aim cannot be
// computed it falls back to the line to the target, then to its heading.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryPlaneAimAt final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTAimAt; }
};

} // namespace kelv::vh::ai
