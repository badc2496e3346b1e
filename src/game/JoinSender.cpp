/*
 * Queues the events that bring one connection from a right challenge answer into the running game.
 * authentificationOk drives the order: level and session id, then the map list, the world and its
 * players, the welcome lines and last the rules. sendDatabase holds the turning point: at its end
 * the connection is marked as in the game, and from then on broadcasts limited to in-game
 * connections reach it. The vehicle and simulation messages can also be sent alone, to one
 * connection or as a broadcast.
 */
#include <algorithm>
#include <limits>

#include "base/math/MatrixFunctions.h"
#include "base/StringUtil.h"
#include "game/GameServer.h"
#include "game/JoinSender.h"
#include "game/VHPlayer.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "net/INetworkableInfo.h"
#include "net/NetworkManager.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"
#include "world/ISpawnPointManager.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

using sarn::world::IObject;

// Gives 0 for a missing manager or one without the networkable interface, so the event that closes
// the database can be sent either way.
std::uint16_t networkableIdOf(sarn::IBase* manager)
{
    auto* networkable =
        manager ? static_cast<sarn::io::INetworkable*>(manager->queryInterface(sarn::io::IID_INetworkable)) : nullptr;
    return networkable ? networkable->getNetworkableId() : 0;
}

// A float setting as the unsigned field of a wire event, clamped.
template <class T>
T clampedField(float value)
{
    // A NaN fails the comparison below and becomes 0, as negative values do; fractions are cut
    // off. For an 8-bit field 300.7 gives 255 and 49.9 gives 49.
    const float top = static_cast<float>(std::numeric_limits<T>::max());
    return static_cast<T>(value > 0.0f ? std::min(value, top) : 0.0f);
}

// The form for int settings: for a 16-bit field -5 gives 0 and 70000 gives 65535. T's largest
// value must fit an int, or the upper bound would itself be converted wrongly.
template <class T>
T clampedField(int value)
{
    return static_cast<T>(std::clamp<int>(value, 0, std::numeric_limits<T>::max()));
}

// The objects made at run time, as the joining client must make them too.
void queueWorldObjects(IClientConnection& connection)
{
    if (sarn::io::networkManager == nullptr)
        return;
    for (const auto& [id, descriptor] : sarn::io::networkManager->getDescriptorMap()) {
        if (!descriptor->getIsRoot())
            continue;
        // A create event needs a template id and a network id, so entries that cannot supply both
        // are passed over.
        auto* object = dynamic_cast<IObject*>(sarn::io::networkManager->getObject(id));
        if (object == nullptr || object->m_template == nullptr || object->m_networkable == nullptr)
            continue;
        const sarn::io::INetworkableInfo* info = object->m_networkable->getNetworkableInfo();
        // An object with a forced network id gets no create event; one without any info does.
        if (info && info->getForceNetworkableId())
            continue;
        CreateObjectEvent event;
        event.templateId = object->m_template->getId();
        event.objectId = object->m_networkable->getNetworkableId();
        event.hasTransform = true;
        // The position is absolute even for a child object, while its rotation is relative to the
        // parent. placeObject in NetworkedObjects.cpp applies the same mix when it places an
        // object.
        event.position = object->getAbsolutePosition();
        event.rotation = sarn::getRotation(object->m_parent ? object->getRelativeTransformation()
                                                            : object->getAbsoluteTransformation());
        connection.getGameEvents().addEvent(event);
    }
}

// A null current vehicle can also count as different here, so sendVehicleStatus tests for null
// before it asks.
bool inOtherVehicle(VHPlayer* player)
{
    return player->getVehicle() != player->getDefaultVehicle();
}

} // namespace

// True even when the connection or the setup is missing; nothing is queued then.
bool JoinSender::sendMapList(int connectionId)
{
    IClientConnection* connection = m_server.getClient(connectionId);
    if (connection == nullptr || gameSetup == nullptr)
        return true;
    for (const MapListEntry& entry : gameSetup->getMapListEntries())
        connection->getGameEvents().addEvent(
            MapEvent(true, entry.level, static_cast<GamePlayModeValue>(entry.gamePlayMode), entry.mod));
    return true;
}

// False only for an unknown connection. World objects are queued before the players, because the
// vehicle events that follow refer to objects by network id.
bool JoinSender::sendDatabase(int connectionId)
{
    IClientConnection* joining = m_server.getClient(connectionId);
    if (joining == nullptr)
        return false;
    IGameEventQueue& events = joining->getGameEvents();
    queueWorldObjects(*joining);
    for (VHPlayer* player : vhPlayers()) {
        // A player has the same id as its connection, which is how the joining client's own player
        // is recognised. The flag given to createPlayer is false on that client's own queue and
        // true on the queues of the others.
        if (player->getId() == connectionId) {
            events.createPlayer(player, false);
            for (auto& [id, other] : m_server.getClients())
                if (other.get() != joining && other->getInGame())
                    other->getGameEvents().createPlayer(player, true);
            // This broadcast is limited to connections in the game, a mark the joining one gets
            // only at the end of this method.
            if (inOtherVehicle(player))
                sendVehicleStatus(player, -1);
            continue;
        }
        // Players still joining are told to this client when their own database goes.
        const IClientConnection* own = m_server.getClient(player->getId());
        // A remote player whose connection is not found is still sent; only a known connection
        // that is not in the game yet holds its player back.
        if (player->getIsRemote() && own && !own->getInGame())
            continue;
        const auto id = static_cast<std::uint8_t>(player->getId());
        events.createPlayer(player, true);
        events.addEvent(ScoreMsgEvent(ScoreMsgEvent::c_spawned, id));
        events.setTeam(id, static_cast<std::uint8_t>(player->getTeam()));
        if (inOtherVehicle(player))
            sendVehicleStatus(player, connectionId);
    }
    // Queued after the objects and players it closes off, with the network ids of the two
    // managers.
    events.addEvent(
        DataBaseCompleteEvent(networkableIdOf(m_server.getServices().spawnPointManager),
                               networkableIdOf(m_server.getServices().scoreManager)));
    m_server.getGhostScoping().addStaticGhosts(joining);
    const GameStatus status = m_server.getGameStatus();
    // Goes to every connection, with no in-game limit, so it also reaches the joining client,
    // which is not marked yet.
    m_server.sendGameEventToAll([status](IGameEventQueue& all) { all.gameStatus(status); }, false);
    // Marked only once the whole database is queued; an earlier mark would let in-game broadcasts,
    // such as the vehicle status above, slip in between its events.
    joining->setInGame(true);
    joining->setGhosting(true);
    return true;
}

