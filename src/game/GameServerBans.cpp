// Kicks by id or name, which the administration queues, and the kick for
// team kills.
#include <string>

#include "game/GameServer.h"

namespace kelv::vh {

void GameServer::kickPlayer(int playerId)
{
    m_admin.queueKick(playerId);
}

void GameServer::kickPlayerByName(const std::string& name)
{
    const int id = ServerAdmin::playerIdByName(name);
    if (id >= 0)
        kickPlayer(id);
}

void GameServer::kickForTeamKills(int playerId)
{
    if (auto* admin = gameFace<ISessionAdmin>(IID_ISessionAdmin))
        admin->kickPlayer(playerId);
}

} // namespace kelv::vh
