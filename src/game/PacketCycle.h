#pragma once
// The game server's side of the datagram traffic: received packets are read
// and their events handled, new connections are greeted, disconnects are
// carried out, and each connection gets one datagram whenever its send
// time comes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "game/GhostScoping.h"
#include "net/PResult.h"

namespace kelv::sarn::io {
class NetServer;
struct ConnectionStatus;
} // namespace kelv::sarn::io

namespace kelv::vh {

class ClientConnection;
class GameServer;

class PacketCycle {
public:
    struct DisconnectType {
        std::int32_t connectionId;
        std::uint32_t reason;
    };
    static constexpr float c_timerSyncPeriod = 10.0f;
    static constexpr float c_rescopePeriod = 0.1f;

    PacketCycle(GameServer& server, ClientMap& clients, const sarn::SmartPtr<sarn::io::NetServer>& netServer)
        : m_server(server), m_clients(clients), m_netServer(netServer)
    {
    }

    // The network server's simulated loss and statistics; nothing without one.
    float getPacketDropRatio() const;
    void setPacketDropRatio(float ratio);
    bool getConnectionStatus(int id, sarn::io::ConnectionStatus& status) const;
    bool getStatsGatheringEnabled(int id) const;
    void setStatsGatheringEnabled(int id, bool on);

    // The receive buffer holds the network server's largest packet.
    void allocateReceiveBuffer();
    void freeReceiveBuffer() { m_receiveBuffer.clear(); }
    // The next queued packet is loaded into its connection's receive stream.
    sarn::io::PResult receive(int* connectionId);
    void processReceivedPackets();
    // The payload loaded into the connection's receive stream: its blocks
    // are read and the events they bring are handled.
    void handleReceivedPacket(int connectionId);
    // Time sync, timers, pings and delivery reports.
    void updateConnections(float dt);
    // One datagram per due connection.
    void processGameStateAndSendPackets(float dt);
    void closeClientConnection(int connectionId, unsigned int reason, const std::string& text);
    // Carried out at the next receive step.
    void addDisconnect(int connectionId, unsigned int reason) { m_disconnects.push_back({connectionId, reason}); }
    // The pending disconnects, first appended first.
    void carryOutDisconnects();
    // Queues the server info, the second server info and a fresh challenge.
    static void greet(ClientConnection& connection);
    // A ready and ghosting connection whose send time came: its control
    // object, its scope every re-scoping period, and the ghosts that compete
    // for the datagram.
    void prepareGhostBlock(ClientConnection& session);
    // The session streams of a connection the transport has accepted.
    ClientConnection* createClientConnection();

private:

    GameServer& m_server;
    ClientMap& m_clients;
    const sarn::SmartPtr<sarn::io::NetServer>& m_netServer;
    std::vector<unsigned char> m_receiveBuffer;
    std::vector<DisconnectType> m_disconnects;
    float m_nextTimerSync = 0.0f;
};

} // namespace kelv::vh
