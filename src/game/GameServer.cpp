/*
 * Runs a server session from construction to teardown. Construction fills the process-wide hooks
 * that are still empty, init() sets the round's defaults, startServer() creates the network server
 * and loads the level before starting it, and disconnect() takes it down. In between, update()
 * turns inputs and packets into actions, simulates the due ticks, sends the outcome and then
 * clears what the frame used up. The steps share m_netServer and m_clients; m_netServer is null
 * while no network server runs, so the getters here answer with 0 or empty text then.
 */
#include "game/GameServer.h"

#include <cmath>
#include <sys/resource.h>
#include <unistd.h>

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "game/GameVersion.h"
#include "game/IEventLogger.h"
#include "game/ItemPhysics.h"
#include "physics/IContactMaterials.h"
#include "rules/IMaterialManager.h"
#include "game/VHPlayer.h"
#include "net/NetServer.h"
#include "net/NetworkManager.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"
#include "world/IObject.h"
#include "world/ISpawnPointManager.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

// More ticks due than this run as one.
constexpr int c_maxTicksPerFrame = 9;
// The pause between two looks at the process priority; with the limit below, about 2.0 / 0.05 = 40
// looks are made at most.
constexpr double c_priorityPoll = 0.05;
constexpr double c_priorityWait = 2.0;

// Stateless: every game server installs the same one.
ItemPhysics g_itemPhysics;

// Hands a manager's networkable to replication as one that every client has.
void registerManagerNetworkable(sarn::IBase* manager)
{
    // A null manager and one that cannot be replicated are both skipped without a message.
    auto* networkable =
        manager ? static_cast<sarn::io::INetworkable*>(manager->queryInterface(sarn::io::IID_INetworkable)) : nullptr;
    if (networkable == nullptr)
        return;
    // Initialised and given its priority before it is added, so replication never holds a
    // half-prepared entry.
    networkable->init(nullptr);
    networkable->setBasePriority(-1.0f);
    if (sarn::io::networkManager)
        sarn::io::networkManager->addNetworkable(networkable);
}

} // namespace

// m_clock falls back to the system clock and is thus never null here. It is declared before
// m_voteRules, whose initializer dereferences it; keep that order in the class.
GameServer::GameServer(const sarn::io::Services& services)
    : Game(services), m_clock(services.clock ? services.clock : &sarn::io::systemClock()),
      m_simulation(services)
{
    // A hook is taken only while it is empty, so a second server in the process leaves those of
    // the first in place. The destructor compares before it clears for the same reason.
    if (roundRules == nullptr)
        roundRules = this;
    if (rules::armorHost == nullptr)
        rules::armorHost = this;
    if (sarn::physics::shotOwners == nullptr)
        sarn::physics::shotOwners = &m_rules.getShotOwners();
    // Contacts read the rules' material table.
    if (sarn::physics::contactMaterials == nullptr && rules::materialManager != nullptr)
        sarn::physics::contactMaterials = m_contactMaterials = rules::materialManager;
    if (gameobjects::soldierEventLog == nullptr)
        gameobjects::soldierEventLog = &m_rules.getSoldierEventLog();
    if (gameobjects::materialDamage == nullptr)
        gameobjects::materialDamage = &m_rules.getMaterialDamage();
    if (gameobjects::spawnerServer == nullptr)
        gameobjects::spawnerServer = this;
    if (gameobjects::shotSession == nullptr)
        gameobjects::shotSession = &m_rules.getShotRules();
    if (gameobjects::itemPhysics == nullptr)
        gameobjects::itemPhysics = &g_itemPhysics;
    m_aiPort.installInProcess(m_aiPlayers);
}

