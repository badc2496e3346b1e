#include "ai/interpreter/EntryMouseTurretAimAt.h"

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/interpreter/TurretAim.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPAimAt.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;

} // namespace

bool EntryMouseTurretAimAt::prepare(BotScript* statement, AimStep& step, Bot* bot, bool& ok, bool& done)
{
    // The aircraft's aim statements share the type; a script may still
    // install this entry where they run.
    step.aim = dynamic_cast<BAPAAimAt*>(statement);
    if (step.aim == nullptr) {
        ok = false;
        done = true;
        return false;
    }
    BAPAAimAt& aim = *step.aim;
    if (aim.getBreakCondition() && aim.getBreakCondition()->evaluate(bot)) {
        ok = done = true;
        aim.m_remainingHorizontalError = c_pi;
        return false;
    }
    done = false;
    Information* own = equipmentOf(bot);
    step.controls = own ? dynamic_cast<IPIControlInfo*>(own->getPlugIn(IPKControlInfo)) : nullptr;
    auto* armament = own ? dynamic_cast<IPIArmament*>(own->getPlugIn(IPKArmament)) : nullptr;
    Weapon* active = armament ? armament->getWeapon(armament->getActiveWeapon()) : nullptr;
    // Without its weapon or its controls the seat cannot aim at all.
    if (active == nullptr || step.controls == nullptr || controlTemplateOf(step.controls) == nullptr) {
        ok = false;
        done = true;
        aim.m_remainingHorizontalError = c_pi;
        return false;
    }
    step.weapon = active->getAbsoluteTransformation();
    ok = turretAimVector(aim, *active, ownVelocityOf(own, bot->getSide()), bot, step.a);
    done = !ok;
    return ok;
}

bool EntryMouseTurretAimAt::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMouseTurretAimAt", 73);
    AimStep step;
    if (!prepare(statement, step, bot, ok, done))
        return true;
    BAPAAimAt& aim = *step.aim;
    sampleAim(fireCorrectionOf(bot), step.a, aim);
    // A camera at its limit leaves the errors as they were: still to turn.
    float vertical = aim.m_remainingVerticalError;
    float horizontal = c_pi;
    mouseControlLookAtDirection(step.a, cameraOf(bot), vertical, horizontal, 0.0f, step.controls, inputOf(bot),
                                nullptr);
    aim.m_remainingVerticalError = vertical;
    aim.m_remainingHorizontalError = horizontal;
    return true;
}

} // namespace kelv::vh::ai
