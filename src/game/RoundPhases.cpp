// The round logic of a tick: pre-game with its countdown and bots, playing
// with spawning, ticket bleed, out-of-area damage and the victory check, and
// end game with the statistics, a pause and the next round or map.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/random.h>

#include "world/IAIMain.h"
#include "game/ai/IAISettings.h"
#include "game/ai/IBotManager.h"
#include "game/ai/IBotPlacementManager.h"
#include "world/ITerrain.h"
#include "game/GameServer.h"
#include "game/GameServerRoundParts.h"
#include "game/RoundPhases.h"
#include "game/IEventLogger.h"
#include "game/ISetup.h"
#include "game/VHPlayer.h"
#include "gameobjects/IControlPoint.h"
#include "world/IObjectSpawner.h"
#include "gameobjects/IObjectiveManager.h"
#include "game/IHostMatchmaking.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "world/IArmor.h"
#include "rules/IVHSpawnPointManager.h"
#include "world/IObjectManager.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

using namespace rounds;

namespace {

constexpr int c_restartReason = 25;
// Tickets given to the defender when an objective mode round enters pre-game, in place of its
// normal starting tickets.
constexpr int c_defenderTickets = 100;
// Ticks skipped between two spawn passes: the delay goes 2, 1, 0 and the pass runs on the next
// tick, so on every third one.
constexpr int c_spawnPassPause = 2;

// The armour of the object or of its nearest ancestor that has one.
rules::IArmor* armorOf(sarn::world::IObject* object)
{
    for (sarn::world::IObject* o = object; o; o = o->m_parent)
        if (auto* armor = static_cast<rules::IArmor*>(o->queryComponent(rules::IID_IArmor, rules::IID_IArmor)))
            return armor;
    return nullptr;
}

// An object without armour on itself or an ancestor counts as not destroyed, and so does null.
bool armorDestroyed(sarn::world::IObject* object)
{
    rules::IArmor* armor = armorOf(object);
    return armor && armor->isDestroyed();
}

// The area team 1 or 2 holds fully through its control points.
float heldArea(sarn::world::IObjectManager* objects, int team)
{
    float area = 0.0f;
    if (objects == nullptr)
        return area;
    for (sarn::world::IObject* object : objects->getControlPointVector()) {
        auto* point = object ? static_cast<gameobjects::IControlPoint*>(
                                   object->queryInterface(gameobjects::IID_IControlPoint))
                             : nullptr;
        if (point && point->getTeam() == team)
            area += team == 1 ? point->getAreaValueTeam1() : point->getAreaValueTeam2();
    }
    return area;
}

// Without a spawn point manager the answer is 0, which bleedTickets takes as a team that holds no
// group.
int spawnGroupsOf(int team)
{
    rules::IVHSpawnPointManager* spawns = rules::getVHSpawnPointManager();
    return spawns ? spawns->getGroupsForTeam(team) : 0;
}

bool canGetSpawnGroup(int team)
{
    rules::IVHSpawnPointManager* spawns = rules::getVHSpawnPointManager();
    return spawns && spawns->canTeamGetAnySpawnGroup(team);
}

bool hasAlivePlayer(int team)
{
    for (VHPlayer* player : vhPlayers())
        if (player->m_isAlive && player->getTeam() == team)
            return true;
    return false;
}

// A missing manager or root objective gives 0, which leaves the other team's shown tickets
// unreduced in playing.
float rootCompletion(int team)
{
    gameobjects::IObjective* root =
        gameobjects::objectiveManager ? gameobjects::objectiveManager->getRootObjective(team) : nullptr;
    return root ? root->getCompletion() : 0.0f;
}

// Ten entries an event, in template-id order; none for an empty table.
template <class Event>
void sendCounts(GameServer& server, std::uint8_t playerId, const TemplateCounts& counts)
{
    // The iterator is shared by both loops, so each event continues where the last one stopped.
    // With 13 counts the first event carries ten entries and lastIndex 9, the second three entries
    // and lastIndex 2.
    auto it = counts.begin();
    while (it != counts.end()) {
        Event event;
        event.playerId = playerId;
        int used = 0;
        for (; it != counts.end() && used < PlayerStatsEvent::c_entries; ++it, ++used)
            event.entries[used] = {it->first, it->second};
        event.lastIndex = static_cast<std::uint8_t>(used - 1);
        server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
    }
}

// Four digits from the system's random source; a byte of 250 or more is drawn
// again so every digit is as likely.
std::string reconnectPassword()
{
    std::string digits;
    // One draw of 8 bytes normally gives all four digits; the cap of 16 attempts keeps a failing
    // random source from holding up the tick for ever.
    for (int attempt = 0; digits.size() < 4 && attempt < 16; ++attempt) {
        unsigned char bytes[8];
        if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes))
            continue;
        // The values 0 to 249 hold each last digit exactly 25 times, so b % 10 is even; a byte of
        // 137 gives '7'.
        for (unsigned char b : bytes)
            if (digits.size() < 4 && b < 250)
                digits += static_cast<char>('0' + b % 10);
    }
    digits.resize(4, '0');
    return digits;
}

