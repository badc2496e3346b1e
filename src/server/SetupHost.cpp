// Hosting: the world set-up loads the settings and the map list, creates the
// game server and serves the current level; the frame loop runs it.
#include <algorithm>
#include <ctime>

#include "ai/core/IAIMain.h"
#include "effects/Emitter.h"
#include "game/EventLog.h"
#include "game/Game.h"
#include "game/GameVersion.h"
#include "game/HostStart.h"
#include "game/IGameAdmin.h"
#include "game/IGameServer.h"
#include "game/commands/Module.h"
#include "listing/GPatch.h"
#include "listing/HostMatchmaking.h"
#include "listing/VhMultiplayerLobby.h"
#include "net/NetworkManager.h"
#include "net/SocketManager.h"
#include "game/ISetup.h"
#include "server/RemoteServices.h"
#include "server/Setup.h"
#include "server/SimulationStages.h"
#include "tools/RenderView.h"
#include "world/IObjectManager.h"
#include "world/camera/FreeCamera.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

// Adapter that lets the world code ask for death camera data without knowing Setup. It holds only
// a reference, so the owner must outlive it; closeWorld() unhooks the global pointer before
// deleting it.
class DeathCameraFace : public sarn::world::IDeathCameraSetup {
public:
    explicit DeathCameraFace(const Setup& owner) : m_owner(owner) {}
    int getDeathCameraType() const override { return m_owner.getDeathCameraType(); }
    sarn::Pos3 getBeforeSpawnCameraPosition(int team) const override
    {
        return m_owner.getBeforeSpawnCameraPosition(team);
    }

private:
    const Setup& m_owner;
};

// A round of more minutes than this would overflow the limit in seconds.
constexpr std::int32_t c_longestTimeLimit = 0x7FFFFFFF / 60;

// A setting in percent as a share.
float percent(std::int32_t value) { return static_cast<float>(value) / 100.0f; }

// The script of each game-play mode, in the level's "GameTypes" folder.
std::string gameModeScript(GamePlayMode mode)
{
    // A mode without a case of its own gets the conquest script, so the result is never empty.
    // setNextLevel() uses the same mapping to test whether a level supports a mode.
    switch (mode) {
    case GPM_CTF:
        return "GameTypes/ctf.con";
    case GPM_TDM:
        return "GameTypes/tdm.con";
    case GPM_COOP:
        return "GameTypes/coop.con";
    case GPM_OBJECTIVEMODE:
        return "GameTypes/ObjectiveMode.con";
    default:
        return "GameTypes/conquest.con";
    }
}

void logLine(sarn::DebugType type, const std::string& text)
{
    sarn::Debug(type, __FILE__, __LINE__, "") << text;
}

} // namespace

std::string Setup::gameModeScriptOf(GamePlayMode mode) { return gameModeScript(mode); }

const sarn::Pos3& Setup::getBeforeSpawnCameraPosition(int team) const
{
    // Team 1 and anything below it take the first position, team 2 and anything above it the
    // second, so no team number can index outside the two entries used here.
    return m_beforeSpawnCameraPositions[team <= 1 ? 0 : 1];
}

// A view that already exists is kept and not marked as owned, so releaseRenderView() later leaves
// it to whoever made it.
void Setup::createRenderView()
{
    if (sarn::rend::renderView)
        return;
    sarn::rend::renderView = new sarn::rend::RenderView;
    m_ownsRenderView = true;
}

void Setup::releaseRenderView()
{
    if (!m_ownsRenderView)
        return;
    // Dropping the ownership first makes a second call return at once instead of releasing the
    // view twice.
    m_ownsRenderView = false;
    if (sarn::rend::renderView)
        sarn::rend::renderView->release();
    sarn::rend::renderView = nullptr;
}

// A network manager that is already installed is used as it is, and m_networkManager then stays
// empty. closeWorld() relies on this to tell its own manager from a foreign one.
bool Setup::initMultiPlayer()
{
    if (!sarn::io::networkManager) {
        m_networkManager = std::make_unique<sarn::io::NetworkManager>(&gameGhostListener);
        sarn::io::networkManager = m_networkManager.get();
    }
    if (m_inProcessSockets)
        network::socketManager = m_inProcessSockets;
    else
        network::setSocketManager();
    return sarn::io::networkManager != nullptr;
}

std::string Setup::getServerName() const
{
    return m_serverSettings.serverName;
}

