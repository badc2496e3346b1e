#pragma once
// The events a client sends: the server's half of the handshake (connection
// type, player, challenge and content answers, readiness) and the requests
// of a player in game.
#include <cstdint>

namespace kelv::vh {

class ChallengeResponseEvent;
class ClientConnection;
class CreatePlayerEvent;
class GameEvent;
class GameServer;
class IClientConnection;
class RadioMessageEvent;
class RemoteCommandEvent;
class SetPlayerNameEvent;
class VHPlayer;

// Every client of this build answers the content check with this value
// XOR its challenge word.
constexpr std::uint32_t CRC_VH6620 = 0x5A3C9E6Du;

class ClientEvents {
public:
    explicit ClientEvents(GameServer& server) : m_server(server) {}

    // One event a client sent; the caller keeps the event. Always true.
    bool handleGameEventManagerEvent(int connectionId, GameEvent* event);

    // Content check.
    void calculateServerCheckSums() { m_contentCheckConstant = CRC_VH6620; }
    bool checkClientCheckSums(IClientConnection* connection, std::uint32_t answer, std::uint32_t, std::uint32_t,
                              bool) const;

private:
    void handleCreatePlayer(ClientConnection& session, const CreatePlayerEvent& request);
    void handleChallengeResponse(ClientConnection& session, const ChallengeResponseEvent& answer);
    void handleRemoteCommand(ClientConnection& session, const RemoteCommandEvent& command);
    void handleRename(VHPlayer& player, SetPlayerNameEvent& request);
    // Kinds 2 and 3 answer a pending team kill; the others ask for the simulation message again.
    void handleSpecialGameEvent(int connectionId, VHPlayer* player, std::uint8_t kind);
    void handleRadioMessage(int connectionId, const RadioMessageEvent& message);

    GameServer& m_server;
    std::uint32_t m_contentCheckConstant = 0;
};

} // namespace kelv::vh