std::string nextLevel()
{
    return mapChange ? mapChange->nextLevelInMaplist(true) : std::string();
}

} // namespace

bool RoundPhases::lastRound() const
{
    // A count of -1 is below 1 but never makes a round the last, so it has to be excluded by name;
    // 1 and 0 both do.
    const std::int32_t left = m_server.getNrOfRounds();
    return left <= 1 && left != -1;
}

// In game mode test this is the world time after which playing empties the tickets of a team with
// nobody alive and spawnPass stops bringing back players who have died.
double RoundPhases::waveCycle() const
{
    return m_server.getSpawnRules().getSpawnWaveTime() + m_server.getSpawnRules().getTimeToNextWave();
}

TicketRules& RoundPhases::tickets() const
{
    return m_server.getRules().getTicketRules();
}

void RoundPhases::update(float dt)
{
    // This check runs until enough connected humans have been counted once; the flag then keeps
    // later joins and leaves from restarting the round.
    if (!m_server.getMinNrOfPlayersUsed()) {
        int humans = 0;
        for (VHPlayer* player : vhPlayers())
            if (!player->getIsAIPlayer() && player->getIsConnected())
                ++humans;
        if (static_cast<unsigned>(humans) >= static_cast<unsigned>(m_server.getMinNrOfPlayers())) {
            m_server.setMinNrOfPlayersUsed(true);
            // A full round begins once enough have come.
            if (m_server.getGameStatus() != GameStatus::PreGame) {
                // The tick ends here, so neither a phase nor the kicks below run on the tick that
                // restarts the map.
                restartMap();
                return;
            }
        }
    }
    switch (m_server.getGameStatus()) {
    case GameStatus::PreGame:
        preGame(dt);
        break;
    case GameStatus::Playing:
        playing(dt);
        break;
    // Restart is handled like EndGame, so the countdown there goes on in either status.
    case GameStatus::EndGame:
    case GameStatus::Restart:
        endGame(dt);
        break;
    default:
        break;
    }
    m_server.getAdmin().kickPlayers();
}

// Arms the one-time steps of the three phases again and refills the end game countdown. Without it
// the next round would skip firstPreGame, firstPlaying and firstEndGame.
void RoundPhases::reset()
{
    m_restartMapCountdown = m_timeBeforeRestartMap;
    m_firstPreGame = m_firstPlaying = m_firstEndGame = true;
    m_restartRequested = false;
}

// Adds bots until the server is full or the AI's limit is reached. With placement set, a bot is
// first asked of the placement manager; if that fails or is absent, an unspawned AI player is
// created and activated here.
void RoundPhases::fillWithBots(bool placement)
{
    if (!m_server.getIsAiLevel() || !m_server.getAutoSpawnBots())
        return;
    // Each pass adds a player or ends the fill, so the loop is bounded.
    for (int passes = 0; m_server.getNrOfPlayers() < m_server.getMaxNrOfPlayers() && passes <= GameServer::c_highestLocalId; ++passes) {
        // Read anew on each pass, because the number of active bots changes as the loop adds them.
        ai::IAISettings* settings = m_server.getServices().aiSettings;
        ai::IBotManager* bots = m_server.getServices().botManager;
        // A bot taken out for a human stays in the AI's table until it is
        // brought back, so only those in play count against the limit.
        if (settings == nullptr || bots == nullptr || bots->getNumberOfActiveBots() >= settings->getMaxNBots())
            return;
        if (sarn::world::playerManager == nullptr)
            return;
        const int team = sarn::world::playerManager->getTeamToAddPlayer(m_server.getTeamRatio(1), m_server.getTeamRatio(2));
        const std::string name = m_server.getRandomNameForTeam(static_cast<sarn::u32>(team));
        if (placement && m_server.getServices().botPlacement && m_server.getServices().botPlacement->spawnBot(team))
            continue;
        // The player count is the only sign of success used here: if it has not grown, no player
        // was created and further passes would only repeat the failure.
        const int before = m_server.getNrOfPlayers();
        m_server.createUnspawnedAIPlayer(name, team);
        if (m_server.getNrOfPlayers() == before)
            return;
        // The name was free, so it finds the new bot.
        sarn::world::IPlayer* bot = sarn::world::playerManager->getPlayerFromName(name);
        if (ai::IAIMain* aiMain = m_server.getServices().ai; aiMain && bot)
            aiMain->activateBot(bot, team, name);
    }
}

