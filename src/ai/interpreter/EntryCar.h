#pragma once
// The entries that drive a wheeled vehicle: along a move statement's path,
// to an object, and releasing channels. A move in a direction is not
// something a car does: it fails at once.
#include "ai/interpreter/BAPEntry.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class EntryCarMoveTo final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }
};

class EntryCarMoveToObject final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

class EntryCarMoveToDirection final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToDirection; }
};

class EntryCarResetControls final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTResetControls; }
};

// Releases the statement's one channel, or its groups through the reset
// given; ok and done in one step.
bool resetControlsStep(BotScript* statement, Bot* bot, bool& ok, bool& done,
                       bool (*reset)(sarn::io::PlayerInput*, bool, bool, bool));

} // namespace kelv::vh::ai
