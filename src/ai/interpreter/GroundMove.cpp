/*
 * Drives a car or tank one step towards the current point of its path. After the statement,
 * equipment and plug-ins are checked, the point is taken and turned into a distance and a unit
 * direction; actionStatusDecision fills in the wanted, heading and moving values, which CarControl
 * or TankControl then receives. The kind selects the checks, the control used and what is kept in
 * the statement.
 */
#include "ai/interpreter/GroundMove.h"

#include <cmath>

#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/CommonControls.h"
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/TankControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

bool groundMove(BotScript* statement, Bot* bot, bool& ok, bool& done, GroundMoveKind kind)
{
    // The aircraft's moves share the statement types.
    auto* move = dynamic_cast<BAPAMoveTo*>(statement);
    auto* toObject = dynamic_cast<BAPAMoveToObject*>(statement);
    // The null test on move also keeps the break condition from being read through a null pointer
    // when the statement is of another type.
    if (!stepGoesOn(move && (!kind.toObject || toObject), move ? move->m_breakCondition : nullptr, bot, ok, done))
        return true;
    Information* own = equipmentOf(bot);
    if (own == nullptr)
        return failStep(ok, done);
    auto* mobile = dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile));
    auto* controls = dynamic_cast<IPIControlInfo*>(own->getPlugIn(IPKControlInfo));
    auto* physical = dynamic_cast<IPIPhysical*>(own->getPlugIn(IPKPhysical));
    const bool plugIns = mobile && controls && physical;
    if (kind.toObject) {
        if (!plugIns)
            return failStep(ok, done);
        // The order of checks decides whether a failing step has woken the physics. A car with no
        // target fails before waking and a tank after it; a move to a point wakes even when a
        // plug-in is missing.
        if (!kind.tracked && resolveInformation(toObject->m_target) == nullptr)
            return failStep(ok, done);
        wakePhysics(own);
        if (kind.tracked && resolveInformation(toObject->m_target) == nullptr)
            return failStep(ok, done);
    } else {
        wakePhysics(own);
        if (!plugIns)
            return failStep(ok, done);
    }
    const sarn::Pos3 at = own->getPosition();
    sarn::Pos2 q;
    if (!takePathPoint(move, bot, ok, done, q))
        return true;
    // Distance is measured in the ground plane only, so a point far above or below still counts as
    // reached.
    const sarn::Vec2 toPoint = q - sarn::Pos2(at.x, at.z);
    const float dist = toPoint.length();
    sarn::io::PlayerInput* input = inputOf(bot);
    // Strictly inside the radius counts as reached; standing on the point
    // leaves no direction to drive in.
    if (move->getMaxPointRemovalDistance() > dist || !(dist > 0.0f) || !std::isfinite(dist)) {
        ok = CarControl::resetControls(input, true, false, false);
        PlanBot* face = planBot(bot);
        // Without a plan bot the move is not done and goes on to the next step.
        done = !kind.toObject && face && face->reachedEndOfPath();
        return true;
    }
    const sarn::Vec2 d = toPoint / dist;
    float wanted = 0.0f, heading = 0.0f, moving = 0.0f;
    // From here on done is not written, so it keeps what the calls above left in it.
    ok = CommonControls::actionStatusDecision(bot, own, d, move, wanted, heading, moving);
    if (!ok)
        return true;
    const float maxSpeed = maxSpeedOf(own);
    if (!kind.tracked) {
        ok = CarControl::controlTowardsDirection(own, controls, mobile, physical, input, d, maxSpeed, wanted, heading,
                                                 moving);
        return true;
    }
    // Only an emergency move to a point gets 60; an emergency move to an object keeps 30.
    const float threshold = !kind.toObject && move->getIsEmergencyMove() ? 60.0f : 30.0f;
    ok = TankControl::controlTowardsDirection(own, controls, mobile, physical, input, d, maxSpeed, wanted, heading,
                                              moving, threshold);
    // The tank's speed and facing of this step, kept in the statement.
    const sarn::Vec3 facing = own->getFaceing();
    sarn::Vec2 f(facing.x, facing.z);
    f.normalize();
    // Stored whatever the tank's control step answered, but not on the early returns above, which
    // leave the earlier values in place.
    move->m_entryDirection = f;
    move->m_entryValue = mobile->getSpeedMagnitude();
    return true;
}

} // namespace kelv::vh::ai
