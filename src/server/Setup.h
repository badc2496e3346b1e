#pragma once
// The start-up object: from the command line through engine start and the
// frame loop to shutdown. One per process, reached through `setup`.
#include <array>
#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "base/WorldPref.h"
#include "base/math/Vector.h"
#include "game/EventLog.h"
#include "game/IMapChange.h"
#include "game/ISetup.h"
#include "io/IFileManager.h"
#include "server/CommandLine.h"
#include "server/CustomGame.h"
#include "server/DebugLog.h"
#include "server/FrameTimer.h"
#include "server/MapListText.h"
#include "server/ModuleList.h"
#include "server/VHGameMode.h"
#include "world/GameStatus.h"

namespace kelv::sarn::io {
class NetworkManager;
}

namespace kelv::network {
class ISocketManager;
}

namespace kelv::sarn::world {
class IDeathCameraSetup;
}

namespace kelv::vh {

class GameServer;
class IGameAdmin;
class StatusMonitor;
class VhMultiplayerLobby;
class StandardOutputEcho;
struct RemoteServicesParts;

// Simulation steps per second, the engine's one rate; the frame rate is twice this.
using sarn::g_simulationFps;

class Setup : public ISetup, public IMapChange {
public:
    explicit Setup(sarn::io::IClock& clock = sarn::io::systemClock());
    ~Setup() override;
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // Runs the server on the joined command line until it is told to quit;
    // the low byte of the result is the exit status (1 after a normal run).
    int start(const std::string& commandLine);
    // The three stages of start around its frame loop, for a host that runs
    // the frames itself. readCommandLine and startUp answer -1 to go on, else
    // the exit status; after startUp, whatever it answered, shutDown closes
    // what it opened and answers the exit status.
    int readCommandLine(const std::string& commandLine);
    int startUp();
    int shutDown(int status);
    // Runs frames until the quit flag is set.
    void mainLoop();
    // One frame of the loop, after its wait; false, doing nothing, once quitting.
    bool runFrame();
    // The game serves through these sockets and is listed nowhere: a host
    // inside another program. Set before startUp.
    void hostInProcess(kelv::network::ISocketManager& sockets) { m_inProcessSockets = &sockets; }

    // Registers the module list with the registry, has it create the
    // singletons and runs every module's init in list order; closeModules
    // runs their close in reverse and lets the singletons go.
    bool initModules(sarn::ClassManager& registry = sarn::classManager);
    // The registry that start registers the modules with (the process's by default).
    void useRegistry(sarn::ClassManager& registry) { m_registry = &registry; }
    void closeModules();

    // "+priorityDaemon 1" on the command line.
    bool usePriorityDaemon() const override;
    void requestLoadPriority() const;
    void requestPlayPriority() const override;

    void requestQuit() { m_quit.store(true); }
    bool getQuit() const { return m_quit.load() || s_quitSignalled.load(); }
    // SIGINT and SIGTERM: safe from a signal handler, also before any start-up
    // object exists, and it wins over a restart that waits.
    static void quitBySignal() { s_quitSignalled.store(true); }

    const CommandLine& getCommandLine() const { return m_commandLine; }
    const std::string& getModName() const override { return m_modName; }
    // "mods/<mod>/".
    const std::string& getCurrentModPath() const { return m_currentModPath; }
    bool useOverlayPath() const { return !m_overlayPath.empty(); }
    // Ends with "/" when set.
    const std::string& getOverlayPath() const { return m_overlayPath; }
    bool getDedicated() const override { return m_dedicated; }
    bool hasActiveRenderer() const { return m_activeRenderer; }
    VHGameMode getGameMode() const override { return m_gameMode; }
    // The current level as "maplist.con" names it; empty fields when it names none.
    const CurrentLevelText& getCurrentLevelText() const { return m_currentLevel; }

