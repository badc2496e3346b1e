/*
 * Steers a soldier on foot towards the next point of a move statement, one step per call. The step
 * first settles whether the move can go on at all, then takes a path point, and either releases
 * the steering at that point or turns the offset into a direction for the infantry control. The
 * same walk serves a move to an object, which passes a target handle and so changes when the move
 * ends.
 */
#include "ai/interpreter/EntryInfanteryMoveTo.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

bool EntryInfanteryMoveTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryInfanteryMoveTo", 79);
    return walk(statement, bot, ok, done, nullptr);
}

bool EntryInfanteryMoveTo::walk(BotScript* statement, Bot* bot, bool& ok, bool& done, const unsigned* target)
{
    // The aircraft's moves share the type; a script may still install this
    // entry where they run.
    auto* move = dynamic_cast<BAPAMoveTo*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    // Tested before the equipment, so a move whose break condition holds ends as ok even when the
    // bot has nothing to move with.
    if (move->m_breakCondition && move->m_breakCondition->evaluate(bot)) {
        ok = done = true;
        return true;
    }
    done = false;
    Information* own = equipmentOf(bot);
    auto* controls = own ? dynamic_cast<IPIControlInfo*>(own->getPlugIn(IPKControlInfo)) : nullptr;
    if (own == nullptr || own->getPlugIn(IPKMobile) == nullptr || controls == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    wakePhysics(own);
    // The handle is resolved anew each step, so the move fails as soon as the object's record is
    // gone.
    if (target && resolveInformation(*target) == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    const sarn::Pos3 position = own->getPosition();
    const sarn::Pos2 p(position.x, position.z);
    sarn::Pos2 q;
    // On false the step ends with ok and done as takePathPoint left them, and q is not used.
    if (!takePathPoint(move, bot, ok, done, q))
        return true;
    sarn::io::PlayerInput* input = inputOf(bot);
    const float dist = sarn::distance(p, q);
    // Strictly inside the radius counts as reached; standing on the point
    // leaves no direction to walk in.
    if (move->getMaxPointRemovalDistance() > dist || dist == 0.0f) {
        // Only the steering group is released; look and buttons stay as they are. Without a
        // target, done waits for the end of the bot's path, so a point in the middle leaves the
        // move running.
        ok = infanteryResetControls(input, true, false, false);
        PlanBot* face = planBot(bot);
        done = target == nullptr && face && face->reachedEndOfPath();
        return true;
    }
    // Pos2 keeps the world's z in its y. From (0, 0) to (3, 4) the distance is 5 and the direction
    // (0.6, 0, 0.8); the zero distance was handled above, so the division is defined.
    const sarn::Vec3 direction((q.x - p.x) / dist, 0.0f, (q.y - p.y) / dist);
    bool turning = false;
    ok = infanteryControlTowardsDirection(direction, input, own->getTransformation(), cameraOf(bot), controls, turning,
                                          0, 0, maxSpeedOf(own));
    requestPose(bot, wantedPose(*move, bot, own, false));
    move->setStatus(turning ? 1 : 0);
    return true;
}

} // namespace kelv::vh::ai
