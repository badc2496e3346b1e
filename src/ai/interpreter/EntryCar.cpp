/*
 * Lets a car carry out move and reset statements. Both working moves hand over to groundMove and
 * differ only in the flags they pass, while a move in a direction ends as failed. Channel releases
 * go through resetControlsStep, which takes the group reset as a function pointer so that a caller
 * can supply another vehicle's.
 */
#include "ai/interpreter/EntryCar.h"

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/GroundMove.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

bool EntryCarMoveTo::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    return groundMove(statement, bot, ok, done, {false, false});
}

bool EntryCarMoveToObject::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    return groundMove(statement, bot, ok, done, {true, false});
}

bool EntryCarMoveToDirection::execute(BotScript*, Bot*, bool& ok, bool& done)
{
    ok = false;
    done = true;
    return true;
}

bool resetControlsStep(BotScript* statement, Bot* bot, bool& ok, bool& done,
                       bool (*reset)(sarn::io::PlayerInput*, bool, bool, bool))
{
    auto* statementReset = dynamic_cast<BAPAResetControls*>(statement);
    sarn::io::PlayerInput* input = inputOf(bot);
    // A single channel takes precedence over the group flags. A statement of another class writes
    // nothing, yet the step still ends as ok.
    if (statementReset && statementReset->hasSingleInput())
        writeInput(input, statementReset->getInput(), 0.0f);
    else if (statementReset)
        reset(input, statementReset->m_resetSteering, statementReset->m_resetLook, statementReset->m_resetButtons);
    ok = done = true;
    return true;
}

bool EntryCarResetControls::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryCarResetControls", 22);
    return resetControlsStep(statement, bot, ok, done, &CarControl::resetControls);
}

} // namespace kelv::vh::ai
