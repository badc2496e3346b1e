/*
 * Appends one record each for the game server and the player, pairing a class id with its create
 * function.
 */
#include "game/GameClasses.h"

#include "base/ClassFactory.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"

namespace kelv::vh {

void appendGameClasses(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({CID_GameServer, "kelv.vh.gameServer", &sarn::ClassFactory<GameServer>::create});
    list.push_back({CID_VHPlayer, "kelv.vh.VHPlayer", &sarn::ClassFactory<VHPlayer>::create});
}

} // namespace kelv::vh
