/*
 * Runs the shared prepare step and, when it succeeds, steers through keyTurretAim; prepare has by
 * then ruled out a missing control template, so the pointer is dereferenced unchecked.
 */
#include "ai/interpreter/EntryKeyTurretAimAt.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/interpreter/TurretAim.h"

namespace kelv::vh::ai {

bool EntryKeyTurretAimAt::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryKeyTurretAimAt", 66);
    AimStep step;
    if (prepare(statement, step, bot, ok, done))
        keyTurretAim(step.a, step.weapon, *step.aim, *controlTemplateOf(step.controls), inputOf(bot));
    return true;
}

} // namespace kelv::vh::ai