GameServer::~GameServer()
{
    // Clears a hook only if it still points to this server's own part; one that belongs to another
    // server is left alone.
    if (roundRules == this)
        roundRules = nullptr;
    if (rules::armorHost == this)
        rules::armorHost = nullptr;
    if (sarn::physics::shotOwners == &m_rules.getShotOwners())
        sarn::physics::shotOwners = nullptr;
    // Compares with the pointer remembered at installation, as rules::materialManager may have
    // changed since. It is null when this server did not install the table.
    if (m_contactMaterials != nullptr && sarn::physics::contactMaterials == m_contactMaterials)
        sarn::physics::contactMaterials = nullptr;
    if (gameobjects::soldierEventLog == &m_rules.getSoldierEventLog())
        gameobjects::soldierEventLog = nullptr;
    if (gameobjects::materialDamage == &m_rules.getMaterialDamage())
        gameobjects::materialDamage = nullptr;
    if (gameobjects::spawnerServer == this)
        gameobjects::spawnerServer = nullptr;
    if (gameobjects::shotSession == &m_rules.getShotRules())
        gameobjects::shotSession = nullptr;
    if (gameobjects::itemPhysics == &g_itemPhysics)
        gameobjects::itemPhysics = nullptr;
    m_aiPort.uninstallFromProcess();
    // The players go while the network server and the connections still exist; disconnect() ends
    // the network server only afterwards.
    destroyAllPlayers();
    disconnect(1);
    // The network server is gone: the connections are dropped, not closed.
    m_clients.clear();
}

sarn::u32 GameServer::addRef()
{
    return static_cast<sarn::u32>(++m_refCount);
}

sarn::u32 GameServer::release()
{
    // The count is kept in a local because the member no longer exists after the delete.
    const std::int32_t count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<sarn::u32>(count);
}

sarn::IBase* GameServer::queryInterface(sarn::u32 iid)
{
    // The server has many base classes at different addresses, so a pointer must be cast to
    // exactly the interface asked for before it becomes an IBase. No branch adds a reference.
    if (iid == sarn::IID_IBase || iid == IID_IGame)
        return static_cast<IGame*>(this);
    if (iid == IID_IGameServer)
        return static_cast<IGameServer*>(this);
    // Answered by a member rather than by the server itself, so the pointer is valid only as long
    // as the server lives.
    if (iid == IID_IGameNetworked)
        return static_cast<IGameNetworked*>(&m_ghostScoping);
    if (iid == sarn::io::IID_IGhostListener)
        return static_cast<sarn::io::IGhostListener*>(&m_ghostScoping);
    if (iid == IID_IGameAdmin)
        return static_cast<IGameAdmin*>(&m_admin);
    if (iid == IID_ISessionAdmin)
        return static_cast<ISessionAdmin*>(this);
    // The weapons' pools of replicated projectiles are made here.
    if (iid == gameobjects::IID_IProjectileSpawner)
        return static_cast<gameobjects::IProjectileSpawner*>(this);
    if (iid == gameobjects::IID_IObjectiveGame)
        return static_cast<gameobjects::IObjectiveGame*>(this);
    if (iid == gameobjects::IID_IPlayerNotices)
        return static_cast<gameobjects::IPlayerNotices*>(this);
    return nullptr;
}

int GameServer::getObjectiveAttackerTicketsMod() const
{
    // Without a setup interface the default of a freshly made ServerSettings applies.
    return setupInterface ? setupInterface->getServerSettings().objectiveAttackerTicketsMod
                          : ServerSettings{}.objectiveAttackerTicketsMod;
}

void GameServer::objectiveScore(sarn::world::IPlayer* player, int kind)
{
    m_rules.getScoreRules().handleScore(getVHPlayer(player), kind, nullptr, -1, -1);
}

void GameServer::setRoundResult(std::uint8_t winner, std::uint8_t victoryType)
{
    // With no score manager the result is dropped.
    if (sarn::world::IScoreManager* score = m_services.scoreManager) {
        score->setWinner(winner);
        score->setVictoryType(victoryType);
    }
}

