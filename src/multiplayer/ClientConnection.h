#pragma once
// The server's side of one game client: what goes into and comes out of the
// payload of its datagrams. A payload is a 6-bit stream mask followed by the
// blocks of the streams whose bit is set, in stream order; the connection
// remembers what each sent packet carried until the transport reports it
// delivered or lost, and hands each report to the streams concerned.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "io/Clock.h"
#include "multiplayer/ConnectionType.h"
#include "multiplayer/IClientConnection.h"
#include "multiplayer/IGhostConnection.h"
#include "multiplayer/IStreamManager.h"
#include "multiplayer/StringManager.h"
#include "net/BitStream.h"

namespace kelv::vh {

class GameEventManager;
class GhostManager;
class ISessionPlayer;
class PlayerActionManager;

// The ghost stream learns the bound player's facts through the connection.
class ClientConnection : public IClientConnection, public IGameEventQueue, private IGhostPlayer {
public:
    static constexpr unsigned c_streamCapacity = 1024;
    static constexpr unsigned c_eventsBudget = 250;
    static constexpr int c_pingSampleCount = 32;
    static constexpr double c_pingSampleLimit = 1.5;
    static constexpr int c_maxPlayerPing = 1023;
    // Streams a client never sends: ghosts and the two unused ids.
    static constexpr unsigned c_serverOnlyStreams = (1u << SIGhosts) | (1u << 4) | (1u << 5);

    struct StreamManagerStats {
        int lastPacketBytes = 0;
        int totalBytes = 0;
    };

    explicit ClientConnection(sarn::io::IClock& clock = sarn::io::systemClock());
    ~ClientConnection() override;
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    void setConnectionId(int id);
    int getConnectionId() const override { return m_connectionId; }
    // At most 6; the id of a manager is its place in the list.
    void addStreamManager(IStreamManager* manager);
    IStreamManager* getStreamManager(int id) const;
    int getStreamManagerCount() const { return static_cast<int>(m_streamManagers.size()); }
    PlayerActionManager* getPlayerActionManager() const { return m_actions; }
    GameEventManager* getGameEventManager() const { return m_events; }
    GhostManager* getGhostManager() const { return m_ghosts; }

    void setPlayer(ISessionPlayer* player);
    ISessionPlayer* getSessionPlayer() const { return m_player; }
    VHPlayer* getPlayer() const override;

    // Builds one packet in the send stream; false closes the connection.
    bool transmitMsgs();
    // Reads the stream mask of the payload in the receive stream.
    bool processReceivedPacket();
    // Loads a received payload into the receive stream; false for one larger
    // than the stream.
    bool receivePayload(const unsigned char* data, unsigned int size);
    // The mask and then every block it announces, in stream order; false at
    // the first block that cannot be read, or for a mask with a stream that
    // only a server sends. False closes the connection as unreadable.
    bool processReceivedStreams();
    // One delivery report, oldest packet first; false closes the connection.
    bool handlePacketStatusNotification(bool& delivered);
    void newPacket(int size);

    void setConnectionType(ConnectionType type) override;
    ConnectionType getConnectionType() const override { return m_connectionType; }
    void setServerUpdateRate(int rate) { m_connectionTypeRow[1] = rate; }
    int getServerUpdateRate() const { return m_connectionTypeRow[1]; }
    void setServerPacketSize(int size) { m_connectionTypeRow[3] = size; }
    int getServerPacketSize() const { return m_connectionTypeRow[3]; }
    const ConnectionTypeRow& getConnectionTypeRow() const { return m_connectionTypeRow; }

    // The given 10 bytes, or 9 random lower-case letters and a zero.
    const char* initChallengeString(const char* given);
    const char* getChallenge() const { return m_challenge; }

