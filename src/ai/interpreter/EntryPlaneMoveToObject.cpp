/*
 * Runs the shared aircraft move with the object's handle added, so that the move needs the
 * target's record on every step; the first point and altitude still come from the statement.
 */
#include "ai/interpreter/EntryPlaneMoveToObject.h"

#include "ai/core/Checkpoints.h"
#include "ai/plan/BAPMoveTo3d.h"

namespace kelv::vh::ai {

bool EntryPlaneMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryPlaneMoveToObject", 69);
    auto* move = dynamic_cast<BAPAMoveTo3dObject*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    fly(bot, move->getBreakCondition(), move->getFirstPoint(), move->m_altitude, &move->m_target, ok, done);
    return true;
}

} // namespace kelv::vh::ai
