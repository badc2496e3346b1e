/*
 * Holds one client's connection: its stream managers, packet history, timers, ping and challenge
 * text. For sending, transmitMsgs lets each manager write its part behind a mask of the streams
 * present and records the packet; handlePacketStatusNotification later takes the records in the
 * same order and tells those managers whether it arrived. For receiving, receivePayload loads the
 * bytes and processReceivedStreams hands them to the managers the mask names. A manager's id is
 * its place in the list, its mask bit and its statistics index, so these must stay in step.
 */
#include "multiplayer/ClientConnection.h"

#include <cmath>
#include <cstring>
#include <sys/random.h>

#include "base/Debug.h"
#include "multiplayer/ISessionPlayer.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DownloadStream.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/GhostManager.h"
#include "multiplayer/PlayerActionManager.h"
#include "multiplayer/PlayerEvents.h"

namespace kelv::vh {

using sarn::c_DTError;
using sarn::Debug;
using sarn::io::BitStream;
using sarn::io::BSPosition;

ClientConnection::ClientConnection(sarn::io::IClock& clock) : m_clock(clock), m_chat(clock)
{
    GhostManager::initMemoryPools();
    m_actions = new PlayerActionManager();
    m_events = new GameEventManager();
    m_ghosts = new GhostManager();
    m_ghosts->setPlayer(this);
    // The order of these calls fixes the ids: actions 0, events 1, ghosts 2 and downloads 3.
    // Changing it would change which mask bit stands for which stream.
    addStreamManager(m_actions);
    addStreamManager(m_events);
    addStreamManager(m_ghosts);
    // A client's downloads are read and dropped.
    addStreamManager(new DownloadStream());
    m_creationTime = static_cast<float>(m_clock.now());
    setConnectionType(CTConnecting);
}

ClientConnection::~ClientConnection()
{
    // The statistics are put out while the managers still exist. The named manager pointers refer
    // to entries of the same list, so releasing the list covers them too.
    outputStreamManagerStats();
    for (IStreamManager* manager : m_streamManagers)
        manager->release();
}

void ClientConnection::setConnectionId(int id)
{
    m_connectionId = id;
    for (IStreamManager* manager : m_streamManagers)
        manager->setConnectionId(id);
}

void ClientConnection::addStreamManager(IStreamManager* manager)
{
    // The connection takes over the manager even when the list is full, so a refused one is
    // released here and the caller must not use it again.
    if (m_streamManagers.size() >= c_maxStreamManagers) {
        Debug(c_DTError) << "Too many streamManagers";
        if (manager)
            manager->release();
        return;
    }
    if (!manager)
        return;
    manager->setStreamManagerId(static_cast<int>(m_streamManagers.size()));
    m_streamManagers.push_back(manager);
    // One statistics entry is added with each manager, because transmitMsgs uses the same index
    // for both lists.
    m_stats.push_back({});
}

IStreamManager* ClientConnection::getStreamManager(int id) const
{
    // Ids outside the list give null, which lets processReceivedStreams refuse a mask bit that has
    // no manager.
    if (id < 0 || id >= static_cast<int>(m_streamManagers.size()))
        return nullptr;
    return m_streamManagers[static_cast<std::size_t>(id)];
}

void ClientConnection::setPlayer(ISessionPlayer* player)
{
    // The player is borrowed and may be null: the getters below then return null, 0 or -1.
    m_player = player;
    m_actions->setPlayer(player);
}

VHPlayer* ClientConnection::getPlayer() const
{
    return m_player ? m_player->getGamePlayer() : nullptr;
}

IConnectionGhosts* ClientConnection::getGhosts() { return m_ghosts; }

std::uint16_t ClientConnection::getControlObjectNetworkId() const
{
    return m_player ? m_player->getControlObjectNetworkId() : 0;
}

std::int32_t ClientConnection::getLastAppliedActionIndex() const
{
    return m_player ? m_player->getLastAppliedActionIndex() : -1;
}

std::uint32_t ClientConnection::getChallengeWord() const
{
    std::uint32_t word = 0;
    // The first character ends up in the lowest byte, whatever the machine's byte order: "abcd"
    // gives 0x64636261. The cast keeps a negative char from setting the higher bits.
    for (int i = 3; i >= 0; --i)
        word = word << 8 | static_cast<unsigned char>(m_challenge[i]);
    return word;
}

void ClientConnection::createPlayer(const ISessionPlayer* player, bool other)
{
    m_events->createPlayer(player, other);
}

void ClientConnection::destroyPlayer(std::uint8_t playerId)
{
    m_events->destroyPlayer(playerId);
}

void ClientConnection::gameStatus(GameStatus status)
{
    m_events->addEvent(GameStatusEvent(status, "", ""));
}

void ClientConnection::updateRate(std::uint8_t rate)
{
    m_events->addEvent(UpdateRateEvent(rate));
}

void ClientConnection::setTeam(std::uint8_t playerId, std::uint8_t team)
{
    m_events->addEvent(SetTeamEvent(playerId, team));
}

bool ClientConnection::addEvent(const StreamableEvent& event)
{
    return m_events->addEvent(event);
}

void ClientConnection::runTimers(float dt)
{
    // Both timers count down and may go below zero; the take functions use the overrun or discard
    // it.
    m_sendTimer -= dt;
    m_ghostTimer -= dt;
}

bool ClientConnection::takeSendTurn()
{
    // A rate of zero or less gives no turns and also guards the division below.
    if (m_sendTimer > 0.0f || sendRate <= 0)
        return false;
    const float period = 1.0f / static_cast<float>(sendRate);
    // A late call gets one turn, not one for each period missed, and the rhythm is kept. At 20 a
    // second the period is 0.05; a timer at -0.12 is 2.4 periods late, so the next turn comes
    // after 0.05 - 0.4 * 0.05 = 0.03 seconds.
    const float periods = -m_sendTimer / period;
    m_sendTimer = period - period * (periods - std::floor(periods));
    return true;
}

bool ClientConnection::takeRescopeTurn(float period)
{
    if (m_ghostTimer > 0.0f)
        return false;
    // Unlike the send timer, this one restarts with a whole period, so lateness is not made up.
    m_ghostTimer = period;
    return true;
}

void ClientConnection::newPacket(int size)
{
    m_sendStream.clear();
    m_sendStream.setMode(sarn::io::BSWrite);
    // A negative size becomes a limit of 0 instead of wrapping to a huge unsigned value.
    const unsigned limit = size > 0 ? static_cast<unsigned>(size) : 0u;
    if (m_sendStream.getByteSizeLimit() != limit)
        m_sendStream.setByteSizeLimit(limit);
}

bool ClientConnection::transmitMsgs()
{
    // A blocked connection is not a failure: nothing is written and the managers are not asked.
    if (sendBlocked)
        return true;
    newPacket(packetSize);
    PacketStatus status;
    // The counter moves on only when a packet is recorded below, so an empty or failed attempt
    // uses up no number.
    status.packetNumber = m_packetCounter;
    BSPosition start;
    // The mask is known only after the managers have written, so its place is skipped now and
    // filled in at the end.
    m_sendStream.getPosition(start);
    m_sendStream.beginWrite();
    if (!m_sendStream.skipBits(c_streamMaskBits)) {
        Debug(c_DTError) << "Failed to transmit data";
        m_sendStream.cancelWrite();
    }
    m_sendStream.endWrite();
    for (std::size_t id = 0; id < m_streamManagers.size() && id < 4; ++id) {
        IStreamManager* manager = m_streamManagers[id];
        // Only the event stream is given a budget here; the others are passed 0.
        const int n = manager->transmit(&m_sendStream, status, id == SIEvents ? c_eventsBudget : 0u);
        if (n > 0)
            status.streamMask = static_cast<std::uint8_t>(status.streamMask | (1u << manager->getStreamManagerId()));
        if (manager->getError() != 0)
            return false;
        m_stats[id].lastPacketBytes = n;
        m_stats[id].totalBytes += n;
    }
    // Goes back to fill in the mask, then returns to the end of the data so that the packet keeps
    // its full length.
    m_sendStream.setWritePosition(start);
    m_sendStream.writeUnsigned(status.streamMask, c_streamMaskBits);
    m_sendStream.resetWritePosition();
    if (m_sendStream.hasError()) {
        m_sendStream.clearError();
        return false;
    }
    // With no stream written, the packet would hold only its mask, so the stream is emptied and
    // nothing is recorded.
    if (status.streamMask == 0) {
        newPacket(packetSize);
    } else {
        status.sendTime = m_clock.now();
        // One record is kept for each packet until its notification comes. A record without a
        // packet, or the reverse, would match later notifications to the wrong packets.
        m_sentPackets.push_back(status);
        ++m_packetCounter;
    }
    // A chat fragment travels in a later packet.
    if (std::optional<ChatFragmentEvent> fragment = m_chat.updateSendStream())
        m_events->addEvent(*fragment);
    return true;
}

bool ClientConnection::processReceivedPacket()
{
    m_receivedMask = m_receiveStream.readUnsigned(c_streamMaskBits);
    if (m_receiveStream.hasError()) {
        m_receiveStream.clearError();
        // Cleared so that a mask that could not be read does not name any streams.
        m_receivedMask = 0;
        return false;
    }
    return true;
}

bool ClientConnection::receivePayload(const unsigned char* data, unsigned int size)
{
    m_receiveStream.clear();
    if (!m_receiveStream.set(data, size))
        return false;
    // Loading comes before processReceivedStreams, which reads the mask from the start of this
    // data.
    m_receiveStream.setMode(sarn::io::BSRead);
    return true;
}

bool ClientConnection::processReceivedStreams()
{
    // A packet that names a stream only the server may send is refused before any manager reads
    // from it.
    if (!processReceivedPacket() || (m_receivedMask & c_serverOnlyStreams) != 0)
        return false;
    // The parts are read in rising id order, as transmitMsgs writes them. The mask gives no
    // lengths, so after a manager fails the start of the next part is unknown and the rest is
    // given up.
    for (unsigned id = 0; id < c_streamMaskBits; ++id) {
        if ((m_receivedMask >> id & 1u) == 0)
            continue;
        IStreamManager* manager = getStreamManager(static_cast<int>(id));
        if (!manager || !manager->processReceivedPacket(&m_receiveStream))
            return false;
    }
    return true;
}

bool ClientConnection::handlePacketStatusNotification(bool& delivered)
{
    // A notification with no packet outstanding is reported as a failure.
    if (m_sentPackets.empty())
        return false;
    // Notifications carry no packet number here, so each is taken to be for the oldest packet
    // still recorded.
    PacketStatus& status = m_sentPackets.front();
    for (std::size_t id = 0; id < m_streamManagers.size(); ++id)
        if ((static_cast<unsigned>(status.streamMask) >> id & 1u) != 0)
            m_streamManagers[id]->handlePacketStatus(status, delivered);
    if (delivered) {
        // Only delivered packets add a sample, turned from milliseconds into seconds.
        m_pingSamples[m_sampleCount++] = static_cast<float>(transportPing) / 1000.0f;
        if (m_sampleCount == c_pingSampleCount) {
            double sum = 0;
            int used = 0;
            for (float sample : m_pingSamples)
                if (sample < c_pingSampleLimit) {
                    sum += sample;
                    ++used;
                }
            // The new mean and the old value count half each: a mean of 0.125 and an old value of
            // 0.25 give 0.1875. When each sample is at or over the limit, the old value stays.
            if (used > 0)
                m_smoothedPing = (sum / used + m_smoothedPing) * 0.5;
            if (!std::isfinite(m_smoothedPing))
                return false;
            m_sampleCount = 0;
            if (m_player && m_player->getIsRemote()) {
                const double ms = m_smoothedPing * 1000.0;
                // Clamped before the cast, because converting a double too large for an int is
                // undefined.
                m_player->setPing(ms >= c_maxPlayerPing ? c_maxPlayerPing : ms > 0 ? static_cast<int>(ms) : 0);
            }
        }
    }
    m_sentPackets.pop_front();
    return true;
}

void ClientConnection::setConnectionType(ConnectionType type)
{
    m_connectionType = type;
    // A type outside the table is still stored, but the row of the last valid type stays in use.
    if (type >= CTConnecting && type < CTNumTypes)
        m_connectionTypeRow = g_connectionTypes[static_cast<std::size_t>(type)];
}

const char* ClientConnection::initChallengeString(const char* given)
{
    if (given) {
        // Copies the whole array without stopping at a terminator, so the caller must supply that
        // many readable bytes.
        std::memcpy(m_challenge, given, sizeof m_challenge);
        return m_challenge;
    }
    // From the system's random source; bytes above the last whole multiple of
    // 26 are drawn again so every letter is as likely.
    int made = 0;
    // A failed or short read uses up an attempt, so the loop ends even if the source keeps
    // failing.
    for (int attempt = 0; made < 9 && attempt < 16; ++attempt) {
        unsigned char bytes[16];
        if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
            continue;
        // 234 is 9 * 26: byte 233 still gives 'z', while 234 to 255 would favour the first letters
        // and are skipped.
        for (unsigned char b : bytes)
            if (made < 9 && b < 234)
                m_challenge[made++] = static_cast<char>('a' + b % 26);
    }
    while (made < 9)
        m_challenge[made++] = 'a';
    m_challenge[9] = '\0';
    return m_challenge;
}

void ClientConnection::resetStreamManagerStats()
{
    // The entries are zeroed, not removed, since their number must match the managers.
    for (StreamManagerStats& s : m_stats)
        s = {};
}

} // namespace kelv::vh
