// The game server's side of the datagram traffic: local inputs become
// actions, received packets are read and their events handled, new
// connections are greeted, disconnects are carried out, and each connection
// gets one datagram whenever its send time comes.
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/GameServer.h"
#include "game/OperatorLines.h"
#include "game/IEventLogger.h"
#include "game/VHPlayer.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GameEventManager.h"
#include "net/NetServer.h"
#include "game/ISetup.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

using sarn::c_DTWarning;
using sarn::Debug;
using sarn::io::PResult;

// An empty slot and a connection without a session both give null, so the loops over m_clients
// need one test only.
ClientConnection* sessionOf(const std::unique_ptr<IClientConnection>& connection)
{
    return connection ? connection->getSession() : nullptr;
}

} // namespace

void GameServer::receivePackets(int ticks)
{
    processLocalPlayersInputs(ticks);
    processReceivedPackets();
}

// The connections are updated first, so that a timer sync queued there can leave with this frame's
// datagrams.
void GameServer::sendPackets(float elapsed)
{
    updateConnections(elapsed);
    processGameStateAndSendPackets(elapsed);
}

// The caller owns the result: processReceivedPackets either hands it to a slot of m_clients or
// deletes it.
ClientConnection* GameServer::createClientConnection()
{
    GameEvent::initEvents();
    return new ClientConnection(*m_clock);
}

// Reads one packet into m_receiveBuffer and passes it to the session of its connection. Without a
// net server the answer is PROk, not PRNoPacket, so a loop that waits for PRNoPacket must test
// m_netServer first, as processReceivedPackets does.
PResult GameServer::receive(int* connectionId)
{
    if (m_netServer == nullptr)
        return sarn::io::PROk;
    unsigned int size = 0;
    const PResult r = m_netServer->receive(*connectionId, m_receiveBuffer.data(), size);
    if (r != sarn::io::PROk)
        return r;
    IClientConnection* connection = getClient(*connectionId);
    ClientConnection* session = connection ? connection->getSession() : nullptr;
    // A payload the session refuses becomes PRFailed, which the receive loop passes over: the
    // packet is lost but the connection stays. A packet without a session still gives PROk, and
    // handleReceivedPacket then returns early.
    if (session && !session->receivePayload(m_receiveBuffer.data(), size))
        return sarn::io::PRFailed;
    return sarn::io::PROk;
}

// Gives each local human exactly one action per tick, padding with an empty input when the queue
// runs short. With ticks = 3 and two queued inputs, the first two ticks get those and the third
// gets a default PlayerInput.
void GameServer::processLocalPlayersInputs(int ticks)
{
    for (auto it = m_playerInputs.begin(); it != m_playerInputs.end();) {
        VHPlayer* player = getVHPlayer(getPlayer(it->first));
        if (player == nullptr) {
            // The player is gone, so its queue goes too. erase returns the next entry, which is
            // why this path must not reach the increment below.
            it = m_playerInputs.erase(it);
            continue;
        }
        ActionBuffer* actions = player->getActionBuffer();
        // Bots have a queue as well, made in createPlayer, but get no actions from it here.
        if (!player->getIsAIPlayer() && actions) {
            auto input = it->second->begin();
            for (int tick = 0; tick < ticks; ++tick) {
                const bool queued = input != it->second->end();
                actions->pushBack(
                    ActionBuffer::inputAction(queued ? *input++ : sarn::io::PlayerInput{}, getSimulationTick()));
            }
        }
        ++it;
    }
}