    // While set, "Debug", "Info", "Warning" and "Log" messages are dropped.
    bool getDebugCallbackDisabled() const { return m_debugCallbackDisabled; }
    void setDebugCallbackDisabled(bool disabled) { m_debugCallbackDisabled = disabled; }

    const FrameTimer& getFrameTimer() const { return m_frameTimer; }
    float getDedicatedAverageFPS() const { return m_frameTimer.averageFps(); }
    // Null outside engine start to engine close.
    VhMultiplayerLobby* getLobby() const { return m_lobby.get(); }
    // The patch check of "+checkForPatch 1": asks whether a newer version
    // exists; the process then ends with status 0.
    void checkForPatch();
    void checkForAvailablePatch();

    DebugLog& getDebugLog() { return m_debugLog; }
    // Text for the operator: the main console, and standard output when
    // there is no status page.
    void consoleOutput(const std::string& text);
    // The script being run now, for error reports.
    std::string getCurrentConfile() const;
    // Gives the terminal back before a fatal message is written.
    void closeStatusMonitor();

    // The mods found by the scan at start; the current one is the running mod's.
    const std::vector<CustomGame>& getCustomGames() const { return m_customGames; }
    const CustomGame& getCurrentCustomGame() const { return m_currentCustomGame; }
    bool getModScan() const { return m_modScan; }

    // The status page's lines above the console.
    std::vector<std::string> statusLines() const;
    // One key typed on the status page, for the main console's line editor.
    void typeKey(char key);

    // A line for the remote console's edit line, handed over at the next
    // console step.
    void setPendingRemoteLine(const std::string& line);
    void updateConsole();

    // ---- the settings record, the mods and the map list (SetupSettings.cpp) ----
    ServerSettings& getServerSettings() override { return m_serverSettings; }
    // Also resets the welcome count; answers a copy of the record.
    ServerSettings initServerSettings(ServerSettings& settings);
    void loadServerSettings() override;
    // Removes the temporary files that rewrites (settings scripts, path maps,
    // statistics, files scripts write) left when the process was killed in
    // the middle of one.
    void removeStaleRewrites() const;
    void saveServerSettings(ServerSettings settings) override;
    // "ServerSettings.con", or the "+config" file.
    std::string getSettingsFileName() const;
    void setDedicatedFlag(bool dedicated) override { m_dedicated = dedicated; }
    void setDedicatedServer(bool dedicated) override;
    bool getMenu() const override { return m_menu; }
    void setMenu(bool menu) override;
    void addModPath(const std::string& path) override;
    const std::list<std::string>& getModPaths() const override { return m_modPaths; }
    std::string getSettingsPath() const override;
    void setSettingsPath(const std::string& path) override;
    const std::string& getCustomGameName() const override { return m_currentCustomGame.name; }
    void setCustomGameName(const std::string& text) override { m_currentCustomGame.name = text; }
    const std::string& getCustomGameVersion() const override { return m_currentCustomGame.version; }
    void setCustomGameVersion(const std::string& text) override { m_currentCustomGame.version = text; }
    const std::string& getCustomGameUrl() const override { return m_currentCustomGame.url; }
    void setCustomGameUrl(const std::string& text) override { m_currentCustomGame.url = text; }
    const std::string& getCustomGameInfo() const override { return m_currentCustomGame.info; }
    void setCustomGameInfo(const std::string& text) override { m_currentCustomGame.info = text; }
    void addModServerInfoIcon(const std::string& mod, const std::string& icon) override;
    const std::map<std::string, std::string>& getModServerInfoIcons() const { return m_modServerInfoIcons; }
    ClientOptions& getClientOptions() override { return m_clientOptions; }
    void addLevel(const std::string& level, const std::string& mode, const std::string& mod) override;
    const std::list<CampaignEntry>& getMapList() const override { return m_mapList; }
    const std::set<std::string>& getActiveMods() const override { return m_activeMods; }
    void setCurrentLevel(const std::string& level, const std::string& mode, const std::string& mod) override;
    const CampaignEntry& getCurrentLevel() const override { return m_currentEntry; }
    void storeMaplist(const CampaignEntry* current) override;
    const std::string& getGameLevelPath() const override { return m_gameLevelPath; }
    void setGameLevelPath(const std::string& path) override { m_gameLevelPath = path; }
    GamePlayMode getGamePlayMode() const override { return m_gamePlayMode; }
    void setGamePlayMode(GamePlayMode mode) override { m_gamePlayMode = mode; }
    void setGameMode(VHGameMode mode) override { m_gameMode = mode; }
    // The start-up's and the record's game-play mode: this one, or the command line's.
    void setServerGamePlayMode(GamePlayMode mode);
    // "vh6620/levels/" + level + "/".
    static std::string levelToPath(const std::string& level);

