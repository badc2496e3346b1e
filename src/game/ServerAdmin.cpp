/*
 * Applies an administrator's decisions to a running game: bans, kicks, passwords and the team-kill
 * rules. It keeps little itself, passing rule values to the server's score rules and ban edits to
 * the network server, which may be absent and is therefore tested before each use. A kick takes
 * two steps: queueKick records an id, and kickPlayers later looks it up again, takes the player
 * out and closes the connection. A ban by player id edits the list and stores it first, then
 * queues such a kick, so the player stays in until the queue is worked off.
 */
#include "game/ServerAdmin.h"

#include <string>
#include <vector>

#include "game/GameServer.h"
#include "game/IPlayerKeys.h"
#include "game/ISetup.h"
#include "game/OperatorLines.h"
#include "game/VHPlayer.h"
#include "multiplayer/DisconnectReason.h"
#include "net/NetServer.h"
#include "multiplayer/IClientConnection.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// The display lines of one list, each ended by a line feed.
std::string joinLines(const std::vector<std::string>& lines, bool keys)
{
    std::string text;
    // One ban list holds both kinds of entry, told apart by the prefix alone. With keys true a
    // line such as "Key: abc" is taken and an address line is left out; with keys false it is the
    // other way round.
    for (const std::string& line : lines)
        if ((line.rfind("Key: ", 0) == 0) == keys)
            text += line + "\n";
    return text;
}

} // namespace

// There is no count of its own here: a reference taken on the administration holds the server,
// which owns the lifetime of both.
sarn::u32 ServerAdmin::addRef() { return m_server.addRef(); }
sarn::u32 ServerAdmin::release() { return m_server.release(); }
sarn::IBase* ServerAdmin::queryInterface(sarn::u32 iid) { return m_server.queryInterface(iid); }

float ServerAdmin::getSpawnDelayPenaltyForTK() const { return m_server.getScoreRules().getSpawnDelayPenaltyForTK(); }
void ServerAdmin::setSpawnDelayPenaltyForTK(float penalty) { m_server.getScoreRules().setSpawnDelayPenaltyForTK(penalty); }
float ServerAdmin::getNrOfTKToKick() const { return m_server.getScoreRules().getNrOfTKToKick(); }
void ServerAdmin::setNrOfTKToKick(float count) { m_server.getScoreRules().setNrOfTKToKick(count); }
bool ServerAdmin::getBanPlayerOnTKKick() const { return m_server.getScoreRules().getBanPlayerOnTKKick(); }
void ServerAdmin::setBanPlayerOnTKKick(bool on) { m_server.getScoreRules().setBanPlayerOnTKKick(on); }
bool ServerAdmin::getTKPunishMode() const { return m_server.getScoreRules().getTKPunishMode(); }
void ServerAdmin::setTKPunishMode(bool on) { m_server.getScoreRules().setTKPunishMode(on); }
int ServerAdmin::getConnectionTypeLimit() const { return m_server.getConnectionRates().getMaxAllowedConnectionType(); }
GameStatus ServerAdmin::getRoundStatus() const { return m_server.getGameStatus(); }
void ServerAdmin::setRoundStatus(GameStatus status) { m_server.setGameStatus(status); }
bool ServerAdmin::hasClient(int playerId) const { return m_server.getClient(playerId) != nullptr; }

void ServerAdmin::setConnectionTypeLimit(int type)
{
    // The range is tested on the plain int before the cast, so CTNumTypes and anything outside the
    // enumeration leave the old limit standing.
    if (type >= CTConnecting && type < CTNumTypes)
        m_server.getConnectionRates().setMaxAllowedConnectionType(static_cast<ConnectionType>(type));
}

bool ServerAdmin::addAddressToBanList(const std::string& address, const std::string& period)
{
    // Changes the network server's list without calling storeBanList; addAddressToBanListAndStore
    // does both.
    return m_netServer && m_netServer->addAddressToBanList(address, period);
}

bool ServerAdmin::removeAddressFromBanList(const std::string& address)
{
    return m_netServer && m_netServer->removeAddressFromBanList(address);
}

void ServerAdmin::clearBanList()
{
    if (m_netServer)
        m_netServer->clearBanList();
}

bool ServerAdmin::getBanList(std::vector<std::string>& lines, bool forDisplay)
{
    // Cleared before the test, so a caller without a network server gets an empty list along with
    // the false, not its old lines.
    lines.clear();
    return m_netServer && m_netServer->getBanList(lines, forDisplay);
}

bool ServerAdmin::getClientAddress(int playerId, std::string& address) const
{
    const IClientConnection* client = m_server.getClient(playerId);
    // The order of the tests matters: the connection id can only be asked of a client that exists.
    // A bot has no client and so ends in false here.
    return client && m_netServer && m_netServer->getConnectionIp(client->getConnectionId(), address);
}

void ServerAdmin::storeBanList()
{
    // Without the setup interface the edit still holds in the network server's list, but no script
    // is written.
    if (setupInterface)
        setupInterface->storeBanList();
}

void ServerAdmin::addAddressToBanListAndStore(const std::string& address, const std::string& time)
{
    if (!m_netServer)
        return;
    // The edit comes before the store, so that the script is written from the list that already
    // holds it.
    m_netServer->addAddressToBanList(address, time);
    storeBanList();
}

void ServerAdmin::addKeyToBanList(const std::string& key, const std::string& time)
{
    if (!m_netServer)
        return;
    m_netServer->addKeyToBanList(key, time);
    storeBanList();
}

