#pragma once
// The actions stream of a connection: received actions whose index is new go
// to the bound player's action buffer once each, in order. The sending side
// repeats its newest three actions in every packet; the server sends none.
#include "multiplayer/PlayerAction.h"
#include "multiplayer/StreamManagerBase.h"

namespace kelv::vh {

class ISessionPlayer;

class PlayerActionManager : public StreamManagerBase {
public:
    static constexpr int c_sendWindow = 3;
    // A block may announce up to 15 actions; more than this many is refused.
    static constexpr unsigned c_maxReceived = 6;
    static constexpr unsigned c_countBits = 4;

    PlayerActionManager();
    PlayerActionManager(const PlayerActionManager&) = delete;
    PlayerActionManager& operator=(const PlayerActionManager&) = delete;

    void setPlayer(ISessionPlayer* player) { m_player = player; }
    bool add(const PlayerAction& action);
    bool processRcvdPlayerActions(int count);
    int getLastAcceptedIndex() const { return m_lastAcceptedIndex; }

    bool processReceivedPacket(sarn::io::BitStream* stream) override;
    // Actions are never sent again.
    void handlePacketStatus(PacketStatus&, bool&) override {}
    int transmit(sarn::io::BitStream* stream, PacketStatus& status, unsigned int budget) override;

protected:
    ~PlayerActionManager() override = default;

private:
    PlayerAction m_sendWindow[c_sendWindow];
    int m_sendCount = 0;
    int m_lastAcceptedIndex = -1;
    ISessionPlayer* m_player = nullptr;
    PlayerAction m_received[c_maxReceived];
};

} // namespace kelv::vh