    // ---- hosting the level (SetupHost.cpp) ----
    // Loads the server settings and the map list and hosts the current
    // level; -1 to go on, else the exit status to end with.
    int initWorld();
    // Creates and starts the game server; false when it could not serve.
    bool startHostGame(bool freeCamera);
    // Stops the hosted game, deletes the level's objects and templates and
    // lets the game object go.
    void closeWorld();
    void unloadWorld();
    // The current level's name.
    std::string getMapId() const override { return m_currentEntry.level; }
    std::string getValidLoadSettingsDir(const std::string& file) const override { return getSettingsPath() + file; }
    // Team 1 or 2; other values are clamped to those.
    const sarn::Pos3& getBeforeSpawnCameraPosition(int team) const override;
    float getViewDistance() const override { return m_viewDistance; }
    // The server's event log while the world runs; null when nothing is logged.
    EventLogger* getEventLogger() const override { return m_eventLogger.get(); }
    // What a joining client is told and checked against.
    std::vector<MapListEntry> getMapListEntries() const override;
    int getServerWelcomeMessageCount() const override { return m_serverSettings.serverWelcomeMessageCount; }
    std::string getServerWelcomeMessage(int line) const override;
    bool getServerCrossHairCenterPoint() const override { return m_serverSettings.serverCrossHairCenterPoint; }
    // The server keeps no game id, content checksums or expansion.
    std::string getGameId() const override { return {}; }
    std::string getModId() const override { return m_modName; }
    std::string getServerName() const override;
    int getServerContentCheck() const override;
    std::vector<std::uint32_t> getCurrentContentCrc32() const override { return {}; }
    std::string getXpackString() const override { return {}; }
    int getXpackProdId() const override { return -1; }
    int getDeathCameraType() const { return m_serverSettings.serverDeathCameraType; }

private:
    // The one render view of the process, made when none exists.
    void createRenderView();
    void releaseRenderView();
    // One frame of the hosted game with the steps due.
    void updateHostedGame(int ticks);
    // The objects' per-frame updates, with the last frame's time; none while
    // the game is paused.
    void updateFrameObjects();
    // The game object's faces each frame uses, looked up again only when the
    // game object is another: the lookups cost a cast and a query a frame.
    struct GameFaces {
        sarn::IBase* object = nullptr;
        GameServer* server = nullptr;
        IGameAdmin* admin = nullptr;
    };
    const GameFaces& gameFaces();
    GameFaces m_gameFaces;
    // Makes the one network manager and the socket manager.
    bool initMultiPlayer();
    // Hands the started game server to the listing and starts the internet
    // services or the LAN one.
    void startListing();
    void stopListing();
    // The listing lobby, from engine start to engine close.
    std::unique_ptr<VhMultiplayerLobby> m_lobby;
    std::unique_ptr<sarn::io::NetworkManager> m_networkManager;
    kelv::network::ISocketManager* m_inProcessSockets = nullptr;
    // The face of the start-up object that the cameras read.
    std::unique_ptr<sarn::world::IDeathCameraSetup> m_deathCameraFace;
    std::unique_ptr<EventLogger> m_eventLogger;
    float m_viewDistance = 1.0f;
    std::array<sarn::Pos3, 2> m_beforeSpawnCameraPositions{sarn::Pos3(150.0f, 10.0f, 150.0f),
                                                           sarn::Pos3(150.0f, 10.0f, 150.0f)};
    bool m_ownsRenderView = false;
public:
    // ---- administration: pause, remote console, admin settings, ban file (SetupAdmin.cpp, SetupSettings.cpp) ----
    // Does nothing without a game server or at the end of a round. The first
    // toggle only records a request; applying it (the frame loop, or a second
    // toggle) waits through pre-game, then pauses or restores the status.
    void toggleGamePause(bool flag) override;
    bool enableRemoteConsole(const std::string& user, const std::string& password, int port) override;
    void disableRemoteConsole() override;
    bool getRemoteConsoleEnabled() const override { return m_servicesRunning; }
    void setConsoleInfoServer(bool on) override;
    void setRemoteAdmin(bool on, const std::string& password) override;
    void saveAdminSettings() override;
    void loadAdminSettings() override;
    bool storeBanList() override;
    // The end of start-up: services may start from now on, and do when enabled.
    void finishStartUp();
    // Starts the remote console server on the game server's address; false
    // before the end of start-up or without a game server. A running server
    // keeps its port and credentials.
    bool initServices(const std::string& user, const std::string& password, int port);
    bool endServices();
    // The port the remote console listens on; 0 while it does not.
    int getRemoteConsolePort() const;
    // The frame loop's share: a pending pause, then one pass of the remote console.
    void updateAdministration();