// Sets up a round once, on its first pre-game tick: opens the log's round, updates the object
// spawners and deals out the tickets.
void RoundPhases::firstPreGame()
{
    if (IEventLogger* log = eventLog())
        log->beginRound();
    // A time step of zero gives each spawner one update before the countdown begins, without
    // moving its time on.
    if (m_server.getServices().objectManager)
        for (const auto& [id, object] : m_server.getServices().objectManager->getObjectSpawnerMap())
            if (auto* spawner = object ? static_cast<gameobjects::IObjectSpawner*>(
                                             object->queryInterface(gameobjects::IID_IObjectSpawner))
                                       : nullptr)
                spawner->handleFrameUpdate(0.0f);
    setTickets(2, tickets().startingTickets(2));
    setTickets(1, tickets().startingTickets(1));
    // The defender's fixed tickets must be set after the starting tickets, which would overwrite
    // them, and before the normal counts are kept, since playing restores those on its first tick.
    if (m_server.getGamePlayMode() == GPM_OBJECTIVEMODE) {
        if (gameobjects::objectiveManager)
            setTickets(gameobjects::objectiveManager->getDefender(), c_defenderTickets);
        tickets().keepNormalTicketCounts();
    }
}

void RoundPhases::preGame(float dt)
{
    if (m_firstPreGame) {
        firstPreGame();
        m_firstPreGame = false;
    }
    // The status changes for the next tick; the rest of this one still fills with bots and sets
    // the spawn times.
    if (m_server.countDownToStart(dt) == 0.0f)
        m_server.setGameStatus(GameStatus::Playing);
    fillWithBots(true);
    // Clients show the time to the start.
    for (VHPlayer* player : vhPlayers())
        player->m_timeToSpawn = m_server.getDelayBeforeStartingGame();
}

// Logs the opening tickets. In game mode test it also fills up with bots and spawns everyone who
// has a spawn group at once, without waiting for their spawn time or for the one-at-a-time
// spawnPass.
void RoundPhases::firstPlaying()
{
    m_server.logEvent("roundInit", nullptr, [](IEventLogger& log) {
        log.addEventParam("tickets_team1", ticketsOf(1));
        log.addEventParam("tickets_team2", ticketsOf(2));
    });
    if (!m_server.getGameModeTest())
        return;
    fillWithBots(false);
    if (m_server.getSpawnPlayers())
        for (VHPlayer* player : vhPlayers())
            if (player->m_spawnGroup != 0 && !player->m_isAlive)
                m_server.spawnPlayer(player);
}

