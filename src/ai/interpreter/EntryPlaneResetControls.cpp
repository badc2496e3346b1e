/*
 * Clears either one input channel or the chosen groups of an aircraft's channels, as the statement
 * asks, and finishes in a single step.
 */
#include "ai/interpreter/EntryPlaneResetControls.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

bool EntryPlaneResetControls::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryPlaneResetControls", 53);
    // The cast is unchecked: the statement must be a BAPAResetControls, matching the type
    // getTargetId names.
    auto* reset = static_cast<BAPAResetControls*>(statement);
    sarn::io::PlayerInput* input = inputOf(bot);
    if (reset->hasSingleInput())
        writeInput(input, reset->getInput(), 0.0f);
    else
        PlaneControl::resetControls(bot, equipmentOf(bot), input, reset->m_resetSteering, reset->m_resetLook,
                                    reset->m_resetButtons);
    ok = done = true;
    return true;
}

} // namespace kelv::vh::ai