    // ---- the next level and the restart of the process (SetupRestart.cpp) ----
    void restartServer() override;
    void runNextLevel() override;
    bool setNextLevel(const std::string& level, const std::string& mode, const std::string& mod) override;
    // True when the level has the mode's game-mode script in the entry's mod;
    // then the map list names it as the current level for the next start.
    bool setNextLevel(const CampaignEntry& entry);
    const CampaignEntry& getNextLevel() const { return m_nextLevel; }
    bool getExitAtRestart() const override { return m_exitAtRestart; }
    void setExitAtRestart(bool on) override { m_exitAtRestart = on; }
    void setMissionNr(std::uint32_t number) override { m_missionNr = number; }
    bool getShowAIStats() const override { return m_showAIStats; }
    void setShowAIStats(bool on) override { m_showAIStats = on; }
    bool getShowNetworkInfo() const override { return m_showNetworkInfo; }
    void setShowNetworkInfo(bool on) override { m_showNetworkInfo = on; }
    void restartProcess() override { restartVh6620exe(std::string(), std::string()); }
    // The level after the current one, or the next level when one is set.
    std::string nextLevelInMaplist(bool wrap) override;
    bool getHostFlag() const override { return m_hostFlag; }
    // Saves the admin settings and ends the frame loop; once everything is
    // closed the process image is replaced (or, at exit-at-restart, the
    // program ends with status 0). The mod is the current one when empty.
    void restartVh6620exe(const std::string& extraArguments, const std::string& mod) override;
    // The new image's arguments while a restart waits; empty otherwise.
    const std::vector<std::string>& getRestartArguments() const { return m_restartArguments; }
    // The script of each game-play mode, in the level's "GameTypes" folder.
    static std::string gameModeScriptOf(GamePlayMode mode);

private:
    // The end of a restart after shutdown: the exit status when the image
    // could not be replaced.
    int replaceProcessImage();
    // Gives a file manager the disk and the archive reader.
    bool equipFileManager(sarn::io::IFileManager& files);
    CampaignEntry m_nextLevel;
    bool m_exitAtRestart = false;
    std::uint32_t m_missionNr = 0;
    bool m_showAIStats = false;
    bool m_showNetworkInfo = false;
    // Loading the server settings sets it.
    bool m_hostFlag = false;
    std::vector<std::string> m_restartArguments;

