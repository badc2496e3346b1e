#pragma once
// The lines the operator reads on the server's console when players come,
// go, are kicked, banned or killed.
#include <string>

#include "base/Debug.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

// The player's name and id as the console lines show them.
inline std::string operatorName(int playerId)
{
    const sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(playerId) : nullptr;
    return (player ? player->getName() : std::string("a client")) + " (player " + std::to_string(playerId) + ")";
}

// One line, as "<name> (player <id>) <what happened>".
inline void operatorLine(int playerId, const std::string& what)
{
    sarn::Debug(sarn::c_DTLog) << operatorName(playerId) << " " << what;
}

} // namespace kelv::vh
