#pragma once
// The entries that sail a boat: along a move statement's path (done at the
// path's end once the boat has stopped), keeping station by an object,
// onto a line given by a point and a direction using the boat's turning
// circle, and releasing channels (a grouped reset with the steering takes
// steps until the boat has stopped).
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryBoatMoveTo final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }
};

class EntryBoatMoveToObject final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

class EntryBoatMoveToDirection final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToDirection; }
};

class EntryBoatResetControls final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTResetControls; }
};

} // namespace kelv::vh::ai