void GameServer::processReceivedPackets()
{
    if (m_netServer == nullptr)
        return;
    // Drains the net server until it reports PRNoPacket. A result with no branch below, such as
    // PRFailed, is skipped and the loop goes on.
    for (;;) {
        int id = 0;
        const PResult r = receive(&id);
        if (r == sarn::io::PRNoPacket)
            break;
        if (r == sarn::io::PROk) {
            handleReceivedPacket(id);
        } else if (r == sarn::io::PRNewConnection) {
            ClientConnection* made = createClientConnection();
            if (made == nullptr) {
                Debug(c_DTWarning) << "Failed to create client connection";
                m_netServer->closeConnection(id, DRConnectionFailed, "");
                continue;
            }
            made->setConnectionId(id);
            // The key is the id cut to eight bits, the same cut closeClientConnection makes; id
            // 256 would land on the slot of id 0.
            auto& slot = m_clients[static_cast<std::uint8_t>(id)];
            // A slot that is already held keeps its connection: the new one is deleted, with no
            // greeting and no change to the rates.
            if (slot) {
                delete made;
                continue;
            }
            slot.reset(made);
            greet(*made);
            m_connectionRates.setConnectionType(id, CTConnecting);
            m_connectionRates.chokeBandwidth();
        } else if (r == sarn::io::PRTimeOut) {
            // Only queued here. The connection stays until the loop has read every waiting packet,
            // and carryOutDisconnects then removes it.
            addDisconnect(id, sarn::io::PRTimeOut);
        } else if (r == sarn::io::PRDisconnect) {
            addDisconnect(id, sarn::io::PRDisconnect);
        }
    }
    carryOutDisconnects();
}

// An unreadable payload queues a disconnect but does not return: events the manager already holds
// are still handled below.
void GameServer::handleReceivedPacket(int connectionId)
{
    IClientConnection* connection = getClient(connectionId);
    ClientConnection* session = connection ? connection->getSession() : nullptr;
    if (session == nullptr)
        return;
    // The first block that cannot be read ends the payload; so does a block
    // of a stream only a server sends.
    if (!session->processReceivedStreams())
        addDisconnect(connectionId, DRUnreadable);
    // The loop owns each event it is given and deletes it after handling. The connection is
    // compared afterwards because closing it destroys the session from which the next event would
    // be read.
    while (GameEvent* event = session->getGameEventManager()->getNextRcvdEvent()) {
        handleGameEventManagerEvent(connectionId, event);
        delete event;
        // A failed player creation closes the connection at once.
        if (getClient(connectionId) != connection)
            break;
    }
}

// Queues the first three events of a new connection. Without a gameSetup they still go out, with
// empty texts and a product id of -1.
void GameServer::greet(ClientConnection& connection)
{
    GameEventManager& events = *connection.getGameEventManager();
    std::string gameId, modId, mapId, serverName, modText;
    int productId = -1;
    if (gameSetup) {
        gameId = gameSetup->getGameId();
        modId = gameSetup->getModId();
        mapId = gameSetup->getMapId();
        serverName = gameSetup->getServerName();
        modText = gameSetup->getXpackString();
        productId = gameSetup->getXpackProdId();
    }
    events.addEvent(ServerInfoEvent(gameId, modId, mapId));
    events.addEvent(ServerInfoEvent2(serverName));
    events.addEvent(ChallengeEvent(connection.initChallengeString(nullptr), modText, productId, nullptr));
}

void GameServer::carryOutDisconnects()
{
    // A disconnect may queue another one (a kill that kicks); those wait.
    std::vector<DisconnectType> pending;
    pending.swap(m_disconnects);
    for (const DisconnectType& d : pending) {
        VHPlayer* player = getVHPlayer(getPlayer(d.connectionId));
        // Only the connection's own player leaves with it.
        if (player && (getClient(d.connectionId) == nullptr || getClient(d.connectionId)->getPlayer() != player))
            player = nullptr;
        // Copied now, because the player is destroyed before the text goes to
        // closeClientConnection.
        const std::string text = player ? player->m_kickReason : std::string();
        if (player) {
            logEvent("disconnectPlayer", player, {});
            operatorLine(player->getId(), "left the game");
            if (player->m_isAlive)
                killPlayer(player, false);
            destroyObject(player->getDefaultCamera());
            // Must come before the connection is closed: destroyPlayer may still need getClient
            // and the net server's address for this id in order to ban it.
            destroyPlayer(player);
        }
        closeClientConnection(d.connectionId, d.reason, text);
    }
}

void GameServer::destroyAllPlayers()
{
    if (sarn::world::playerManager == nullptr)
        return;
    for (VHPlayer* player : vhPlayers())
        destroyPlayer(player);
}

