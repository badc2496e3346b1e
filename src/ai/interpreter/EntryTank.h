#pragma once
// The entries that drive a tracked vehicle: along a move statement's path
// (an emergency move steers with a wider full-lock threshold), to an
// object, along a direction through the regulators, turning on the spot
// towards a direction, and releasing channels.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

class EntryTankMoveTo final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }
};

class EntryTankMoveToObject final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

class EntryTankMoveToDirection final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToDirection; }
};

class EntryTankResetControls final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTResetControls; }
};

// Never finishes by itself: aligned, it stands with its steering released
// until its break condition holds.
class EntryTankTurnTo final : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTTurn; }
};

} // namespace kelv::vh::ai
