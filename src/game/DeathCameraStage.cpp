/*
 * Hands each dead human player to the host once per unpaused step, which then moves that player's
 * death view.
 */
#include "game/DeathCameraStage.h"

#include "game/IPlayerStepHost.h"
#include "game/VHPlayer.h"

namespace kelv::vh {

void DeathCameraStage::step(const sarn::world::SimulationStep& step)
{
    if (step.paused)
        return;
    for (VHPlayer* player : vhPlayers())
        if (!player->m_isAlive && !player->getIsAIPlayer())
            m_host.updateDeathCamera(player);
}

} // namespace kelv::vh