// One tick of play, in an order that matters: clock, spawning, damage, tickets, and the victory
// check last, so that it judges the tickets as this tick leaves them.
void RoundPhases::playing(float dt)
{
    if (m_firstPlaying) {
        firstPlaying();
        m_firstPlaying = false;
    }
    // Comes first, so the wave cycle and time limit checks below use this tick's world time.
    m_server.getSimulation().advanceWorldClock();
    if (sarn::world::playerManager)
        if (VHPlayer* local = getVHPlayer(sarn::world::playerManager->getLocalHumanPlayer()))
            local->update(dt);
    fillWithBots(false);
    // Clamped at zero: 0.03 s left with a step of 0.05 s becomes 0, and spawnPass takes the player
    // from then on.
    for (VHPlayer* player : vhPlayers())
        if (!player->m_isAlive)
            player->m_timeToSpawn = std::max(player->m_timeToSpawn - dt, 0.0f);
    if (m_server.getSpawnPlayers()) {
        if (m_spawnPassDelay != 0) {
            --m_spawnPassDelay;
        } else {
            spawnPass();
            m_spawnPassDelay = c_spawnPassPause;
        }
    }
    if (m_server.getSpawnRules().getSpawnWaves())
        m_server.getSpawnRules().updateSpawnWaves(dt);
    // Queued damage is dealt before the vehicles are looked at, so players in a vehicle it
    // destroys die on the same tick.
    m_server.dealQueuedDamage();
    killPlayersOfDestroyedVehicles();
    damagePlayersOutsideArea(dt);
    // Brings back the counts without the objective reduction made at the end of the last tick.
    // Otherwise the factor would be applied again and again: 100 tickets at half completion would
    // show 50, then 25.
    if (m_server.getGamePlayMode() == GPM_OBJECTIVEMODE)
        tickets().restoreNormalTicketCounts();
    // Once the first wave cycle has passed, a team with nobody alive loses all its tickets; in the
    // ticket modes checkVictory then ends the round on this same tick.
    if (m_server.getGameModeTest() && m_server.getSimulation().getWorldTime() > waveCycle())
        for (int team : {1, 2})
            if (!hasAlivePlayer(team))
                setTickets(team, 0);
    if (m_server.getGamePlayMode() == GPM_CQ || m_server.getGamePlayMode() == GPM_COOP || m_server.getGamePlayMode() == GPM_OBJECTIVEMODE)
        bleedTickets(dt);
    if (m_server.getGamePlayMode() == GPM_OBJECTIVEMODE) {
        // The bled counts are kept before the reduced ones are set. With 80 normal tickets and the
        // other side at 0.25 completion, 80 * 0.75 = 60 are shown, while 80 stays the base for the
        // next tick.
        tickets().keepNormalTicketCounts();
        // The shown tickets fall with the other side's progress.
        setTickets(1, truncated(tickets().getNormalTicketCount(1) * (1.0 - rootCompletion(2))));
        setTickets(2, truncated(tickets().getNormalTicketCount(2) * (1.0 - rootCompletion(1))));
    }
    checkVictory();
}

// Walks the players in order and spawns the first one who is waiting, has a spawn group and has
// served the spawn time. Late in game mode test, those who have already died stay out.
void RoundPhases::spawnPass()
{
    const bool lateInTest = m_server.getGameModeTest() && m_server.getSimulation().getWorldTime() > waveCycle();
    for (VHPlayer* player : vhPlayers()) {
        // Worked out before the spawn, so that the test after it can tell a player who has just
        // spawned from one who was alive all along. A spawn that fails leaves the pass open for
        // the next player.
        const bool qualifies = player->m_spawnGroup != 0 && !player->m_isAlive && player->m_timeToSpawn <= 0.0f &&
                               !(lateInTest && player->getDeaths() > 0);
        if (qualifies)
            m_server.spawnPlayer(player);
        // At most one spawns a pass.
        if (player->m_isAlive && qualifies)
            return;
    }
}

void RoundPhases::killPlayersOfDestroyedVehicles()
{
    for (VHPlayer* player : vhPlayers()) {
        if (player->m_isAlive && armorDestroyed(player->getVehicle()))
            m_server.killPlayer(player, false);
        // Alive is tested again because the check above may have just killed the player; a second
        // kill would follow otherwise.
        if (player->m_isAlive && armorDestroyed(player->getDefaultVehicle()))
            m_server.killPlayer(player, false);
    }
}

// Counts how long each living player in a vehicle stays outside the permitted rectangle or on the
// damaging material, and deals damage once the allowed time is used up.
void RoundPhases::damagePlayersOutsideArea(float dt)
{
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
    if (m_server.getUseActiveCombatArea()) {
        // The area is given as a corner and a size, so x 100 with width 400 reaches to 500.
        // Without an active area the rectangle runs from 0 to the terrain's size.
        const auto& [x, z, width, depth] = m_server.getActiveCombatArea();
        minX = x, minZ = z, maxX = x + width, maxZ = z + depth;
    } else if (m_server.getServices().terrain) {
        maxX = m_server.getServices().terrain->getSizeX();
        maxZ = m_server.getServices().terrain->getSizeZ();
    }
    // Without an area or a terrain that knows its extent nobody is outside.
    if (!m_server.getUseActiveCombatArea() && !(maxX > 0.0f && maxZ > 0.0f))
        return;
    for (VHPlayer* player : vhPlayers()) {
        sarn::world::IObject* vehicle = player->getVehicle();
        if (!player->m_isAlive || vehicle == nullptr)
            continue;
        const sarn::Pos3& at = vehicle->getAbsolutePosition();
        const int material = m_server.getServices().terrain ? m_server.getServices().terrain->getMaterial(at.x, at.z) : -1;
        // The borders count as inside. The damaging material counts as outside even in the middle
        // of the area.
        const bool inside = minX <= at.x && at.x <= maxX && minZ <= at.z && at.z <= maxZ &&
                            material != static_cast<int>(m_server.getMaterialToGiveDamage());
        if (inside) {
            player->m_outsideCombatAreaTime = 0.0f;
            continue;
        }
        // With 10 s allowed, 9.9 s counted and a step of 0.2 s, the sum of 10.1 exceeds the limit
        // and damage starts on this tick.
        const float outside = player->m_outsideCombatAreaTime + dt;
        const auto allowed = static_cast<float>(m_server.getTimeAllowedOutSideWorld());
        if (!(outside > allowed)) {
            player->m_outsideCombatAreaTime = outside;
            continue;
        }
        sarn::world::IObject* target = vehicle == player->getDefaultVehicle() ? player->getDefaultVehicle() : vehicle;
        // Scaled by the step, so the setting is damage per second: 5 at a step of 0.1 s takes 0.5.
        m_server.giveDamage(target, dt * m_server.getDamageForBeingOutSideWorld(), -1, -1, -1, sarn::Pos3{0.0f, 0.0f, 0.0f}, -1, false,
                   true);
        // Held at the limit rather than growing, so the next tick outside goes over it again,
        // while coming back inside sets it to zero.
        player->m_outsideCombatAreaTime = allowed;
    }
}

