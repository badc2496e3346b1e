/*
 * Drives each connection through three steps: processReceivedPackets reads what has arrived,
 * updateConnections runs timers and delivery reports, and processGameStateAndSendPackets fills and
 * sends the datagrams. The steps share the client map, which owns the sessions, and a list of
 * pending disconnects. A step that finds a broken connection only appends to that list; the
 * entries are carried out at the end of the receive step, so a failure while sending waits for the
 * next one. Without a network server the three steps return at once.
 */
#include "game/PacketCycle.h"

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

// Null both for an empty map slot and for a connection without a session, so callers need a single
// test.
ClientConnection* sessionOf(const std::unique_ptr<IClientConnection>& connection)
{
    return connection ? connection->getSession() : nullptr;
}

} // namespace

// The caller owns the result. processReceivedPackets either hands it to a map slot or deletes it.
ClientConnection* PacketCycle::createClientConnection()
{
    GameEvent::initEvents();
    return new ClientConnection(m_server.getClock());
}

PResult PacketCycle::receive(int* connectionId)
{
    // Reports success without touching the id. A loop that waits for PRNoPacket would never end on
    // this, which is why processReceivedPackets tests for the server first.
    if (m_netServer == nullptr)
        return sarn::io::PROk;
    unsigned int size = 0;
    // The packet is written into the shared buffer, so allocateReceiveBuffer must have run before,
    // and the next call overwrites the bytes.
    const PResult r = m_netServer->receive(*connectionId, m_receiveBuffer.data(), size);
    if (r != sarn::io::PROk)
        return r;
    IClientConnection* connection = m_server.getClient(*connectionId);
    ClientConnection* session = connection ? connection->getSession() : nullptr;
    // A packet for an id without a session is dropped and still counts as PROk;
    // handleReceivedPacket then finds no session either and returns. PRFailed is given only when
    // the session refuses the payload.
    if (session && !session->receivePayload(m_receiveBuffer.data(), size))
        return sarn::io::PRFailed;
    return sarn::io::PROk;
}

void PacketCycle::processReceivedPackets()
{
    if (m_netServer == nullptr)
        return;
    // Drains the queue until PRNoPacket. A result with no branch below, such as PRFailed, skips
    // that one packet and the loop goes on.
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
            // The map is indexed by the low byte of the id, so 3 and 259 name the same slot.
            // Indexing creates an empty slot when there is none.
            auto& slot = m_clients[static_cast<std::uint8_t>(id)];
            // A slot in use keeps its session; the new one is thrown away without a greeting.
            if (slot) {
                delete made;
                continue;
            }
            // The slot owns the session from here on. The rates are adjusted afterwards, when the
            // connection is already in the map.
            slot.reset(made);
            greet(*made);
            m_server.getConnectionRates().setConnectionType(id, CTConnecting);
            m_server.getConnectionRates().chokeBandwidth();
        } else if (r == sarn::io::PRTimeOut) {
            // The receive result itself serves as the disconnect reason, in the same field that
            // holds the DR codes elsewhere.
            addDisconnect(id, sarn::io::PRTimeOut);
        } else if (r == sarn::io::PRDisconnect) {
            addDisconnect(id, sarn::io::PRDisconnect);
        }
    }
    // Also carries out what the update and send steps have queued since the last receive step.
    carryOutDisconnects();
}

void PacketCycle::handleReceivedPacket(int connectionId)
{
    IClientConnection* connection = m_server.getClient(connectionId);
    ClientConnection* session = connection ? connection->getSession() : nullptr;
    if (session == nullptr)
        return;
    // The first block that cannot be read ends the payload; so does a block
    // of a stream only a server sends.
    if (!session->processReceivedStreams())
        addDisconnect(connectionId, DRUnreadable);
    // Runs even after a failed read, so events decoded before the bad block are still handled; the
    // disconnect comes later. Each event belongs to this loop and is deleted before the check
    // below, so leaving early leaks nothing. If the handler closed the connection, the session
    // pointer is dead and the loop must not touch it again.
    while (GameEvent* event = session->getGameEventManager()->getNextRcvdEvent()) {
        m_server.getClientEvents().handleGameEventManagerEvent(connectionId, event);
        delete event;
        // A failed player creation closes the connection at once.
        if (m_server.getClient(connectionId) != connection)
            break;
    }
}

