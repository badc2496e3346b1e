#pragma once
// What the game server core needs of one client's connection: its id and
// player, its in-game and ready flags, its connection type with the send rate
// and packet size, and the queue of game events to send to it.
#include <cstdint>
#include <string>

#include "multiplayer/ConnectionType.h"
#include "world/GameStatus.h"

namespace kelv::vh {

class ClientConnection;
class IConnectionGhosts;
class ISessionPlayer;
class StreamableEvent;
class VHPlayer;

// The game events the core queues; the connection turns each into its event.
class IGameEventQueue {
public:
    virtual ~IGameEventQueue() = default;
    // other is false only for the connection's own player.
    virtual void createPlayer(const ISessionPlayer* player, bool other) = 0;
    virtual void destroyPlayer(std::uint8_t playerId) = 0;
    virtual void gameStatus(GameStatus status) = 0;
    virtual void updateRate(std::uint8_t rate) = 0;
    virtual void setTeam(std::uint8_t playerId, std::uint8_t team) = 0;
    // Joining state, chat and rules: queues a copy; false when refused.
    virtual bool addEvent(const StreamableEvent& event) = 0;
};

class IClientConnection {
public:
    virtual ~IClientConnection() = default;
    virtual int getConnectionId() const = 0;
    // Null until the client's player exists.
    virtual VHPlayer* getPlayer() const = 0;
    // Set once the joining state has been sent.
    virtual bool getInGame() const = 0;
    // Set by the client's database acknowledgement.
    virtual bool getReady() const = 0;
    // Stores the type and copies its row of the connection-type table.
    virtual void setConnectionType(ConnectionType type) = 0;
    virtual ConnectionType getConnectionType() const = 0;
    // Packets a second.
    virtual int getSendRate() const = 0;
    virtual void setSendRate(int rate) = 0;
    // Bytes.
    virtual int getPacketSize() const = 0;
    virtual void setPacketSize(int size) = 0;
    virtual IGameEventQueue& getGameEvents() = 0;
    // The first four bytes of the challenge sent to the client, little-endian.
    virtual std::uint32_t getChallengeWord() const = 0;

    // Joining state, chat and ghosts.
    virtual void setInGame(bool on) = 0;
    // Cleared by a map restart, set again when the client confirms the reset.
    virtual bool getGhosting() const = 0;
    virtual void setGhosting(bool on) = 0;
    // Queues a chat message for the client; false when its queue is full.
    virtual bool addStringMsg(const std::string& text, int target, int sender, bool firstFlag, bool secondFlag) = 0;
    // Null while the connection has no ghost manager.
    virtual IConnectionGhosts* getGhosts() = 0;
    // The session streams behind the connection; null for one without them.
    virtual ClientConnection* getSession() = 0;
};

} // namespace kelv::vh
