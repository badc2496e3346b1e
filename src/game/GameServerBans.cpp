// Kicks and bans: kicks by id or name, which the administration queues, and
// bans of a player's address or key.
#include <string>
#include <vector>

#include "game/GameServer.h"
#include "game/IPlayerKeys.h"
#include "game/OperatorLines.h"
#include "game/ISetup.h"
#include "game/VHPlayer.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/IClientConnection.h"
#include "net/NetServer.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

int idByName(const std::string& name)
{
    sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromName(name) : nullptr;
    return player ? player->getId() : -1;
}

} // namespace

void GameServer::kickPlayer(int playerId)
{
    m_admin.queueKick(playerId);
}

void GameServer::kickPlayer(int playerId, const char* reason)
{
    const IClientConnection* connection = getClient(playerId);
    if (connection && connection->getPlayer())
        connection->getPlayer()->m_kickReason = reason ? reason : "";
    kickPlayer(playerId);
}

void GameServer::kickPlayerByName(const std::string& name)
{
    const int id = idByName(name);
    if (id >= 0)
        kickPlayer(id);
}

void GameServer::banPlayer(int playerId, const std::string& time)
{
    std::string address;
    if (getClient(playerId) == nullptr)
        return;
    if (m_admin.getClientAddress(playerId, address)) {
        m_admin.addAddressToBanListAndStore(address, time);
        operatorLine(playerId, "was banned (address " + address + ")");
    }
    kickPlayer(playerId);
}

void GameServer::banPlayer(const std::string& name, const std::string& time)
{
    const int id = idByName(name);
    if (id >= 0)
        banPlayer(id, time);
}

void GameServer::banPlayerKey(int playerId, const std::string& time)
{
    if (!setupInterface || !setupInterface->getServerSettings().serverInternet || getClient(playerId) == nullptr)
        return;
    const std::string key = playerKeyOf(playerId);
    if (!key.empty()) {
        m_admin.addKeyToBanList(key, time);
        operatorLine(playerId, "was banned (key)");
    }
    kickPlayer(playerId);
}

void GameServer::kickForTeamKills(int playerId)
{
    if (auto* admin = gameFace<ISessionAdmin>(IID_ISessionAdmin))
        admin->kickPlayer(playerId);
}

} // namespace kelv::vh
