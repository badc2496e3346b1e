/*
 * Steers an aircraft towards a point, in one step shared by moves to a place and, with a target
 * handle, to an object. The goal and altitude come from the statement, and the steering itself is
 * left to PlaneControl.
 */
#include "ai/interpreter/EntryPlaneMoveTo.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPMoveTo3d.h"

namespace kelv::vh::ai {

bool EntryPlaneMoveTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryPlaneMoveTo", 71);
    // The ground moves share the type; a script may install this entry where they run.
    auto* move = dynamic_cast<BAPAMoveTo3d*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    fly(bot, move->getBreakCondition(), move->getFirstPoint(), move->m_altitude, nullptr, ok, done);
    return true;
}

void EntryPlaneMoveTo::fly(Bot* bot, BAPCondition* breakCondition, sarn::Pos3& goal, float minimumAltitude,
                           const unsigned* target, bool& ok, bool& done)
{
    ok = true;
    done = breakCondition && breakCondition->evaluate(bot);
    Information* own = equipmentOf(bot);
    // The handle is resolved again on each step, so losing the target's record ends the move as
    // failed, whatever the break condition said.
    if (own == nullptr || (target && resolveInformation(*target) == nullptr)) {
        ok = false;
        done = true;
        return;
    }
    wakePhysics(own);
    ok = PlaneControl::towardsPoint(bot, own, goal, minimumAltitude, inputOf(bot));
}

} // namespace kelv::vh::ai