// Erasing the entry destroys the connection and its session, so no pointer to them may be used
// afterwards. An id that is not in the map returns at once, which makes a second queued disconnect
// for the same connection harmless.
void GameServer::closeClientConnection(int connectionId, unsigned int reason, const std::string& text)
{
    auto it = m_clients.find(static_cast<std::uint8_t>(connectionId));
    if (it == m_clients.end())
        return;
    m_clients.erase(it);
    m_admin.getRemoteAdmin().forget(connectionId);
    if (m_netServer)
        m_netServer->closeConnection(connectionId, reason, text);
}

void GameServer::updateConnections(float dt)
{
    if (m_netServer == nullptr)
        return;
    m_nextTimerSync -= dt;
    // The countdown restarts at the full period and drops the overshoot: with 0.01 left and a dt
    // of 0.03 it reaches -0.02, sends, and starts again from c_timerSyncPeriod.
    if (m_nextTimerSync <= 0.0f) {
        // Whole units only and never below zero, as the value goes out unsigned: 12.9 becomes 12,
        // and -0.5 becomes 0.
        const auto worldTime = static_cast<std::uint32_t>(std::max(0.0, std::trunc(m_simulation.getWorldTime())));
        const TimerSyncEvent sync(m_timeLimit, worldTime);
        sendGameEventToAll([&sync](IGameEventQueue& events) { events.addEvent(sync); }, true);
        m_nextTimerSync = c_timerSyncPeriod;
        m_connectionRates.chokeBandwidth();
    }
    for (auto& [key, connection] : m_clients) {
        ClientConnection* session = sessionOf(connection);
        if (session == nullptr)
            continue;
        const int id = session->getConnectionId();
        session->runTimers(dt);
        int ping = 0;
        if (m_netServer->getPing(id, ping))
            session->transportPing = ping;
        bool delivered = false;
        // Takes every delivery result that is waiting. A session that refuses one is queued for
        // disconnection, but the rest are still read; repeated entries for one id do no harm,
        // since the first removes the connection.
        while (m_netServer->getPacketDeliveryStatus(id, delivered))
            if (!session->handlePacketStatusNotification(delivered))
                addDisconnect(id, DRConnectionFailed);
    }
}

void GameServer::processGameStateAndSendPackets(float)
{
    if (m_netServer == nullptr)
        return;
    // The frame's datagrams leave together, in one batch.
    std::vector<int> sending;
    sending.reserve(m_clients.size());
    for (auto& [key, connection] : m_clients) {
        ClientConnection* session = sessionOf(connection);
        // A connection choked to no rate sends nothing.
        if (session == nullptr || !session->takeSendTurn())
            continue;
        const int id = session->getConnectionId();
        // The ghost block has to be ready before transmitMsgs fills the send stream.
        prepareGhostBlock(*session);
        // The disconnect waits for carryOutDisconnects, which processReceivedPackets calls at its
        // end, so m_clients does not change under this loop.
        if (!session->transmitMsgs())
            addDisconnect(id, DRConnectionFailed);
        sarn::io::BitStream* stream = session->getSendStream();
        // Nothing was written, so the connection is left out of the batch.
        if (stream->getByteSize() == 0)
            continue;
        const PResult r = m_netServer->bufferPacket(id, stream, 0);
        if (r == sarn::io::PROk) {
            session->sendBlocked = false;
        } else if (r == sarn::io::PRSendBufferOverflow) {
            // The packet stays in the send stream and is offered again.
            session->sendBlocked = true;
        } else {
            Debug(c_DTWarning) << "Error buffering packet. Reason " << sarn::io::resultName(r);
            addDisconnect(id, DRConnectionFailed);
        }
        sending.push_back(id);
    }
    m_netServer->send(sending);
}

std::string GameServer::getPlayerIPAndPort(int playerId) const
{
    VHPlayer* player = getVHPlayer(getPlayer(playerId));
    if (player == nullptr)
        return {};
    // Asked before the remote test, because createPlayer marks bots as remote too and they have no
    // connection to look up.
    if (player->getIsAIPlayer())
        return "bot";
    std::string address;
    if (player->getIsRemote() && m_netServer && m_netServer->getConnectionIp(playerId, address))
        return address;
    return "localhost";
}

} // namespace kelv::vh
