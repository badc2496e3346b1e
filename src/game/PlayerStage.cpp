/*
 * Names one of the players' passes and runs it for a simulation step, picking the PlayerSteps call
 * by the pass given at construction.
 */
#include "game/PlayerStage.h"

#include "game/PlayerSteps.h"

namespace kelv::vh {

const char* PlayerStage::getName() const
{
    switch (m_pass) {
    case Pass::Input:
        return "player input";
    case Pass::Physics:
        return "player physics";
    case Pass::Collision:
        break;
    }
    return "player collision";
}

void PlayerStage::step(const sarn::world::SimulationStep& step)
{
    // Handled before the pause check, since PlayerSteps takes the round state and routes the input
    // itself.
    if (m_pass == Pass::Input) {
        m_players.simulatePlayersUpdate(step.dt, {step.playing, step.paused, step.preGame});
        return;
    }
    if (step.paused)
        return;
    if (m_pass == Pass::Physics)
        m_players.simulatePlayersPhysics(step.dt);
    else
        m_players.simulatePlayersCollisions(step.dt);
}

} // namespace kelv::vh