int Setup::getServerContentCheck() const
{
    // The qualifier is needed: the bare name would find this method, not the free function that
    // does the work.
    return vh::getServerContentCheck(m_serverSettings, m_modName);
}

std::vector<MapListEntry> Setup::getMapListEntries() const
{
    std::vector<MapListEntry> entries;
    for (const CampaignEntry& entry : m_mapList)
        entries.push_back({entry.level, static_cast<int>(entry.mode), entry.mod});
    return entries;
}

std::string Setup::getServerWelcomeMessage(int line) const
{
    // A line number outside the array, negative ones included, gives an empty string.
    return line >= 0 && line < ServerSettings::c_welcomeMessages ? m_serverSettings.serverWelcomeMessages[line]
                                                                  : std::string();
}

// Returns -1 when the game is being served or a settings script asked to quit, and 0 when the
// network manager or the game couldn't start. The order matters: the global pointers are set
// before any script runs, and the settings are loaded before the log and the game that take their
// values from them.
int Setup::initWorld()
{
    m_deathCameraFace = std::make_unique<DeathCameraFace>(*this);
    gameSetup = this;
    sarn::world::deathCameraSetup = m_deathCameraFace.get();

    // Before this run writes its settings, maps or statistics again.
    removeStaleRewrites();
    if (!initMultiPlayer()) {
        logLine(sarn::c_DTWarning, "couldn't start the network manager");
        return 0;
    }
    loadServerSettings();
    // addLevel() appends, so without this a filled list would get the entries of maplist.con a
    // second time. The script's setCurrentLevel line also chooses the level that startHostGame()
    // serves.
    m_mapList.clear();
    m_activeMods.clear();
    runSettingsFile("Settings/maplist.con");
    // A quit during the settings stopped their scripts: there is nothing sure to host.
    if (getQuit())
        return -1;
    m_eventLogger = openEventLog(m_serverSettings, useOverlayPath() ? m_overlayPath : m_currentModPath,
                                 std::time(nullptr), m_clock);
    // A failed start leaves nothing to serve: the program ends normally.
    return startHostGame(m_serverSettings.serverFreeCamera) ? -1 : 0;
}

