// Kicks and bans: the kick queue that the end of a tick carries out, and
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

void GameServer::kickPlayer(int playerId, bool byBan)
{
    (void)byBan;
    const IClientConnection* connection = getClient(playerId);
    if (connection && connection->getPlayer())
        m_playersToKick.push_back(playerId);
}

void GameServer::kickPlayer(int playerId, const char* reason)
{
    const IClientConnection* connection = getClient(playerId);
    if (connection && connection->getPlayer())
        connection->getPlayer()->m_kickReason = reason ? reason : "";
    kickPlayer(playerId, false);
}

void GameServer::kickPlayerByName(const std::string& name)
{
    const int id = idByName(name);
    if (id >= 0)
        kickPlayer(id, false);
}

void GameServer::kickPlayers()
{
    // A kick may queue another (a kill that kicks); that one waits for the next tick.
    std::vector<int> queue;
    queue.swap(m_playersToKick);
    for (int id : queue) {
        IClientConnection* connection = getClient(id);
        if (connection == nullptr)
            continue;
        const std::string key = playerKeyOf(id);
        const bool keyBanned = !key.empty() && m_admin.isKeyBanned(key);
        std::string text;
        if (VHPlayer* player = connection->getPlayer()) {
            operatorLine(id, "was kicked");
            say(-1, "Player " + player->getName() + " was kicked from the server.\n", false, true);
            if (player->m_isAlive)
                killPlayer(player, false);
            text = player->m_kickReason;
            exitVehicle(player, false);
            destroyObject(player->getDefaultCamera());
            destroyPlayer(player);
        }
        closeClientConnection(id, keyBanned ? DRBanned : DRKicked, text);
    }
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
    kickPlayer(playerId, true);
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
    kickPlayer(playerId, true);
}

void GameServer::kickForTeamKills(int playerId)
{
    if (auto* admin = gameFace<ISessionAdmin>(IID_ISessionAdmin))
        admin->kickPlayer(playerId);
}

} // namespace kelv::vh
