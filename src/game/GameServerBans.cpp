// Kicks and bans: the kick queue that the end of a tick carries out, bans
// of a player's address or key, and edits of the network server's ban lists,
// each followed by a rewrite of the ban list script.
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

// The display lines of one list, each ended by a line feed.
std::string joinLines(const std::vector<std::string>& lines, bool keys)
{
    std::string text;
    for (const std::string& line : lines)
        if ((line.rfind("Key: ", 0) == 0) == keys)
            text += line + "\n";
    return text;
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
        const bool keyBanned = !key.empty() && isKeyBanned(key);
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
    if (getClientAddress(playerId, address)) {
        addAddressToBanListAndStore(address, time);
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
        addKeyToBanList(key, time);
        operatorLine(playerId, "was banned (key)");
    }
    kickPlayer(playerId, true);
}

void GameServer::storeBanList()
{
    if (setupInterface)
        setupInterface->storeBanList();
}

void GameServer::addAddressToBanListAndStore(const std::string& address, const std::string& time)
{
    if (!m_netServer)
        return;
    m_netServer->addAddressToBanList(address, time);
    storeBanList();
}

void GameServer::addKeyToBanList(const std::string& key, const std::string& time)
{
    if (!m_netServer)
        return;
    m_netServer->addKeyToBanList(key, time);
    storeBanList();
}

void GameServer::removeKeyFromBanList(const std::string& key)
{
    if (!m_netServer)
        return;
    m_netServer->removeKeyFromBanList(key);
    storeBanList();
}

std::string GameServer::listBannedAddresses()
{
    std::vector<std::string> lines;
    return m_netServer && m_netServer->getBanList(lines, true) ? joinLines(lines, false) : std::string();
}

std::string GameServer::listBannedKeys()
{
    std::vector<std::string> lines;
    return m_netServer && m_netServer->getBanList(lines, true) ? joinLines(lines, true) : std::string();
}

bool GameServer::isKeyBanned(const std::string& key) const { return m_netServer && m_netServer->isKeyBanned(key); }

} // namespace kelv::vh