bool GameServer::init()
{
    // The base goes first, so the values set below stand over whatever it leaves behind.
    Game::init();
    m_delayBeforeStartingGame = 0.0f;
    m_isAiLevel = false;
    m_roundDelayBeforeStartingGame = 0.0f;
    m_simulation.resetWorldClock();
    m_nrOfHumanPlayers = 0;
    m_nrOfPlayers = 0;
    // The maximum in force and the configured one start equal, as no team percentage has been
    // applied yet.
    m_maxNrOfPlayers = 16;
    m_configuredMaxNrOfPlayers = 16;
    m_rules.getTicketRules().init();
    m_nrOfLocalPlayersCreated = 0;
    // Uses the setter rather than the field so that the simulation's round state follows as well.
    setGameStatus(GameStatus::PreGame);
    m_timeLimit = 0;
    m_rules.getScoreRules().setScoreLimit(0);
    m_spawnPlayers = true;
    m_rules.getSpawnRules().resetSettings();
    m_round.setTimeBeforeRestartMap(10.0f);
    m_damageForBeingOutSideWorld = 5.0f;
    m_timeAllowedOutSideWorld = 10;
    // m_isAiLevel was set to false above, so the minimum of players starts switched off.
    m_minNrOfPlayersUsed = m_isAiLevel;
    return true;
}

bool GameServer::load()
{
    // Without a level path nothing is loaded and no manager is registered for replication.
    if (m_gameLevelPath.empty())
        return false;
    Game::load(m_gameLevelPath, m_gameStartup, "host");
    registerManagerNetworkable(m_services.spawnPointManager);
    registerManagerNetworkable(m_services.scoreManager);
    return true;
}

bool GameServer::unload()
{
    Game::unload();
    return true;
}

bool GameServer::close()
{
    Game::close();
    return true;
}

sarn::io::NetServer* GameServer::createNetServer()
{
    return new sarn::io::NetServer(m_services);
}

bool GameServer::startServer(const std::string& address, int port, const std::string& password, int botMode)
{
    // One network server at a time: a second start is refused and leaves the running one
    // untouched.
    if (m_netServer)
        return false;
    // The object comes with one reference, which adopt() takes over without adding another. An
    // override of createNetServer() must hand over a reference in the same way, or return null to
    // make the start fail.
    m_netServer = sarn::SmartPtr<sarn::io::NetServer>::adopt(createNetServer());
    if (m_netServer == nullptr) {
        sarn::Debug(sarn::c_DTError) << "Failed to create server instance";
        return false;
    }
    m_netServer->setVersion(VHGameVersionNumber);
    m_netServer->setPassword(password);
    // A negative maximum is raised to 0 before the cast; -1 would otherwise turn into more than
    // four billion connections.
    m_netServer->setMaxNumberOfConnections(static_cast<unsigned>(std::max(m_maxNrOfPlayers, 0)));
    m_netServer->setReconnectPassword(m_reconnectPassword, m_numReconnectSlots);
    m_packets.allocateReceiveBuffer();
    // The level's flag bases and control points ask for it from their first update.
    if (gameobjects::gameModeSession == nullptr)
        gameobjects::gameModeSession = &m_gameModeSession;
    // A client's player takes its connection's id: players the level's
    // scripts make are numbered above them.
    if (sarn::world::playerManager)
        sarn::world::playerManager->setFirstFreeId(std::max(m_maxNrOfPlayers, 0));
    load();
    m_clientEvents.calculateServerCheckSums();
    m_objects.findNetworkableObjects();
    m_conFilesCheck = checkAllConFiles();
    // The wait blocks, so it is placed before the network server's init() and not while clients
    // may be connecting.
    if (gameSetup && gameSetup->usePriorityDaemon())
        waitForPlayPriority();
    // The range is tested first, so the cast never sees a negative port; 0 and 65535 both pass.
    if (port < 0 || port > 65535 ||
        m_netServer->init(address, static_cast<unsigned>(port), true) != sarn::io::PROk) {
        // Leaves m_netServer null again, without which a later startServer() would be refused.
        m_netServer.reset();
        uninstallGameModeSession();
        return false;
    }
    m_clients.clear();
    m_port = port;
    loadBots(botMode);
    // Runs last, so the script finds the network server started and the bots loaded. Game mode 0
    // has no such script run.
    if (gameSetup && gameSetup->getGameMode() != 0)
        runScript(gameSetup->getValidLoadSettingsDir("Settings/ServerAutoexec.con"));
    return true;
}

