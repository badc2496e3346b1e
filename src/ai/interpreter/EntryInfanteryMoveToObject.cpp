/*
 * Passes the statement's target handle to the inherited walk, which then checks the object's
 * record each step.
 */
#include "ai/interpreter/EntryInfanteryMoveToObject.h"

#include "ai/core/Checkpoints.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

bool EntryInfanteryMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryInfanteryMoveToObject", 73);
    auto* move = dynamic_cast<BAPAMoveToObject*>(statement);
    // Another statement class has no target to read, so it ends as failed.
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    return walk(statement, bot, ok, done, &move->m_target);
}

} // namespace kelv::vh::ai
