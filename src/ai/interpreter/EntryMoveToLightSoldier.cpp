/*
 * Runs the light move's shared placement with the soldier flag set, which selects pose-based speed
 * and an upright frame.
 */
#include "ai/interpreter/EntryMoveToLightSoldier.h"

#include "ai/core/Checkpoints.h"

namespace kelv::vh::ai {

bool EntryMoveToLightSoldier::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMoveToLightSoldier", 75);
    return place(statement, bot, ok, done, true);
}

} // namespace kelv::vh::ai
