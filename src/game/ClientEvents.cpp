// Everything here is outside input: a value is checked before it is used
// and a diagnostic it reaches is a warning.
#include "game/ClientEvents.h"

#include <cstdint>
#include <cstring>

#include "base/Debug.h"
#include "console/Console.h"
#include "game/GameServer.h"
#include "game/OperatorLines.h"
#include "game/IEventLogger.h"
#include "game/IPlayerKeys.h"
#include "game/RoundRuleValues.h"
#include "game/VHPlayer.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "net/INetworkable.h"
#include "net/NetServer.h"
#include "tools/RenderView.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"
#include "world/ISpawnPointManager.h"

namespace kelv::vh {

namespace {

using sarn::c_DTWarning;
using sarn::Debug;

constexpr std::uint8_t c_specialForgive = 2;
constexpr std::uint8_t c_specialPunish = 3;
constexpr std::uint8_t c_lastSpawnGroup = 127;

// Level 1 accepts only the first checksum in the list and level 2 accepts any of them, so an empty
// list refuses every answer at both levels. Any other level, or a missing setup, accepts
// everything.
bool contentAnswerAccepted(std::uint32_t answer)
{
    const int level = gameSetup ? gameSetup->getServerContentCheck() : 0;
    if (level != 1 && level != 2)
        return true;
    const std::vector<std::uint32_t> accepted = gameSetup->getCurrentContentCrc32();
    if (level == 1)
        return !accepted.empty() && accepted.front() == answer;
    for (std::uint32_t crc : accepted)
        if (crc == answer)
            return true;
    return false;
}

// Every byte is looked at whatever the answer, so timing tells nothing.
// Gameplay requests and the database acknowledgement count only once the
// client has been welcomed.
bool needsWelcome(GameEventType type)
{
    // Types not listed here, such as the challenge response, the player request and the remote
    // command, are handled before the welcome as well.
    switch (type) {
    case GEVote:
    case GEReqScoutCamera:
    case GESpecialGameEvent:
    case GEChatFragment:
    case GESpawnRequest:
    case GESuicide:
    case GEDatabaseCompleteAck:
    case GESetTeam:
    case GERadioMessage:
    case GEChangeKit:
        return true;
    default:
        return false;
    }
}

} // namespace

// Dispatches one client event. The sender is identified by connectionId alone, and each cast
// relies on getType matching the event's real class. The result is true on every path, so a
// dropped event looks the same to the caller as a handled one.
bool ClientEvents::handleGameEventManagerEvent(int connectionId, GameEvent* event)
{
    if (m_server.getNetServer() == nullptr || event == nullptr)
        return true;
    IClientConnection* connection = m_server.getClient(connectionId);
    ClientConnection* session = connection ? connection->getSession() : nullptr;
    if (session == nullptr)
        return true;
    const GameEventType type = event->getType();
    if (needsWelcome(type) && !session->getInGame())
        return true;
    VHPlayer* player = session->getPlayer();
    switch (type) {
    case GEAckEvent:
        // The client sends its checksum XORed with the challenge word, so a second XOR restores
        // it: 0x5A with word 0x0F gives 0x55. The verdict is only stored here;
        // GEDatabaseCompleteAck acts on it.
        session->contentCheckOk =
            contentAnswerAccepted(static_cast<AckEvent*>(event)->value ^ session->getChallengeWord());
        break;
    case GEDebugEvent: {
        const std::int32_t number = static_cast<DebugEvent*>(event)->value;
        // The sum is made in 64 bits because adding 1 to the largest 32-bit number would overflow.
        // Only forward jumps warn: after 7, the number 8 passes and 9 warns, while a lower number
        // is taken silently.
        if (static_cast<std::int64_t>(number) > static_cast<std::int64_t>(session->lastDebugNumber) + 1)
            Debug(c_DTWarning) << "Debug Number for client " << connectionId << " out of range!!!!!";
        session->lastDebugNumber = number;
        break;
    }
    case GECreatePlayer:
        handleCreatePlayer(*session, *static_cast<CreatePlayerEvent*>(event));
        break;
    case GEConnectionType: {
        const std::uint32_t declared = static_cast<ConnectionTypeEvent*>(event)->connectionType;
        // The value is cast to the enum only once it is known to be in range. An unknown type
        // leaves the stored one alone, yet the bandwidth is still choked below.
        if (declared < CTNumTypes)
            m_server.getConnectionRates().setConnectionType(connectionId, static_cast<ConnectionType>(declared));
        m_server.getConnectionRates().chokeBandwidth();
        break;
    }
    case GECreatePlayerAck:
        // The byte names a connection; only the sender's own counts.
        if (!session->getInGame()) {
            // The connect time is set only while the client is not yet in the game, so a later
            // acknowledgement cannot restart it. The log entry carries -1 when no player has been
            // created.
            session->connectTime = static_cast<float>(m_server.getClock().now());
            const int playerId = player ? player->getId() : -1;
            m_server.logEvent("connectPlayer", nullptr,
                     [playerId](IEventLogger& log) { log.addEventParam("player_id", playerId); });
        }
        break;
    case GEChallengeResponse:
        handleChallengeResponse(*session, *static_cast<ChallengeResponseEvent*>(event));
        break;
    case GESuicide:
        m_server.suicide(connectionId);
        break;
    case GESpawnRequest:
        if (player) {
            const auto* request = static_cast<SpawnRequestEvent*>(event);
            // The byte reaches 255; groups end at 127.
            if (request->spawnGroup > c_lastSpawnGroup)
                break;
            // Group 0 is stored but leaves the kit as it was; groups 1 to 127 set both.
            player->m_spawnGroup = request->spawnGroup;
            if (request->spawnGroup != 0)
                player->m_kit = request->kit;
        }
        break;
    case GEVote: {
        // From a client only the target and the kind count; its id is the connection's.
        const auto* ballot = static_cast<VoteEvent*>(event);
        // Kinds 0 to 2 reach the vote rules; a higher one is dropped without an answer.
        if (ballot->voteType <= 2)
            m_server.getVoteRules().castVote(static_cast<int>(ballot->voteType), connectionId, ballot->target, 0, 0);
        break;
    }
    case GEDatabaseCompleteAck:
        m_server.getJoin().sendSimulationMsg(connectionId, true);
        // The player may not exist yet. In that case handleCreatePlayer marks it connected later,
        // when it finds the session ready.
        session->clientReady = true;
        if (player)
            player->setIsConnected(true);
        // The content verdict takes effect here, after the simulation message has been sent, and
        // not when the answer arrives.
        if (!session->contentCheckOk)
            m_server.getPackets().addDisconnect(connectionId, DRCheckFailed);
        break;
    case GERemoteCommand:
        handleRemoteCommand(*session, *static_cast<RemoteCommandEvent*>(event));
        break;
    case GEChatFragment:
        // False means the fragment was refused, and carrying out the disconnect is left to this
        // caller.
        if (!m_server.getChat().handleChatFragment(*session, *static_cast<ChatFragmentEvent*>(event)))
            m_server.getPackets().addDisconnect(session->getConnectionId(), DRDisconnect);
        break;
    case GEReqScoutCamera:
        // The player is the sender's own, whatever the event names.
        m_server.getScout().toggleScoutCamera(static_cast<ReqScoutCameraEvent*>(event)->objectId,
                                              static_cast<std::uint8_t>(connectionId));
        break;
    case GESetTeam: {
        // 3 is no team a player may ask for.
        const std::uint8_t team = static_cast<SetTeamEvent*>(event)->team;
        if (player && team <= 2)
            m_server.setTeam(player, team);
        break;
    }
    case GEChangeKit:
        if (player)
            m_server.getPlayerTriggers().changeKit(
                player, static_cast<std::uint8_t>(static_cast<ChangeKitEvent*>(event)->value));
        break;
    case GESetPlayerName:
        if (player)
            handleRename(*player, *static_cast<SetPlayerNameEvent*>(event));
        break;
    case GESpecialGameEvent:
        handleSpecialGameEvent(connectionId, player, static_cast<SpecialGameEvent*>(event)->kind);
        break;
    case GERadioMessage:
        handleRadioMessage(connectionId, *static_cast<RadioMessageEvent*>(event));
        break;
    default:
        // Events only a server sends.
        break;
    }
    return true;
}

// Creates the player of a connection under the connection's own id, so later lookups by either id
// agree. The order matters: the player gets its view and its remote mark before the session points
// to it.
void ClientEvents::handleCreatePlayer(ClientConnection& session, const CreatePlayerEvent& request)
{
    // A second request would leave the first player without its connection.
    if (session.getPlayer() != nullptr)
        return;
    const int id = session.getConnectionId();
    // Teams other than 1 and 2 become 0, so a request for team 3 goes on as team 0 and is not
    // refused.
    const int team = request.team == 1 || request.team == 2 ? static_cast<int>(request.team) : 0;
    const sarn::Pos3 position =
        gameSetup ? gameSetup->getBeforeSpawnCameraPosition(team) : sarn::Pos3{0.0f, 0.0f, 0.0f};
    VHPlayer* player =
        m_server.createPlayer(request.getName(), team, id, position, sarn::Vec3{0.0f, 0.0f, 0.0f}, false);
    // Without a player the session is of no use, so the connection is closed at once and nothing
    // is logged.
    if (player == nullptr) {
        m_server.getPackets().closeClientConnection(id, DRDisconnect, "");
        return;
    }
    // A remote player scopes the world through a view of its own.
    player->adoptRenderView(GameServer::makePlayerView(gameSetup ? gameSetup->getViewDistance() : 0.0f));
    player->setIsRemote(true);
    session.setPlayer(player);
    // Covers the client whose database acknowledgement came before its player existed; that branch
    // had no player to mark.
    if (session.getReady())
        player->setIsConnected(true);
    // Name and team are read back from the player, so the log shows what it holds and not what was
    // requested.
    const std::string name = player->getName();
    const int chosen = player->getTeam();
    m_server.logEvent("createPlayer", player, [&name, chosen](IEventLogger& log) {
        log.addEventParam("name", name);
        log.addEventParam("is_ai", 0);
        log.addEventParam("team", chosen);
    });
    operatorLine(player->getId(), "joined team " + std::to_string(chosen));
}

void ClientEvents::handleRename(VHPlayer& player, SetPlayerNameEvent& request)
{
    // Whoever the event names, it is the sender who is renamed.
    request.playerId = static_cast<std::uint8_t>(player.getId());
    // A refused name ends here, and the other clients hear nothing of it.
    if (!m_server.changePlayerName(request.playerId, request.getName()))
        return;
    // The broadcast takes the name from the player rather than from the request, so clients show
    // the name the server stored.
    rulevalues::sendToGame(m_server, SetPlayerNameEvent(request.playerId, player.getName()));
}

void ClientEvents::handleSpecialGameEvent(int connectionId, VHPlayer* player, std::uint8_t kind)
{
    switch (kind) {
    case c_specialForgive:
        if (player)
            m_server.getScoreRules().TKForgive(player->getId());
        break;
    case c_specialPunish:
        if (player)
            m_server.getScoreRules().TKPunish(player->getId());
        break;
    // Every kind other than forgive and punish is answered with the simulation message, with or
    // without a player.
    default:
        m_server.getJoin().sendSimulationMsg(connectionId, true);
        break;
    }
}

void ClientEvents::handleRadioMessage(int connectionId, const RadioMessageEvent& message)
{
    // The connection id serves as the sender, so the id carried in the event has no effect.
    m_server.radioMessage(connectionId, message.messageId, message.flag);
    // The entry names the first local player, else the last of the list.
    VHPlayer* named = nullptr;
    // The name is assigned before the test for a local player; that order is what leaves the last
    // player in place when all are remote. An empty list leaves it null.
    if (sarn::world::playerManager)
        for (sarn::world::IPlayer* p : sarn::world::playerManager->getPlayers()) {
            named = getVHPlayer(p);
            if (!p->getIsRemote())
                break;
        }
    const int id = message.messageId;
    const int broadcast = message.flag ? 1 : 0;
    m_server.logEvent("radioMessage", named, [id, broadcast](IEventLogger& log) {
        log.addEventParam("message", id);
        log.addEventParam("broadcast", broadcast);
    });
}

// Admits a client in fixed steps: checksum, address, ban, then confirmation. Each failed step
// returns, so authentificationOk is reached only after all of them.
void ClientEvents::handleChallengeResponse(ClientConnection& session, const ChallengeResponseEvent& answer)
{
    if (session.challengeAnswered)
        return;
    // Set before the checks, so a connection gets one attempt: a second response is ignored even
    // if the first one failed.
    session.challengeAnswered = true;
    const int id = session.getConnectionId();
    if (!checkClientCheckSums(&session, answer.response, answer.valueB, answer.valueC, answer.productId != -1)) {
        m_server.getPackets().addDisconnect(id, DRCheckFailed);
        return;
    }
    // A connection whose challenge address is 0 stops here, neither disconnected nor confirmed.
    if (m_server.getNetServer()->getChallengeIp(id) == 0)
        return;
    // The ban list is consulted only when the connection has a key; an empty key goes on to the
    // confirmation.
    if (const std::string key = playerKeyOf(id); !key.empty() && m_server.getAdmin().isKeyBanned(key)) {
        m_server.getPackets().addDisconnect(id, DRBanned);
        return;
    }
    // Stored before the confirmation below, and only if the player has already been created.
    if (VHPlayer* player = session.getPlayer())
        player->m_statsChallengeResponse = answer.getStatsResponse();
    m_server.getJoin().authentificationOk(0, id);
}

// Runs a console line for a client whose password is accepted. The password travels with each
// command and is checked each time, and nothing is examined while remote administration is
// inactive.
void ClientEvents::handleRemoteCommand(ClientConnection& session, const RemoteCommandEvent& command)
{
    RemoteAdmin& remoteAdmin = m_server.getAdmin().getRemoteAdmin();
    if (!remoteAdmin.isActive())
        return;
    const int id = session.getConnectionId();
    // The field may be filled without a terminating zero; strnlen stops at the maximum password
    // length, so the copy does not run on past it.
    const std::string attempt(command.data, strnlen(command.data, RemoteAdmin::c_maxPasswordLength));
    const RemoteAdmin::Login login = remoteAdmin.login(id, attempt);
    if (login == RemoteAdmin::Login::Disconnect)
        m_server.getPackets().addDisconnect(id, DRCheckFailed);
    // There are three outcomes: Disconnect has already queued the removal above, any other refusal
    // is ignored without an answer, and only Accepted goes on to the console.
    if (login != RemoteAdmin::Login::Accepted)
        return;
    if (sarn::io::mainConsole == nullptr)
        return;
    // Receives the console's output and is not read afterwards, so no reply is sent from here.
    std::string discarded;
    sarn::io::mainConsole->executeLine(command.getCommand() + "\n", discarded, false, false, false, true,
                                            false);
}

bool ClientEvents::checkClientCheckSums(IClientConnection* connection, std::uint32_t answer, std::uint32_t,
                                        std::uint32_t, bool) const
{
    // The right answer depends on the connection's challenge word: with constant 0x30 and word
    // 0x05 it is 0x35. A null connection fails the check.
    return connection && (answer ^ connection->getChallengeWord()) == m_contentCheckConstant;
}

} // namespace kelv::vh
