/*
 * Turns the camera of a mouse-turned seat towards a look statement's direction, one step per call.
 * The break condition is tested first, then the seat's controls, then the direction. An exit at
 * any of these leaves the horizontal error at pi; a full step writes back the regulator's error
 * and the camera's forward row.
 */
#include "ai/interpreter/EntryMouseTurretLookAt.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPLook.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;

} // namespace

bool EntryMouseTurretLookAt::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMouseTurretLookAt", 67);
    auto* look = static_cast<BAPALook*>(statement);
    if (look->getBreakCondition() && look->getBreakCondition()->evaluate(bot)) {
        ok = done = true;
        look->m_remainingHorizontalError = c_pi;
        return true;
    }
    done = false;
    Information* own = equipmentOf(bot);
    auto* controls = own ? dynamic_cast<IPIControlInfo*>(own->getPlugIn(IPKControlInfo)) : nullptr;
    if (controls == nullptr || controlTemplateOf(controls) == nullptr) {
        ok = false;
        done = true;
        look->m_remainingHorizontalError = c_pi;
        return true;
    }
    // A direction that cannot be had leaves done false, so the step reports failure without
    // finishing the statement.
    const sarn::Vec3 direction = unitOrZero(look->getLookDirection(ok));
    if (!ok) {
        look->m_remainingHorizontalError = c_pi;
        return true;
    }
    // A camera at its limit leaves the errors as they were: still to turn.
    float vertical = 0.0f;
    float horizontal = c_pi;
    mouseControlLookAtDirection(direction, cameraOf(bot), vertical, horizontal, look->getLookTolerance(), controls,
                                inputOf(bot), nullptr);
    look->m_remainingHorizontalError = horizontal;
    look->m_cameraForward = cameraOf(bot).getRow(2);
    return true;
}

} // namespace kelv::vh::ai