void GameServer::waitForPlayPriority()
{
    // Only a difference from this value counts as an answer. If the request leads to the same
    // priority as before, the wait runs its full time and ends in the warning.
    const int before = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    gameSetup->requestPlayPriority();
    const double start = m_clock->now();
    // The daemon may never answer: the wait is bounded.
    for (;;) {
        m_clock->sleep(c_priorityPoll);
        if (getpriority(PRIO_PROCESS, static_cast<id_t>(getpid())) != before)
            return;
        // Tested after the priority, so a change seen at the last look still counts.
        if (m_clock->now() - start >= c_priorityWait)
            break;
    }
    sarn::Debug(sarn::c_DTWarning) << "The process priority did not change; going on";
}

// Can be called repeatedly and without a started server; the destructor relies on that.
void GameServer::disconnect(int)
{
    m_packets.freeReceiveBuffer();
    if (m_netServer) {
        m_netServer->shutDown();
        m_netServer.reset();
    }
    uninstallGameModeSession();
}

void GameServer::uninstallGameModeSession()
{
    // Another server's session stays installed.
    if (gameobjects::gameModeSession == &m_gameModeSession)
        gameobjects::gameModeSession = nullptr;
}

// 9 due ticks run as nine steps, but 10 run as a single step of the same dt, so nine ticks of game
// time are given up.
void GameServer::update(int ticks, float dt)
{
    // After a stall the server falls behind in game time instead of catching up.
    if (ticks > c_maxTicksPerFrame)
        ticks = 1;
    // Gets the number of ticks after the reduction, so local players receive as many actions as
    // there are steps to use them.
    receivePackets(ticks);
    for (int i = 0; i < ticks; ++i)
        simulateFrame(dt);
    // Comes after the last tick and before sending, so the datagrams can carry the changes of this
    // frame.
    updateStateMasks();
    updateVoteSystem(dt);
    updateBanList(dt);
    // Sending goes by the clock, not by the ticks: a previous step at 10.00 and this one at 10.05
    // give 0.05. The subtraction is done in double, as a large clock value in a float would lose
    // such small steps.
    const double now = m_clock->now();
    sendPackets(static_cast<float>(now - m_oldTime));
    m_oldTime = now;
    clearPlayerActions();
    // Inputs beyond this frame's ticks are discarded, not saved for the next frame; the queues
    // themselves remain.
    for (auto& [id, inputs] : m_playerInputs)
        inputs->clear();
    // Done after sending, so the frame's packets go out before the dead players are removed.
    destroyDeadPlayers();
}

void GameServer::receivePackets(int ticks)
{
    processLocalPlayersInputs(ticks);
    m_packets.processReceivedPackets();
}

void GameServer::sendPackets(float elapsed)
{
    m_packets.updateConnections(elapsed);
    m_packets.processGameStateAndSendPackets(elapsed);
}

