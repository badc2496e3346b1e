/*
 * Passes an unpaused step's dt to the rules; paused steps leave them untouched.
 */
#include "game/RulesStage.h"

namespace kelv::vh {

void RulesStage::step(const sarn::world::SimulationStep& step)
{
    if (!step.paused)
        m_rules.updateGameLogic(step.dt);
}

} // namespace kelv::vh
