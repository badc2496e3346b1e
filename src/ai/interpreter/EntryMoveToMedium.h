#pragma once
// Between full and light detail a bot's vehicle or soldier is placed, not
// driven: each step its physics sleeps, its steering is released and the
// object is moved along the move statement's next path point by simple
// rules (a share of its top speed, a turn budget from its turning radius),
// set onto the ground or the water and turned to the surface.
#include "ai/interpreter/BAPEntry.h"

namespace kelv::vh::ai {

// The land vehicle moving to a point; the others differ only in their rules.
class EntryMoveToMedium : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveTo; }

    enum class Kind { Land, Boat, Soldier };
    struct Rules {
        Kind kind;
        bool toObject;
        float share; // of the top speed; soldiers go by their pose instead
    };

protected:
    static bool move(BotScript* statement, Bot* bot, bool& ok, bool& done, const Rules& rules);
};

class EntryMoveToMediumBoat final : public EntryMoveToMedium {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
};

class EntryMoveToMediumSoldier final : public EntryMoveToMedium {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
};

// The object kinds follow their target and never finish by arriving.
class EntryMoveToObjectMedium final : public EntryMoveToMedium {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

class EntryMoveToObjectMediumBoat final : public EntryMoveToMedium {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

class EntryMoveToObjectMediumSoldier final : public EntryMoveToMedium {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTMoveToObject; }
};

} // namespace kelv::vh::ai
