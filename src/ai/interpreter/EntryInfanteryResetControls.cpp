/*
 * Writes zero to one channel or releases the chosen groups, then reports ok and done at once,
 * whatever the group reset returned.
 */
#include "ai/interpreter/EntryInfanteryResetControls.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

bool EntryInfanteryResetControls::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryInfanteryResetControls", 52);
    // The cast is unchecked: the statement must be a BAPAResetControls, unlike in the car's reset,
    // which tests the class first.
    auto* reset = static_cast<BAPAResetControls*>(statement);
    sarn::io::PlayerInput* input = inputOf(bot);
    if (reset->hasSingleInput())
        writeInput(input, reset->getInput(), 0.0f);
    else
        infanteryResetControls(input, reset->m_resetSteering, reset->m_resetLook, reset->m_resetButtons);
    ok = done = true;
    return true;
}

} // namespace kelv::vh::ai