void GameServer::processLocalPlayersInputs(int ticks)
{
    // The loop advances in its body because erase() already returns the next entry. A queue whose
    // id no longer has a player is removed here.
    for (auto it = m_playerInputs.begin(); it != m_playerInputs.end();) {
        VHPlayer* player = getVHPlayer(getPlayer(it->first));
        if (player == nullptr) {
            it = m_playerInputs.erase(it);
            continue;
        }
        ActionBuffer* actions = player->getActionBuffer();
        if (!player->getIsAIPlayer() && actions) {
            auto input = it->second->begin();
            // Appends one action for each tick and fills up with empty inputs: 3 ticks with 1
            // queued input give that input and two empty ones. All carry the same tick number, as
            // the simulation has not moved yet.
            for (int tick = 0; tick < ticks; ++tick) {
                const bool queued = input != it->second->end();
                actions->pushBack(
                    ActionBuffer::inputAction(queued ? *input++ : sarn::io::PlayerInput{}, getSimulationTick()));
            }
        }
        ++it;
    }
}

void GameServer::destroyDeadPlayers()
{
    for (auto it = m_playersToDestroy.begin(); it != m_playersToDestroy.end();) {
        VHPlayer* player = *it;
        // A player still alive stays in the list and is looked at again next frame.
        if (player->m_isAlive) {
            ++it;
            continue;
        }
        // Taken out of the list before the player is destroyed, so no dangling pointer stays
        // behind.
        it = m_playersToDestroy.erase(it);
        // Its camera goes too: a bot that takes the player's id again makes
        // a camera of the same network id.
        destroyObject(player->getDefaultCamera());
        // Must follow the camera's removal, which still reads the player.
        destroyPlayer(player);
    }
}

void GameServer::updateBanList(float dt)
{
    if (m_netServer)
        m_netServer->updateBanList(dt);
}

void GameServer::restartServer()
{
    m_round.requestRestart();
    setGameStatus(GameStatus::EndGame);
    if (m_services.scoreManager)
        m_services.scoreManager->setWinner(0);
}

void GameServer::setGameStatus(GameStatus status)
{
    // Compares with the old status, so it has to come before the new one is stored. Statistics are
    // logged only on entering the end of the game; setting EndGame again logs nothing more.
    if (status == GameStatus::EndGame && m_gameStatus != GameStatus::EndGame && gameSetup)
        if (IEventLogger* log = gameSetup->getEventLogger()) {
            log->logRoundStats(sarn::world::playerManager);
            log->endRound();
        }
    m_gameStatus = status;
    // Only one of the three flags can be true; at EndGame all are false.
    m_simulation.setRoundState(
        {status == GameStatus::Playing, status == GameStatus::Paused, status == GameStatus::PreGame});
    // Passing false includes connections that are not in the game yet, so joining clients learn of
    // the change too.
    sendGameEventToAll([status](IGameEventQueue& events) { events.gameStatus(status); }, false);
}

// Calls the function once for each chosen connection, with that connection's own queue, before
// returning; what it captures need not outlive the call.
void GameServer::sendGameEventToAll(const EventSender& event, bool inGameOnly)
{
    for (auto& [id, connection] : m_clients)
        if (!inGameOnly || connection->getInGame())
            event(connection->getGameEvents());
}

IClientConnection* GameServer::getClient(int id) const { return findClient(m_clients, id); }

sarn::world::IPlayer* GameServer::getPlayer(int id) const
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(id) : nullptr;
}

std::uint32_t GameServer::getTime() const
{
    return m_netServer ? m_netServer->getTime() : 0;
}

std::string GameServer::getServerAddress()
{
    return m_netServer ? m_netServer->getServerAddress() : std::string();
}

void GameServer::banAddress(const std::string& address)
{
    if (m_netServer)
        m_netServer->addAddressToBanList(address, "");
}

void GameServer::logEvent(const std::string& name, VHPlayer* player,
                          const std::function<void(IEventLogger&)>& params)
{
    IEventLogger* log = gameSetup ? gameSetup->getEventLogger() : nullptr;
    if (log == nullptr)
        return;
    log->beginEvent(name, player);
    // An empty function is allowed and means an event without parameters; calling it would throw,
    // hence the test.
    if (params)
        params(*log);
    log->endEvent();
}

} // namespace kelv::vh