// Creates the game, copies the settings into a HostStart and starts serving; bans, listing and
// remote console follow only once that has worked. Nothing is undone here on failure: releasing
// the game object is left to closeWorld().
bool Setup::startHostGame(bool freeCamera)
{
    m_gameMode = GMServer;
    // The dedicated server draws nothing: particle effects are off until a script turns them on.
    sarn::world::Emitter::mDebugNoParticles = true;
    setGame(CID_GameServer, *m_registry);
    // gameFaces() recognises a game by its address alone, so the interfaces of an earlier game are
    // dropped by hand.
    m_gameFaces = {};
    addSimulationStages(gameStagePartsOf(game));
    if (!initHostedGame(game)) {
        logLine(sarn::c_DTWarning, "couldn't create the game server");
        return false;
    }
    const ServerSettings& s = m_serverSettings;
    HostStart start;
    start.levelPath = m_gameLevelPath;
    start.gameModeScript = gameModeScript(m_gamePlayMode);
    start.gamePlayMode = m_gamePlayMode;
    start.maxPlayers = s.serverMaxPlayers;
    // Minutes become seconds, clamped before the multiplication. A setting of 20 gives 1200, a
    // negative one gives 0, and the largest accepted value, 35791394 minutes, gives 2147483640,
    // which still fits a signed 32-bit number.
    start.timeLimit = static_cast<unsigned>(std::clamp(s.serverGameTime, 0, c_longestTimeLimit)) * 60u;
    // The negative values go before the cast: -1 would otherwise turn into the largest unsigned
    // number.
    start.scoreLimit = static_cast<unsigned>(std::max(s.serverScoreLimit, 0));
    start.rounds = s.serverNumberOfRounds;
    start.timeToNextWave = static_cast<float>(s.serverSpawnTime);
    start.spawnDelay = static_cast<float>(s.serverSpawnDelay);
    start.gameStartDelay = static_cast<float>(s.serverGameStartDelay);
    start.roundStartDelay = static_cast<float>(s.serverGameRoundStartDelay);
    start.alliedTeamRatio = static_cast<float>(s.serverAlliedTeamRatio);
    start.axisTeamRatio = static_cast<float>(s.serverAxisTeamRatio);
    // The percent settings are handed on as shares, so 50 becomes 0.5. They are not clamped: 150
    // becomes 1.5.
    start.soldierFriendlyFire = percent(s.serverSoldierFriendlyFire);
    start.vehicleFriendlyFire = percent(s.serverVehicleFriendlyFire);
    start.soldierFriendlyFireOnSplash = percent(s.serverSoldierFriendlyFireOnSplash);
    start.vehicleFriendlyFireOnSplash = percent(s.serverVehicleFriendlyFireOnSplash);
    start.kickBack = s.serverKickBack;
    start.kickBackOnSplash = s.serverKickBackOnSplash;
    start.ticketRatio = percent(s.serverTicketRatio);
    start.attackerTicketsMod = percent(s.objectiveAttackerTicketsMod);
    start.teamKillPunish = s.serverTKPunishMode;
    start.allowNoseCam = s.serverAllowNoseCam;
    start.externalViews = s.serverExternalViews;
    start.crossHairCenterPoint = s.serverCrossHairCenterPoint;
    start.nameTagDistance = static_cast<float>(s.serverNameTagDistance);
    start.nameTagDistanceScope = static_cast<float>(s.serverNameTagDistanceScope);
    start.autoBalanceTeams = s.serverAutoBalanceTeams;
    start.bandwidthChokeLimit = s.serverBandwidthChokeLimit;
    start.maxAllowedConnectionType = s.serverMaxAllowedConnectionType;
    start.address = s.serverIP;
    start.port = s.serverPort;
    start.password = s.serverPassword;
    start.reservedPassword = s.serverReservedPassword;
    start.reservedSlots = s.serverNumReservedSlots;
    start.clock = &m_clock;
    // The same info object that initServices() registers with the remote console, so the game and
    // the console share it.
    start.consoleInfo = &m_remoteServices->info;
    // Each hosted game takes the server's setting, whatever a script set before.
    sarn::world::FreeCamera::m_enableFreeCamera = freeCamera;
    if (!startHostedGame(game, start)) {
        logLine(sarn::c_DTLog, "couldn't start serving on port " + std::to_string(start.port));
        return false;
    }
    // A cooperative game gives the AI the share of each step the settings name, in percent.
    if (m_gamePlayMode == GPM_COOP && vh::ai::core::IAIMain::instance)
        vh::ai::core::IAIMain::instance->setAISystemQuotient(s.serverCoopCpu / 100.0);
    // Bans made before this start (a change of map restarts the process).
    m_loadingBanList = true;
    // The flag around this call makes storeBanList() return at once. Without it, a ban line that
    // stores the list would rewrite banlist.con while the script is still being run, from a list
    // that is only partly filled.
    runSettingsFile("Settings/banlist.con");
    m_loadingBanList = false;
    // The port the game was started on: scripts run since may have changed the setting.
    logLine(sarn::c_DTLog, "serving " + m_currentEntry.level + " on port " + std::to_string(start.port));
    startListing();
    // The remote console, when the admin settings enable it, starts now.
    finishStartUp();
    return true;
}

// Announces the server either on the two internet listings or on the LAN, and stops the other
// kind, so a repeated call after a changed setting leaves no old listing active. Without a lobby
// the server runs unlisted.
void Setup::startListing()
{
    if (!m_lobby)
        return;
    const ServerSettings& s = m_serverSettings;
    // The listing sockets bind where the game does: its address when set, else any.
    m_lobby->host(s.serverIP, s.gameSpyPort, s.gameSpyLANPort);
    matchmaking::HostMatchmaking* host = m_lobby->getHostMatchmaking();
    if (!host)
        return;
    // The game port and the masters are handed over before any host starts, so that the first
    // announcement can already use them.
    host->setGamePort(static_cast<std::uint32_t>(s.serverPort));
    host->setMasters(s.gameSpyMaster, s.ASEMaster);
    if (s.serverInternet) {
        logLine(sarn::c_DTLog, "Setting up GameSpy and ASE for internet game");
        host->startHost("gamespy");
        host->startHost("ase");
        host->stopHost("lan");
    } else {
        logLine(sarn::c_DTLog, "Setting up LAN host for local game");
        host->stopHost("gamespy");
        host->stopHost("ase");
        host->startHost("lan");
    }
}

// Stops all three hosts whichever were started, so it needs no record of the choice made in
// startListing(). restartVh6620exe() calls it before asking for the quit.
void Setup::stopListing()
{
    if (matchmaking::HostMatchmaking* host = m_lobby ? m_lobby->getHostMatchmaking() : nullptr)
        for (const char* name : {"gamespy", "ase", "lan"})
            host->stopHost(name);
}