    // What the game server asks of the connection.
    bool getInGame() const override { return databaseSent; }
    bool getReady() const override { return clientReady; }
    int getSendRate() const override { return sendRate; }
    void setSendRate(int rate) override { sendRate = rate; }
    int getPacketSize() const override { return packetSize; }
    void setPacketSize(int size) override { packetSize = size; }
    IGameEventQueue& getGameEvents() override { return *this; }
    std::uint32_t getChallengeWord() const override;
    ClientConnection* getSession() override { return this; }
    void setInGame(bool on) override { databaseSent = on; }
    bool getGhosting() const override { return ghostResetConfirmed; }
    void setGhosting(bool on) override { ghostResetConfirmed = on; }
    bool addStringMsg(const std::string& text, int target, int sender, bool firstFlag, bool secondFlag) override
    {
        return m_chat.addStringMsg(text, target, sender, firstFlag, secondFlag);
    }
    StringManager& getChatManager() { return m_chat; }
    IConnectionGhosts* getGhosts() override;

    // The events the game server queues for the client.
    void createPlayer(const ISessionPlayer* player, bool other) override;
    void destroyPlayer(std::uint8_t playerId) override;
    void gameStatus(GameStatus status) override;
    void updateRate(std::uint8_t rate) override;
    void setTeam(std::uint8_t playerId, std::uint8_t team) override;
    bool addEvent(const StreamableEvent& event) override;

    void resetStreamManagerStats();
    void outputStreamManagerStats() const {}
    const StreamManagerStats& getStreamManagerStats(int id) const { return m_stats[static_cast<std::size_t>(id)]; }

    sarn::io::BitStream* getSendStream() { return &m_sendStream; }
    sarn::io::BitStream* getReceiveStream() { return &m_receiveStream; }
    unsigned getReceivedMask() const { return m_receivedMask; }
    std::uint32_t getPacketCounter() const { return m_packetCounter; }
    std::size_t getSentPacketCount() const { return m_sentPackets.size(); }
    double getSmoothedPing() const { return m_smoothedPing; }
    float getCreationTime() const { return m_creationTime; }

    // The send and re-scoping countdowns run down by the frame's time.
    void runTimers(float dt);
    float getSendTimer() const { return m_sendTimer; }
    // True when a send is due at the connection's rate; the countdown then
    // starts its next period, and sends missed while the server lagged are
    // not made up. Never due at no rate.
    bool takeSendTurn();
    // True when re-scoping is due; the countdown then starts again at the
    // period, a late one is not made up.
    bool takeRescopeTurn(float period);

    // State the game server keeps in the connection.
    bool databaseSent = false; // the in-game flag
    bool clientReady = false;
    bool ghostResetConfirmed = true;
    bool sendBlocked = false;
    int sendRate = 20;
    int packetSize = 1400;
    int transportPing = 0;
    std::int32_t lastDebugNumber = 0;
    bool contentCheckOk = false;
    bool challengeAnswered = false;
    float connectTime = 0;

private:
    // IGhostPlayer, from the bound player.
    std::uint16_t getControlObjectNetworkId() const override;
    std::int32_t getLastAppliedActionIndex() const override;
    bool keepsControlObjectState(std::uint16_t) const override { return false; }

    sarn::io::IClock& m_clock;
    float m_creationTime = 0;
    float m_sendTimer = 0;
    float m_ghostTimer = 0;
    ISessionPlayer* m_player = nullptr;
    PlayerActionManager* m_actions = nullptr;
    GameEventManager* m_events = nullptr;
    GhostManager* m_ghosts = nullptr;
    StringManager m_chat;
    std::deque<PacketStatus> m_sentPackets;
    std::vector<IStreamManager*> m_streamManagers;
    std::vector<StreamManagerStats> m_stats;
    std::uint32_t m_packetCounter = 0;
    unsigned m_receivedMask = 0;
    sarn::io::BitStream m_sendStream{c_streamCapacity};
    sarn::io::BitStream m_receiveStream{c_streamCapacity};
    int m_connectionId = 0;
    float m_pingSamples[c_pingSampleCount] = {};
    int m_sampleCount = 0;
    double m_smoothedPing = 0;
    ConnectionType m_connectionType = CTConnecting;
    ConnectionTypeRow m_connectionTypeRow = g_connectionTypes[0];
    char m_challenge[10] = {};
};

} // namespace kelv::vh
