#pragma once
// An aircraft flies to an object, following it while its record lasts, at
// full throttle: it does not match a moving target's speed.
#include "ai/interpreter/EntryPlaneMoveTo.h"

namespace kelv::vh::ai {

class EntryPlaneMoveToObject final : public EntryPlaneMoveTo {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

} // namespace kelv::vh::ai
