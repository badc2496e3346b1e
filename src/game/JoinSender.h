#pragma once
// The state a joining client is sent: the level, the map list, the players
// and objects of the world, and the round's rules.

namespace kelv::vh {

class GameServer;
class VHPlayer;

class JoinSender {
public:
    explicit JoinSender(GameServer& server) : m_server(server) {}

    bool sendMapList(int connectionId);
    bool sendDatabase(int connectionId);
    // -1: every connection in the game.
    bool sendVehicleStatus(VHPlayer* player, int connectionId);
    // -1: every connection.
    bool sendSimulationMsg(int connectionId, bool active);
    // The welcome of a connection whose challenge answer was right.
    void authentificationOk(int unused, int connectionId);

private:
    GameServer& m_server;
};

} // namespace kelv::vh
