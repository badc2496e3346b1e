#pragma once
// A turret turned with the mouse aims its seat's active weapon at the aim
// statement's target, lead and drop included, by looking along the aim
// through the view regulator; while the bot's shot record waits for a
// sample it takes this aim. The statement runs until its break condition.
#include "ai/interpreter/BAPEntry.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPAAimAt;
class IPIControlInfo;

class EntryMouseTurretAimAt : public BAPEntry {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
    BAPStatementType getTargetId() const override { return BAPSTAimAt; }

protected:
    // What an aim step needs: the statement, the aim vector, the weapon's
    // frame and the seat's control plug-in.
    struct AimStep {
        BAPAAimAt* aim = nullptr;
        sarn::Vec3 a;
        sarn::Mat4 weapon;
        IPIControlInfo* controls = nullptr;
    };
    // False when the step ends before aiming, the flags and the statement
    // set for it.
    static bool prepare(BotScript* statement, AimStep& step, Bot* bot, bool& ok, bool& done);
};

} // namespace kelv::vh::ai
