/*
 * Supplies the factories for the manager and player classes and names the standard player class
 * for scripts.
 */
#include "world/player/PlayerModule.h"

#include "base/ClassFactory.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace kelv::sarn::world {

void PlayerModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_PlayerManager, "kelv.sarn.world.PlayerManager.Standard", &ClassFactory<PlayerManager>::create});
    list.push_back({CID_Player, "kelv.sarn.world.Player.Standard", &ClassFactory<Player>::create});
}

bool PlayerModule::init()
{
    // Without a manager the name is not registered, yet init still succeeds.
    if (playerManager)
        playerManager->registerPlayerClass(CID_Player, "Player");
    return true;
}

} // namespace kelv::sarn::world
