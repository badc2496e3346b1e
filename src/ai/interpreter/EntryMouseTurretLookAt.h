#pragma once
// A seat whose gun or view turns with the mouse looks along its look
// statement's direction through the view regulator, within the statement's
// tolerance, until the statement's break condition ends it.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryMouseTurretLookAt : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTLookAt; }
};

} // namespace kelv::vh::ai
