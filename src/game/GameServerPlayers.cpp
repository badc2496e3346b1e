/*
 * Creates, renames, moves between teams and removes players, both humans and bots. A local player
 * starts in the createPlayer that takes a view, which picks an id and leaves the name, team,
 * network id and camera to the createPlayer that takes an id. Two counts, of humans and of all
 * players, rise at the end of that creation and fall in destroyPlayer, and the limit checks and
 * botsGiveWay depend on them. destroyPlayer leaves the camera alone, so callers such as
 * removePlayerNow destroy it first, while the player still exists.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/ai/IAILODManager.h"
#include "world/IAIMain.h"
#include "game/ai/IBotManager.h"
#include "base/Debug.h"
#include "game/GameServer.h"
#include "game/IEventLogger.h"
#include "game/VHPlayer.h"
#include "net/NetServer.h"
#include "net/NetworkManager.h"
#include "game/ISetup.h"
#include "world/ScriptNames.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

using sarn::world::playerManager;

const char* const c_freeCameraTemplate = "MultiPlayerFreeCamera";

std::string withNumber(const std::string& name, int n)
{
    // Room for any int: the longest suffix, "_-2147483648", takes 12 characters and the closing
    // zero.
    char suffix[16];
    std::snprintf(suffix, sizeof(suffix), "_%d", n);
    return name + suffix;
}

// Compares the cleaned form, so two names that differ only in what cleaning strips count as the
// same. The player manager must exist.
bool nameTaken(const std::string& name)
{
    return playerManager->getPlayerFromName(sarn::world::cleanName(name)) != nullptr;
}

} // namespace

// Null when the id is already in use; a negative id skips that test. The caller must have checked
// the player manager.
VHPlayer* GameServer::createNamedPlayer(const std::string& name, int id)
{
    if (id >= 0 && playerManager->getPlayerFromId(id))
        return nullptr;
    // A name in use gets the id as suffix, then the numbers from 0 upward.
    std::string candidate = name;
    // With "Ann" in use and id 7, the first pass tries "Ann_7"; if that is taken too, the next
    // passes try "Ann_0", "Ann_1" and so on until one is free.
    for (int n = -1;; ++n) {
        if (n >= 0)
            candidate = withNumber(name, n);
        else if (n == -1 && nameTaken(name))
            candidate = withNumber(name, id);
        if (!nameTaken(candidate)) {
            sarn::world::IPlayer* made = playerManager->createPlayer(CID_VHPlayer, candidate, id);
            // Refused for a name that is free: the class cannot be made.
            return made ? getVHPlayer(made) : nullptr;
        }
    }
}

VHPlayer* GameServer::createPlayer(const std::string& name, int team, int id, const sarn::Pos3& position,
                                   const sarn::Vec3& rotation, bool isAI)
{
    // Only humans count against the limit here, so a human may join a server filled up by bots.
    // With a limit of 16, ten humans and six bots, an eleventh human gets in, the total becomes
    // 17, and botsGiveWay removes one bot.
    if (m_nrOfHumanPlayers >= m_maxNrOfPlayers || playerManager == nullptr)
        return nullptr;
    // A bot never takes a place beyond the limit; it is a human's to take.
    if (isAI && m_nrOfPlayers >= m_maxNrOfPlayers)
        return nullptr;
    // Looked up first, so that a missing template leaves no player behind.
    sarn::world::IObjectTemplate* cameraTemplate =
        sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(c_freeCameraTemplate)
                                           : nullptr;
    // A client's request reaches this: it refuses the player, not the server.
    if (cameraTemplate == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "MultiPlayerFreeCamera template not found";
        return nullptr;
    }
    // The cut comes before any suffix is added, so a suffixed name can be longer than
    // c_maxNameLength.
    VHPlayer* player = createNamedPlayer(name.substr(0, c_maxNameLength), id);
    if (player == nullptr)
        return nullptr;

    player->m_timeToSpawn = m_rules.getSpawnRules().spawnDelayForNewPlayer();
    // Team 0 asks for a choice; m_forcePlayerToTeam makes the choice even when a team was asked
    // for.
    const int chosen = team == 0 || m_forcePlayerToTeam
                           ? playerManager->getTeamToAddPlayer(m_teamRatio[0], m_teamRatio[1])
                           : team;
    player->setTeam(chosen);
    const std::uint16_t networkId =
        sarn::io::networkManager ? sarn::io::networkManager->addPlayerNetworkable(player) : 0;
    // A human first looks from the place the setup gives for its team, which is why the team is
    // set above. Bots, and servers without a setup, use the caller's position.
    const sarn::Pos3 cameraPosition =
        isAI || gameSetup == nullptr ? position : gameSetup->getBeforeSpawnCameraPosition(player->getTeam());
    // The camera takes the network id after its player's: 40 for the player gives 41 for the
    // camera. Without a network manager the player's id is 0 and the camera asks for 1.
    sarn::world::IObject* camera = createObjectOnAllClients(cameraTemplate, cameraPosition, rotation, true,
                                                            static_cast<std::uint16_t>(networkId + 1));
    if (camera == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "Failed to create default entryPointObject";
        // Neither count has been raised yet, so discardPlayer is enough to undo the creation.
        discardPlayer(player);
        return nullptr;
    }
    camera->setName(player->getName() + "_Camera");
    player->setDefaultVehicle(camera);
    player->setDefaultCamera(camera);
    player->setVehicle(camera, -1);
    player->m_spawnGroup = 0;
    player->m_spawnTemplateName = "USSoldier";
    player->m_isAlive = false;
    if (!isAI)
        ++m_nrOfHumanPlayers;
    ++m_nrOfPlayers;
    // Must follow the counting, because botsGiveWay compares m_nrOfPlayers with the limit.
    if (!isAI)
        botsGiveWay();
    return player;
}

void GameServer::botsGiveWay()
{
    sarn::world::IPlayerManager* players = playerManager;
    if (players == nullptr)
        return;
    // Each pass removes a bot or ends, so the loop is bounded.
    while (m_nrOfPlayers > m_maxNrOfPlayers) {
        // One of the fuller team, and of those one that is not alive, so that
        // no soldier dies for it when none need.
        const int emptier = players->getTeamToAddPlayer(m_teamRatio[0], m_teamRatio[1]);
        VHPlayer* chosen = nullptr;
        int chosenRank = 0;
        for (VHPlayer* player : vhPlayers()) {
            if (!player->getIsAIPlayer())
                continue;
            // The lowest rank goes first: 0 is a dead bot of the fuller team, 1 a living one
            // there, 2 a dead bot of the emptier team, 3 a living one there. On equal ranks the
            // first one found stays chosen.
            const int rank = (player->getTeam() == emptier ? 2 : 0) + (player->m_isAlive ? 1 : 0);
            if (chosen == nullptr || rank < chosenRank) {
                chosen = player;
                chosenRank = rank;
            }
        }
        // Only humans are left, so the total may stay above the limit.
        if (chosen == nullptr)
            return;
        // Lowers m_nrOfPlayers through destroyPlayer, which is what ends the loop. The emptier
        // team is worked out anew on the next pass.
        removePlayerNow(chosen, false);
    }
}

void GameServer::removePlayerNow(VHPlayer* player, bool kicked)
{
    // A kicked player dies as the kick says; a bot that makes room for a
    // human leaves without a death: no message, no score, no ticket.
    if (player->m_isAlive) {
        if (kicked)
            killPlayer(player, false);
        else
            m_rules.getKillRules().killPlayer(player, true, false);
    }
    exitVehicle(player, false);
    // The camera is reached through the player, so it has to go before destroyPlayer releases the
    // player.
    destroyObject(player->getDefaultCamera());
    // The AI lets go of a bot's player before it is gone; dead, it can.
    if (ai::IAIMain* aiMain = m_services.ai; aiMain && player->getIsAIPlayer())
        aiMain->deactivateBot(player->getId());
    destroyPlayer(player);
}

// Takes back a player whose creation did not finish. Unlike destroyPlayer it changes no count and
// tells no client, so a caller that has already counted the player must correct that itself.
void GameServer::discardPlayer(VHPlayer* player)
{
    if (sarn::io::networkManager)
        sarn::io::networkManager->removeObject(player->getNetworkableId());
    playerManager->removePlayer(player);
    player->release();
}

// Creates a player on this machine and returns its id, or -1 when it is refused.
int GameServer::createPlayer(const std::string& name, int team, sarn::rend::IRenderView* view,
                             const sarn::Pos3& position, bool isAI)
{
    if (playerManager == nullptr)
        return -1;
    // The highest free id above the clients' ids; none free refuses the player.
    int id = c_highestLocalId;
    // Ids below the player limit are left to the clients. The search runs downward: with the top
    // id and the one below it in use, it takes the top minus two. The floor of 0 keeps a negative
    // limit from letting the search reach negative ids.
    const int lowest = std::max(m_maxNrOfPlayers, 0);
    while (id >= lowest && playerManager->getPlayerFromId(id))
        --id;
    if (id < lowest)
        return -1;
    VHPlayer* player = createPlayer(name, team, id, position, sarn::Vec3{0.0f, 0.0f, 0.0f}, isAI);
    if (player == nullptr)
        return -1;
    if (isAI && m_services.ai == nullptr) {
        sarn::Debug(sarn::c_DTError) << "No active AIMain!";
        // The inner createPlayer has already counted this bot, and discardPlayer does not undo
        // that. The count of humans was not raised for a bot, so it stays.
        --m_nrOfPlayers;
        destroyObject(player->getDefaultCamera());
        discardPlayer(player);
        return -1;
    }
    m_playerInputs[player->getId()] = std::make_unique<PlayerInputQueue>();
    if (isAI) {
        player->setIsRemote(true);
        player->setIsAIPlayer(true);
        player->setIsConnected(true);
    } else {
        player->setIsAIPlayer(false);
        player->setIsRemote(false);
    }
    player->setRenderView(view);
    // Sent once the flags and the view are set, and only to connections already in the game.
    for (auto& [cid, connection] : m_clients)
        if (connection->getInGame())
            connection->getGameEvents().createPlayer(player, true);
    ++m_nrOfLocalPlayersCreated;
    return player->getId();
}

// False for an unknown player and for a name that, once cleaned, is the one already held.
bool GameServer::changePlayerName(std::uint8_t playerId, const std::string& name)
{
    VHPlayer* player = playerManager ? getVHPlayer(playerManager->getPlayerFromId(playerId)) : nullptr;
    // A peer's name reaches every screen and log: what would be stripped on setting goes first.
    const std::string clean = sarn::world::cleanName(name);
    if (player == nullptr || player->getName() == clean)
        return false;
    const std::string old = player->getName();
    say(-1, old + " = " + clean, false, false);
    const std::string wanted = clean.substr(0, c_maxNameLength);
    player->setName(wanted);
    // Whether setName took effect is judged by the name itself: while it is still the old one, the
    // wanted name is tried with _0, _1 and so on.
    for (int n = 0; player->getName() == old; ++n)
        player->setName(withNumber(wanted, n));
    // Read back so that the log gets the name the player ended up with, suffix included.
    const std::string now = player->getName();
    logEvent("changePlayerName", player, [&now](IEventLogger& log) { log.addEventParam("name", now); });
    return true;
}

// Does nothing while m_forcePlayerToTeam is set. With team 0 or auto balance on, the team is
// chosen here and needs the player manager, which the overloads and balanceAfterDeath have tested
// before calling.
void GameServer::setTeam(VHPlayer* player, int team)
{
    if (player == nullptr || m_forcePlayerToTeam)
        return;
    const int before = player->getTeam();
    const int chosen = team == 0 || m_autoBalanceTeam
                           ? playerManager->getTeamToAddPlayer(m_teamRatio[0], m_teamRatio[1])
                           : team;
    player->setTeam(chosen);
    const auto id = static_cast<std::uint8_t>(player->getId());
    const auto teamByte = static_cast<std::uint8_t>(chosen);
    sendGameEventToAll([id, teamByte](IGameEventQueue& events) { events.setTeam(id, teamByte); }, true);
    logEvent("setTeam", player, [team](IEventLogger& log) { log.addEventParam("team", team); });
    // Only a real change kills: a living player who ends up on the same team plays on.
    if (player->m_isAlive && chosen != before)
        killPlayer(player, false);
}

void GameServer::setTeam(int playerId, int team)
{
    if (playerManager)
        if (sarn::world::IPlayer* player = playerManager->getPlayerFromId(playerId))
            setTeam(getVHPlayer(player), team);
}

void GameServer::setTeam(int team)
{
    if (playerManager)
        if (sarn::world::IPlayer* player = playerManager->getLocalHumanPlayer())
            setTeam(getVHPlayer(player), team);
}

// Takes the player out of the votes, the counts, the clients, the network and the managers, and
// releases it last, because each earlier step still uses it. The caller destroys the camera
// beforehand.
bool GameServer::destroyPlayer(VHPlayer* player)
{
    if (player == nullptr)
        return false;
    logEvent("destroyPlayer", player, {});
    const int id = player->getId();
    m_voteRules.cancelVotesAgainst(id);
    std::string address;
    // A ban needs all of these: the setting, enough team kills, a connection, and an address from
    // the net server. The connection must therefore still be open.
    if (m_rules.getScoreRules().getBanPlayerOnTKKick() && m_rules.getScoreRules().reachedTKToKick(player->m_teamKillCount) && getClient(id) &&
        m_netServer &&
        m_netServer->getConnectionIp(id, address))
        banAddress(address);
    // Mirrors the counting in createPlayer, so the AI flag must still be as it was set at
    // creation.
    if (!player->getIsAIPlayer())
        --m_nrOfHumanPlayers;
    --m_nrOfPlayers;
    const auto idByte = static_cast<std::uint8_t>(id);
    for (auto& [cid, connection] : m_clients)
        if (connection->getInGame())
            connection->getGameEvents().destroyPlayer(idByte);
    if (sarn::io::networkManager)
        sarn::io::networkManager->removeObject(player->getNetworkableId());
    if (ai::IAILODManager* lod = m_services.aiLODManager)
        lod->removePlayer(player);
    // No waiting destruction may be left pointing at it.
    m_playersToDestroy.remove(player);
    playerManager->removePlayer(player);
    m_playerInputs.erase(id);
    player->release();
    return true;
}

// True means that a script was run, not that bots were loaded. Mode 2 picks Bots.con, any other
// value Skirmish.con. The path is joined without a separator, so m_gameLevelPath has to end in
// one.
bool GameServer::loadBots(int botMode)
{
    if (m_gameLevelPath.empty() || !getIsAiLevel())
        return false;
    runScript(m_gameLevelPath + (botMode == 2 ? "SinglePlayer/Bots.con" : "SinglePlayer/Skirmish.con"));
    return true;
}

// Deals with a death in two ways: on an AI level a dead bot may be queued for removal, while any
// other player may be moved to another team. The bot manager hears of a bot's death even when the
// game is not running.
void GameServer::balanceAfterDeath(VHPlayer* player, bool running)
{
    sarn::world::IPlayerManager* players = sarn::world::playerManager;
    if (getIsAiLevel() && player->getIsAIPlayer()) {
        if (ai::IBotManager* bots = m_services.botManager)
            bots->setBotIsDead(player->getId());
        if (!running || players == nullptr)
            return;
        const auto queued = static_cast<int>(getPlayersToDestroy().size());
        // Bots already queued are taken off the surplus. With 20 players, a limit of 16 and three
        // queued, 20 > 19 queues this bot; with four queued, 20 > 20 fails and it stays. A bot of
        // the team that needs players stays too.
        if (getNrOfPlayers() > getMaxNrOfPlayers() + queued &&
            player->getTeam() != players->getTeamToAddPlayer(m_teamRatio[0], m_teamRatio[1])) {
            if (ai::IAIMain* aiMain = m_services.ai)
                aiMain->deactivateBot(player->getId());
            addPlayerToDestroy(player);
            player->m_spawnGroup = 0;
        }
        return;
    }
    if (!running || !getAutoBalanceTeam() || players == nullptr)
        return;
    // A difference of one is left alone: 8 against 7 stays, 9 against 7 asks for a new team. If
    // the chosen team is the player's own, setTeam leaves them where they are.
    if (std::abs(players->getNrOfPlayerInTeam(1) - players->getNrOfPlayerInTeam(2)) >= 2)
        setTeam(player, players->getTeamToAddPlayer(m_teamRatio[0], m_teamRatio[1]));
}

// True means that the connection was found; the result says nothing about whether its player
// spawned.
bool GameServer::spawnPlayer(int connectionId)
{
    IClientConnection* connection = getClient(connectionId);
    if (connection == nullptr)
        return false;
    spawnPlayer(connection->getPlayer());
    return true;
}

void GameServer::spawnClientPlayer(int clientId) { spawnPlayer(clientId); }

void GameServer::destroyAllPlayers()
{
    if (sarn::world::playerManager == nullptr)
        return;
    for (VHPlayer* player : vhPlayers())
        destroyPlayer(player);
}

std::string GameServer::getPlayerIPAndPort(int playerId) const
{
    VHPlayer* player = getVHPlayer(getPlayer(playerId));
    if (player == nullptr)
        return {};
    if (player->getIsAIPlayer())
        return "bot";
    std::string address;
    if (player->getIsRemote() && m_netServer && m_netServer->getConnectionIp(playerId, address))
        return address;
    return "localhost";
}

} // namespace kelv::vh