void RoundPhases::bleedTickets(float dt)
{
    // Both teams' groups are read before any bleeding, because the case where both hold groups is
    // part of each team's calculation.
    const int groups[2] = {spawnGroupsOf(1), spawnGroupsOf(2)};
    const bool bothHaveGroups = groups[0] != 0 && groups[1] != 0;
    for (int team : {2, 1}) {
        const auto at = static_cast<std::size_t>(team - 1);
        const bool noGroup = groups[at] == 0;
        // Holding no group is not enough here: the team must also be unable to get one, which is
        // asked only when it has none.
        const bool noSpawn = noGroup && !canGetSpawnGroup(team);
        const bool noAlive = bothHaveGroups || !hasAlivePlayer(team);
        // A team bleeds by the area its opponent holds; 3 - team turns 1 into 2 and 2 into 1.
        tickets().bleed(team, dt, noGroup, noAlive || noSpawn, heldArea(m_server.getServices().objectManager, 3 - team));
    }
}

// Finds a winner from tickets or the time limit, grades the victory and starts the end game. Here
// winner is -1 while the round goes on, 0 for a draw and otherwise the team.
void RoundPhases::checkVictory()
{
    const bool ticketModes = m_server.getGamePlayMode() == GPM_CQ || m_server.getGamePlayMode() == GPM_COOP;
    int winner = -1;
    // Without a score manager no team holds tickets to run out of.
    if (ticketModes && m_server.getServices().scoreManager) {
        const bool out1 = ticketsOf(1) <= 0, out2 = ticketsOf(2) <= 0;
        // With 0 tickets against 12 team 2 wins; when both are out on the same tick it is a draw.
        winner = out1 && out2 ? 0 : out1 ? 2 : out2 ? 1 : -1;
    }
    const bool fractionModes = ticketModes || m_server.getGamePlayMode() == GPM_OBJECTIVEMODE;
    const std::uint32_t timeLimit = m_server.getTimeLimit();
    // Runs after the ticket check and replaces its result once the time is up. A limit of 0 means
    // no limit.
    if (timeLimit != 0 && m_server.getSimulation().getWorldTime() > timeLimit) {
        if (const int assault = m_server.getAssultTeam(); fractionModes && (assault == 1 || assault == 2)) {
            // An assault team that has not won in time loses, whatever tickets remain.
            winner = 3 - assault;
        } else if (fractionModes) {
            // Fractions rather than counts are compared, so that teams with different starting
            // tickets are measured alike.
            const float f1 = tickets().ticketFraction(1), f2 = tickets().ticketFraction(2);
            winner = f1 > f2 ? 1 : f2 > f1 ? 2 : 0;
        } else {
            const int s1 = scoreOf(1), s2 = scoreOf(2);
            winner = s1 > s2 ? 1 : s2 > s1 ? 2 : 0;
        }
    }
    if (winner < 0)
        return;
    sarn::world::IScoreManager* score = m_server.getServices().scoreManager;
    if (score)
        score->setWinner(static_cast<std::uint8_t>(winner));
    std::uint8_t type = 0;
    if (winner != 0 && fractionModes) {
        const float won = tickets().ticketFraction(winner), lost = tickets().ticketFraction(3 - winner);
        // After a time-out the winner can have the smaller fraction, as a defender may; the margin
        // is then 0 instead of negative.
        const float margin = won > lost ? won - lost : 0.0f;
        type = 1;
        // With thresholds of 0.2 and 0.5, fractions of 0.6 and 0.25 give a margin of 0.35 and type
        // 2; a margin of 0.5 or more gives 3. A draw keeps type 0.
        if (m_server.getMinorVictory() <= margin)
            type = m_server.getMajorVictory() <= margin ? 3 : 2;
    } else if (winner != 0) {
        type = 1;
    }
    if (score)
        score->setVictoryType(type);
    // The round's statistics that the end writes carry the result.
    m_server.setGameStatus(GameStatus::EndGame);
}