    // Answers -1 to go on, else the exit status to end with.
    int initEngine();
    void closeEngine();
    // Makes the file manager over the disk file system, then runs the
    // running mod's "init.con"; -1 to go on, else the exit status.
    int initFileSystem();
    // Runs every mod's "init.con" to describe it, then restores the current record.
    void initCustomGames();
    bool createFileManager();

public:
    // Mounts the base mod's archives, the level's and the running mod's.
    void loadArchives(const std::string& mapId) override;

private:
    void openStatusMonitor();
    // The file system's, the file-change watcher's and the console's frame work.
    void updateFrameWork();

    sarn::io::IClock& m_clock;
    std::atomic<bool> m_quit{false};
    static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
    inline static std::atomic<bool> s_quitSignalled{false};
    CommandLine m_commandLine;
    std::string m_modName;
    std::string m_currentModPath;
    std::string m_overlayPath;
    bool m_dedicated = true;
    bool m_activeRenderer = true;
    bool m_menu = true;
    VHGameMode m_gameMode = GMSingle;
    bool m_debugCallbackDisabled = false;
    CurrentLevelText m_currentLevel;
    FrameTimer m_frameTimer;
    DebugLog m_debugLog;
    std::unique_ptr<StatusMonitor> m_statusMonitor;
    std::vector<ModuleEntry> m_modules;
    sarn::ClassManager* m_registry = &sarn::classManager;
    std::unique_ptr<StandardOutputEcho> m_standardOutputEcho;
    sarn::SmartPtr<sarn::io::IFileManager> m_fileManager;
    std::vector<CustomGame> m_customGames;
    CustomGame m_currentCustomGame;
    bool m_modScan = false;
    bool m_modPathLock = true;
    std::string m_pendingRemoteLine;
    bool m_remoteLinePending = false;

    // Writes a settings script below the settings path, readable by its owner only.
    bool writeSettingsFile(const std::string& name, const std::string& text);
    // Runs a settings script below the settings path, from the top level.
    // False when the script could not be opened or read.
    bool runSettingsFile(const std::string& name);

    // The remote console server and its services, with the settings that
    // the admin settings script keeps.
    std::unique_ptr<RemoteServicesParts> m_remoteServices;
    bool m_okToStartServices = false;
    bool m_servicesRunning = false;
    bool m_remoteConsoleEnabled = false;
    std::string m_remoteConsoleUser;
    std::string m_remoteConsolePassword;
    int m_remoteConsolePort = 0;
    bool m_remoteAdminEnabled = false;
    std::string m_remoteAdminPassword;
    bool m_pauseRequested = false;
    bool m_pauseFlag = false;
    GameStatus m_lastGameStatus = GameStatus::None;

    ServerSettings m_serverSettings;
    bool m_loadingServerSettings = false;
    // Each line of the ban-list script changes the list; the file it is read
    // from is not rewritten meanwhile, so a failed write cannot cut it short.
    bool m_loadingBanList = false;
    std::list<std::string> m_modPaths;
    std::string m_settingsPath = "mods/VH6620/";
    std::map<std::string, std::string> m_modServerInfoIcons;
    ClientOptions m_clientOptions;
    std::list<CampaignEntry> m_mapList;
    std::set<std::string> m_activeMods;
    CampaignEntry m_currentEntry;
    std::string m_gameLevelPath = "vh6620/levels/guadalCanal/";
    GamePlayMode m_gamePlayMode = GPM_CTF;
};

extern Setup* setup;

// The exit callback of the main and remote consoles: ends the frame loop
// after the current frame.
void exitCallback();

// The server's hook for every diagnostic type. "Assert" and "Error" write
// the error block to the debug log and standard error and end the process
// with status 1.
void debugCallback(const sarn::DebugRecord& record);

// The error block of a fatal message.
std::string formatFatalBlock(const sarn::DebugRecord& record, const std::string& currentConfile);

} // namespace kelv::vh
