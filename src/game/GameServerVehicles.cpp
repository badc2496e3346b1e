// The game server as the vehicles' host.
#include "game/GameServer.h"
#include "game/VHPlayer.h"

namespace kelv::vh {

// Null, or a player that is no VHPlayer, is ignored.
void GameServer::exitVehicleOf(sarn::world::IPlayer* player)
{
    if (auto* vh = dynamic_cast<VHPlayer*>(player))
        exitVehicle(vh, false);
}

bool GameServer::getCombatArea(float& x, float& z, float& width, float& depth) const
{
    // False leaves the four outputs untouched, so callers must test the result before reading
    // them.
    if (!getUseActiveCombatArea())
        return false;
    const std::array<float, 4>& area = getActiveCombatArea();
    x = area[0];
    z = area[1];
    width = area[2];
    depth = area[3];
    return true;
}

int GameServer::launchVehicleIdOf(sarn::world::IPlayer* player) const
{
    auto* vh = dynamic_cast<VHPlayer*>(player);
    // Without a VHPlayer the answer is -1.
    return vh ? vh->m_returnObjectId : -1;
}

} // namespace kelv::vh
