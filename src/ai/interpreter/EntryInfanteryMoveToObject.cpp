#include "ai/interpreter/EntryInfanteryMoveToObject.h"

#include "ai/core/Checkpoints.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

bool EntryInfanteryMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryInfanteryMoveToObject", 73);
    return walk(statement, bot, ok, done, &static_cast<BAPAMoveToObject*>(statement)->m_target);
}

} // namespace kelv::vh::ai