void RoundPhases::firstEndGame()
{
    sendPlayerStats();
    clearWorld();
    // endGame tests the same two conditions to choose between a new round and changeMap, so the
    // two places must stay in step.
    if (lastRound() || m_restartRequested)
        prepareMapChange();
    m_server.sendGameEventToAll([](IGameEventQueue& events) { events.gameStatus(GameStatus::EndGame); }, false);
    giveMedal();
}

void RoundPhases::prepareMapChange()
{
    // The password is stored before the notice is built, as the notice reads it back. The slots
    // are the clients connected at this moment, and changeMap passes both values to the restarted
    // program.
    m_server.setReconnectPassword(reconnectPassword());
    m_server.setNumReconnectSlots(static_cast<int>(m_server.getClients().size()));
    const GameStatusEvent notice(GameStatus::Restart, m_server.getReconnectPassword(), nextLevel());
    m_server.sendGameEventToAll([&notice](IGameEventQueue& events) { events.addEvent(notice); }, false);
    if (m_server.getServices().listing)
        for (const auto& [id, connection] : m_server.getClients())
            m_server.getServices().listing->disconnectUser(id);
}

// Does the closing steps once, waits out the countdown, then starts another round here or changes
// the map.
void RoundPhases::endGame(float dt)
{
    if (m_firstEndGame) {
        firstEndGame();
        m_firstEndGame = false;
    }
    // The tick that takes the countdown below zero still returns: 0.05 s left with a step of 0.1 s
    // gives -0.05, and the next tick acts.
    if (m_restartMapCountdown >= 0.0f) {
        m_restartMapCountdown -= dt;
        return;
    }
    if (!lastRound() && !m_restartRequested) {
        restartMap();
        // Counted after lastRound has been asked, so the round that just ended is still among
        // those left when the choice is made.
        m_server.countRoundPlayed();
        return;
    }
    changeMap();
}

// Saves the settings, tells the clients, closes their connections and restarts the program with
// arguments that let them back in. The notice has to go out while the connections are still open.
void RoundPhases::changeMap()
{
    if (setupInterface)
        setupInterface->saveServerSettings(setupInterface->getServerSettings());
    // A password shorter than four digits is padded with zeros by the notice.
    const GameStatusEvent notice(GameStatus::Restart, m_server.getReconnectPassword(), nextLevel());
    m_server.sendGameEventToAll([&notice](IGameEventQueue& events) { events.addEvent(notice); }, false);
    if (m_server.getNetServer())
        while (!m_server.getClients().empty())
            m_server.getPackets().closeClientConnection(m_server.getClients().begin()->first, c_restartReason, "");
    char slots[32];
    std::snprintf(slots, sizeof slots, " +reconnectSlots %d", m_server.getNumReconnectSlots());
    std::string arguments = "+reconnectPassword " + m_server.getReconnectPassword() + slots;
    // Put in front of the reconnect arguments when the host flag is not set.
    if (mapChange && !mapChange->getHostFlag())
        arguments = "+hostServer 1 " + arguments;
    if (mapChange)
        mapChange->restartVh6620exe(arguments, "");
    // Back here the program could not start again: the server goes on with
    // a new round on this map rather than waiting in the end game for ever.
    restartMap();
}

// Sends each player's three count tables for the round as separate kinds of event; an empty table
// sends nothing.
void RoundPhases::sendPlayerStats()
{
    for (VHPlayer* player : vhPlayers()) {
        const auto id = static_cast<std::uint8_t>(player->getId());
        const TemplateStats& stats = player->getRoundTemplateStats();
        sendCounts<StatsKillsEvent>(m_server, id, stats.vehiclesDestroyed);
        sendCounts<StatsShotsEvent>(m_server, id, stats.bulletsFired);
        sendCounts<StatsHitsEvent>(m_server, id, stats.bulletsGivingDamage);
    }
}

} // namespace kelv::vh