void PacketCycle::greet(ClientConnection& connection)
{
    GameEventManager& events = *connection.getGameEventManager();
    std::string gameId, modId, mapId, serverName, modText;
    // Without a game setup the greeting still goes out, with empty strings and -1 as the product
    // id.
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

void PacketCycle::carryOutDisconnects()
{
    // A disconnect may queue another one (a kill that kicks); those wait.
    std::vector<DisconnectType> pending;
    // The swap also keeps the loop valid: addDisconnect during the walk appends to the member
    // list, not to the vector being walked.
    pending.swap(m_disconnects);
    for (const DisconnectType& d : pending) {
        VHPlayer* player = getVHPlayer(m_server.getPlayer(d.connectionId));
        // Only the connection's own player leaves with it.
        const IClientConnection* connection = m_server.getClient(d.connectionId);
        if (player && (connection == nullptr || connection->getPlayer() != player))
            player = nullptr;
        // Copied now because the player is destroyed before the text is used to close the
        // connection.
        const std::string text = player ? player->m_kickReason : std::string();
        if (player) {
            // Logging, the console line, the kill and the camera all need the player object, so
            // destroyPlayer comes last.
            m_server.logEvent("disconnectPlayer", player, {});
            operatorLine(player->getId(), "left the game");
            if (player->m_isAlive)
                m_server.killPlayer(player, false);
            m_server.destroyObject(player->getDefaultCamera());
            m_server.destroyPlayer(player);
        }
        closeClientConnection(d.connectionId, d.reason, text);
    }
}

void PacketCycle::closeClientConnection(int connectionId, unsigned int reason, const std::string& text)
{
    auto it = m_clients.find(static_cast<std::uint8_t>(connectionId));
    // A connection can be queued more than once, for example by several failed delivery reports.
    // The later entries find no slot and stop here.
    if (it == m_clients.end())
        return;
    // Destroys the session, so pointers to it are dead afterwards. Erasing would also break a
    // running loop over the map, which is why the update and send loops call addDisconnect
    // instead.
    m_clients.erase(it);
    m_server.getAdmin().getRemoteAdmin().forget(connectionId);
    if (m_netServer)
        m_netServer->closeConnection(connectionId, reason, text);
}

void PacketCycle::updateConnections(float dt)
{
    if (m_netServer == nullptr)
        return;
    // Starts at zero, so the first update sends a sync at once. The timer is later set back to the
    // full period, not increased by it: at -0.3 it becomes 10, not 9.7.
    m_nextTimerSync -= dt;
    if (m_nextTimerSync <= 0.0f) {
        // Whole seconds, cut and not rounded: 12.9 gives 12. The lower bound matters because
        // converting a negative double to an unsigned type is undefined; -3.2 gives 0.
        const auto worldTime = static_cast<std::uint32_t>(std::max(0.0, std::trunc(m_server.getWorldTime())));
        const TimerSyncEvent sync(m_server.getTimeLimit(), worldTime);
        m_server.sendGameEventToAll([&sync](IGameEventQueue& events) { events.addEvent(sync); }, true);
        m_nextTimerSync = c_timerSyncPeriod;
        m_server.getConnectionRates().chokeBandwidth();
    }
    for (auto& [key, connection] : m_clients) {
        ClientConnection* session = sessionOf(connection);
        if (session == nullptr)
            continue;
        const int id = session->getConnectionId();
        session->runTimers(dt);
        int ping = 0;
        // When the transport has no ping to report, the session keeps its last one.
        if (m_netServer->getPing(id, ping))
            session->transportPing = ping;
        bool delivered = false;
        // Takes all waiting reports of this connection, in the order the transport hands them out.
        while (m_netServer->getPacketDeliveryStatus(id, delivered))
            if (!session->handlePacketStatusNotification(delivered))
                addDisconnect(id, DRConnectionFailed);
    }
}

void PacketCycle::processGameStateAndSendPackets(float)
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
        // The ghosts are brought up to date before transmitMsgs, so the datagram is built after
        // the scope and control object are current.
        prepareGhostBlock(*session);
        if (!session->transmitMsgs())
            addDisconnect(id, DRConnectionFailed);
        sarn::io::BitStream* stream = session->getSendStream();
        // Nothing to send, so the connection is left out of the batch.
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

float PacketCycle::getPacketDropRatio() const
{
    return m_netServer ? m_netServer->getPacketDropRatio() : 0.0f;
}

void PacketCycle::setPacketDropRatio(float ratio)
{
    if (m_netServer)
        m_netServer->setPacketDropRatio(ratio);
}

// Without a network server the answer is false and the status stays as the caller passed it.
bool PacketCycle::getConnectionStatus(int id, sarn::io::ConnectionStatus& status) const
{
    return m_netServer && m_netServer->getConnectionStatus(id, status);
}

bool PacketCycle::getStatsGatheringEnabled(int id) const
{
    return m_netServer && m_netServer->getStatsGatheringEnabled(id);
}

void PacketCycle::setStatsGatheringEnabled(int id, bool on)
{
    if (m_netServer)
        m_netServer->setStatsGatheringEnabled(id, on);
}

// Needs the network server to be set, since the size comes from it; without one the buffer stays
// as it was.
void PacketCycle::allocateReceiveBuffer()
{
    if (m_netServer)
        m_receiveBuffer.assign(m_netServer->getMaxPacketSize(), 0);
}

void PacketCycle::prepareGhostBlock(ClientConnection& session)
{
    // Ghost state goes only to a client that holds the database and has
    // confirmed the last reset.
    IConnectionGhosts* ghosts = session.getGhosts();
    if (ghosts == nullptr || !session.clientReady || !session.ghostResetConfirmed)
        return;
    GhostScoping& scoping = m_server.getGhostScoping();
    // Done at every send turn, while the scope below has its own period. The ghosts are updated
    // last, so they work with the scope just refreshed.
    scoping.updatePlayerControlObject(&session);
    // Re-scoping keeps its own period; a late one is not made up.
    if (session.takeRescopeTurn(c_rescopePeriod))
        scoping.updateGhostManager(&session);
    const sarn::world::Simulation& simulation = m_server.getSimulation();
    ghosts->update(simulation.getWorldTick(), simulation.getTicksPerSecond());
}

} // namespace kelv::vh