// True also covers the cases with nothing to tell: no vehicle, a player in its default vehicle, or
// a vehicle without a network part. False means that the one connection asked for does not exist.
bool JoinSender::sendVehicleStatus(VHPlayer* player, int connectionId)
{
    IObject* vehicle = player ? player->getVehicle() : nullptr;
    if (vehicle == nullptr || !inOtherVehicle(player) || vehicle->m_networkable == nullptr)
        return true;
    const SetVehicleEvent event(static_cast<std::uint8_t>(player->getId()), vehicle->m_networkable->getNetworkableId());
    if (connectionId == -1) {
        m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
        return true;
    }
    IClientConnection* connection = m_server.getClient(connectionId);
    if (connection == nullptr)
        return false;
    connection->getGameEvents().addEvent(event);
    return true;
}

// The event carries the world time at the moment of the call. For a single connection the result
// is false when it is missing or when its queue does not take the event.
bool JoinSender::sendSimulationMsg(int connectionId, bool active)
{
    const SimulationEvent event(active, static_cast<float>(m_server.getSimulation().getWorldTime()));
    if (connectionId == -1) {
        m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, false);
        return true;
    }
    IClientConnection* connection = m_server.getClient(connectionId);
    return connection && connection->getGameEvents().addEvent(event);
}

void JoinSender::authentificationOk(int, int connectionId)
{
    IClientConnection* connection = m_server.getClient(connectionId);
    if (connection == nullptr)
        return;
    IGameEventQueue& events = connection->getGameEvents();
    SetLevelEvent level;
    StreamableEvent::copyText(level.levelPath, sizeof level.levelPath, m_server.getGameLevelPath());
    StreamableEvent::copyText(level.startup, sizeof level.startup, m_server.getGameStartup());
    level.timeAllowedOutsideWorld = m_server.getTimeAllowedOutSideWorld();
    // Settings are wider than their wire fields, so they are clamped rather than cast; a plain
    // cast of 300 to 8 bits would arrive as 44.
    level.nameTagDistance = clampedField<std::uint8_t>(m_server.getMaxNameTagDistance());
    level.nameTagDistanceScope = clampedField<std::uint16_t>(m_server.getMaxNameTagDistanceScope());
    level.configChecked = m_server.getConFilesCheck();
    level.team1Tickets = clampedField<std::uint16_t>(m_server.getNumberOfTickets(1));
    level.team2Tickets = clampedField<std::uint16_t>(m_server.getNumberOfTickets(2));
    level.minPlayers = clampedField<std::uint8_t>(m_server.getMinNrOfPlayers());
    const GamePlayMode mode = m_server.getGamePlayMode();
    level.gamePlayMode = static_cast<std::uint32_t>(mode);
    level.timeLimit = m_server.getTimeLimit();
    events.addEvent(level);
    SessionIdEvent session;
    // The connection id makes the session text differ per client: session "abc" and connection 7
    // give "abc_ClientID_7".
    StreamableEvent::copyText(session.sessionId, sizeof session.sessionId,
                              m_server.getUniqueSessionString() + "_ClientID_" + std::to_string(connectionId));
    events.addEvent(session);

    sendMapList(connectionId);
    sendDatabase(connectionId);
    // The count is 0 without a setup, which keeps the loop from reaching through a null gameSetup.
    // Each line is cut to one less than the text field, leaving room for a terminating zero.
    const int lines = gameSetup ? gameSetup->getServerWelcomeMessageCount() : 0;
    for (int line = 0; line < lines; ++line)
        events.addEvent(WelcomeMsgEvent(line, sarn::cutOnCharacter(gameSetup->getServerWelcomeMessage(line),
                                                              sizeof(WelcomeMsgEvent::text) - 1)));
    // One field of the rules event carries a different value by mode: the ticket ratio for modes 2
    // and 4, the attacker ticket modifier for 5, and the score limit for the rest.
    float modeValue = static_cast<float>(m_server.getScoreRules().getScoreLimit());
    if (mode == 2 || mode == 4)
        modeValue = m_server.getRules().getTicketRules().getTicketRatio();
    else if (mode == 5)
        modeValue = m_server.getRules().getTicketRules().getAttackerTicketsMod();
    GameRulesEvent rules = m_server.makeRulesEvent();
    rules.modeValue = modeValue;
    // The setup's value wins over the server's own when there is a setup.
    rules.crossHairCenterPoint = gameSetup ? gameSetup->getServerCrossHairCenterPoint() : m_server.getCrossHairCenterPoint();
    events.addEvent(rules);
}

} // namespace kelv::vh
