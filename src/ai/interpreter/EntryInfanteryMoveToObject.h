#pragma once
// A soldier walks to an object as to a point, while the object's record
// lasts; arriving does not end the move, since the object may go on.
#include "ai/interpreter/EntryInfanteryMoveTo.h"

namespace kelv::vh::ai {

class EntryInfanteryMoveToObject final : public EntryInfanteryMoveTo {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

} // namespace kelv::vh::ai