namespace {
// Whatever the answer, the check ends the process; the start-up returns 0.
void patchCallback(int, int, const char*, int, const char*, void*) {}
void patchCallbackAvailable(int, int, const char*, int, const char*, void*) {}
} // namespace

void Setup::checkForPatch()
{
    const std::string version = Game::getFullVersion();
    gamespy::GPatch::checkForPatch(static_cast<int>(VHGameProductID), version.c_str(),
                                   static_cast<int>(VHGameDistributionID), patchCallback, 1, &m_quit);
}

// Differs from checkForPatch() only in the callback it hands over.
void Setup::checkForAvailablePatch()
{
    const std::string version = Game::getFullVersion();
    gamespy::GPatch::checkForPatch(static_cast<int>(VHGameProductID), version.c_str(),
                                   static_cast<int>(VHGameDistributionID), patchCallbackAvailable, 1, &m_quit);
}

// The deletion is reached through the manager's implementation interface. If the manager or that
// interface is missing, nothing is done.
void Setup::unloadWorld()
{
    using namespace sarn::world;
    if (auto* objects = objectManager ? static_cast<IObjectManagerForImpl*>(
                                            objectManager->queryInterface(IID_IObjectManagerForImpl))
                                      : nullptr)
        objects->deleteAllRegisteredObjects();
}

// Takes down what initWorld() and startHostGame() set up. Each global pointer is cleared only
// while it still points to this object's own part, so one that somebody else has installed since
// is left alone.
void Setup::closeWorld()
{
    if (game) {
        // Closing needs the live object, so it comes before the release. The pointer is cleared
        // afterwards because updateHostedGame() and gameFaces() test it.
        closeHostedGame(game);
        game->release();
        game = nullptr;
    }
    // A later game object may take the same address.
    m_gameFaces = {};
    if (m_eventLogger) {
        m_eventLogger->endLog();
        m_eventLogger.reset();
    }
    // The level's objects go while their pools and physics still exist.
    unloadWorld();
    // The templates go after the objects that were made from them.
    if (sarn::world::objectTemplateManager)
        sarn::world::objectTemplateManager->deleteAll();
    if (gameSetup == this)
        gameSetup = nullptr;
    // Has to happen before the reset below, or the world code would keep a pointer to a deleted
    // object.
    if (sarn::world::deathCameraSetup == m_deathCameraFace.get())
        sarn::world::deathCameraSetup = nullptr;
    m_deathCameraFace.reset();
    // If initMultiPlayer() found a manager already installed, m_networkManager is empty, the
    // comparison fails and that manager stays in place.
    if (sarn::io::networkManager == m_networkManager.get())
        sarn::io::networkManager = nullptr;
    m_networkManager.reset();
    // Only a socket manager that was passed in is unhooked; one made by setSocketManager() stays.
    if (m_inProcessSockets && network::socketManager == m_inProcessSockets)
        network::socketManager = nullptr;
}

// Caches the game's interfaces so that the frame loop doesn't look them up at each update. They
// are fetched again when the game pointer changes. With no game the emptied cache already matches
// the null pointer, so callers get null interfaces and must test them.
const Setup::GameFaces& Setup::gameFaces()
{
    if (m_gameFaces.object != game) {
        m_gameFaces.object = game;
        m_gameFaces.server = hostedGameServer(game);
        m_gameFaces.admin = gameFace<IGameAdmin>(IID_IGameAdmin);
    }
    return m_gameFaces;
}

void Setup::updateHostedGame(int ticks)
{
    // The last argument is the length of one tick in seconds, not of all of them: at a rate of 50
    // it would be 0.02, whatever the number of ticks. The qualifier picks the free function
    // instead of this method.
    if (game)
        kelv::vh::updateHostedGame(gameFaces().server, ticks, 1.0f / g_simulationFps);
}

// Runs once with the measured time of the last frame, unlike the fixed ticks of
// updateHostedGame(). It does nothing while the round is paused, so frame-driven objects stand
// still too.
void Setup::updateFrameObjects()
{
    const IGameAdmin* admin = gameFaces().admin;
    if (admin == nullptr || admin->getRoundStatus() == GameStatus::Paused || sarn::world::objectManager == nullptr)
        return;
    sarn::world::objectManager->handleFrameUpdates(static_cast<float>(m_frameTimer.frameTimes().last()));
}

} // namespace kelv::vh