void ServerAdmin::removeKeyFromBanList(const std::string& key)
{
    if (!m_netServer)
        return;
    m_netServer->removeKeyFromBanList(key);
    storeBanList();
}

std::string ServerAdmin::listBannedAddresses()
{
    std::vector<std::string> lines;
    // The display form is asked for because joinLines sorts the lines by the prefix they carry
    // there. No network server, a failed query and a list without addresses all give the same
    // empty text.
    return m_netServer && m_netServer->getBanList(lines, true) ? joinLines(lines, false) : std::string();
}

std::string ServerAdmin::listBannedKeys()
{
    std::vector<std::string> lines;
    return m_netServer && m_netServer->getBanList(lines, true) ? joinLines(lines, true) : std::string();
}

bool ServerAdmin::isKeyBanned(const std::string& key) const { return m_netServer && m_netServer->isKeyBanned(key); }

VHPlayer* ServerAdmin::botOf(int playerId)
{
    sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(playerId) : nullptr;
    // A human player's id gives null here, so callers can use this both to find a bot and to ask
    // whether the id is one.
    return player && player->getIsAIPlayer() ? getVHPlayer(player) : nullptr;
}

void ServerAdmin::queueKick(int playerId)
{
    const IClientConnection* connection = m_server.getClient(playerId);
    // An id is queued, not a pointer, because the player may leave before the queue is worked off;
    // kickPlayers looks the id up afresh.
    if ((connection && connection->getPlayer()) || botOf(playerId))
        m_playersToKick.push_back(playerId);
}

void ServerAdmin::removeKicked(VHPlayer* player)
{
    // Both announcements read the player's id or name, so they come before the removal, and
    // nothing here touches the player after it.
    operatorLine(player->getId(), "was kicked");
    m_server.say(-1, "Player " + player->getName() + " was kicked from the server.\n", false, true);
    m_server.removePlayerNow(player, true);
}

void ServerAdmin::kickPlayers()
{
    // A kick may queue another (a kill that kicks); that one waits for the next tick.
    std::vector<int> queue;
    // The swap leaves the member empty, so a push_back made during the loop goes into another
    // vector and cannot invalidate the one being walked.
    queue.swap(m_playersToKick);
    for (int id : queue) {
        IClientConnection* connection = m_server.getClient(id);
        // A bot has no connection to close, so removing it is all there is to do. An id that is
        // neither a client nor a bot by now is passed over.
        if (connection == nullptr) {
            if (VHPlayer* bot = botOf(id))
                removeKicked(bot);
            continue;
        }
        // The key and the kick reason are fetched before removeKicked takes the player out, since
        // the disconnect below still needs them.
        const std::string key = playerKeyOf(id);
        // Only a banned key gives DRBanned. A player banned by address, whose key is not on the
        // list, is disconnected with DRKicked.
        const bool keyBanned = !key.empty() && isKeyBanned(key);
        std::string text;
        // The connection may have lost its player since it was queued; it is closed all the same,
        // with an empty text.
        if (VHPlayer* player = connection->getPlayer()) {
            text = player->m_kickReason;
            removeKicked(player);
        }
        m_server.getPackets().closeClientConnection(id, keyBanned ? DRBanned : DRKicked, text);
    }
}

int ServerAdmin::playerIdByName(const std::string& name)
{
    sarn::world::IPlayer* player =
        sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromName(name) : nullptr;
    return player ? player->getId() : -1;
}

void ServerAdmin::kickPlayer(int playerId, const char* reason)
{
    const IClientConnection* connection = m_server.getClient(playerId);
    // The reason waits on the player until kickPlayers reads it. A null reason becomes an empty
    // text, and a bot's reason is dropped, as it has no connection to send it over.
    if (connection && connection->getPlayer())
        connection->getPlayer()->m_kickReason = reason ? reason : "";
    queueKick(playerId);
}

void ServerAdmin::banPlayer(int playerId, const std::string& time)
{
    std::string address;
    // A bot has no address to ban; it leaves all the same.
    if (m_server.getClient(playerId) == nullptr) {
        if (botOf(playerId))
            queueKick(playerId);
        return;
    }
    // If the address can't be found, nothing is banned or reported, but the kick below still goes
    // ahead.
    if (getClientAddress(playerId, address)) {
        addAddressToBanListAndStore(address, time);
        operatorLine(playerId, "was banned (address " + address + ")");
    }
    queueKick(playerId);
}

void ServerAdmin::banPlayer(const std::string& name, const std::string& time)
{
    const int id = playerIdByName(name);
    if (id >= 0)
        banPlayer(id, time);
}

void ServerAdmin::banPlayerKey(int playerId, const std::string& time)
{
    // Without an internet server or a client this returns before the kick as well, so unlike
    // banPlayer it does nothing at all to a bot.
    if (!setupInterface || !setupInterface->getServerSettings().serverInternet ||
        m_server.getClient(playerId) == nullptr)
        return;
    const std::string key = playerKeyOf(playerId);
    // A player without a key can't be put on the list but is still kicked.
    if (!key.empty()) {
        addKeyToBanList(key, time);
        operatorLine(playerId, "was banned (key)");
    }
    queueKick(playerId);
}

bool ServerAdmin::setPassword(const std::string& password)
{
    return m_netServer && m_netServer->setPassword(password);
}

std::string ServerAdmin::getPassword() const { return m_netServer ? m_netServer->getPassword() : std::string(); }

bool ServerAdmin::setReservedPassword(const std::string& password, int reservedSlots)
{
    return m_netServer && m_netServer->setReservedPassword(password, reservedSlots);
}

} // namespace kelv::vh
