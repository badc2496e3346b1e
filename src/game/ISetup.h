#pragma once
// What the game needs of the start-up object. IGameSetup is what the game
// object asks: the settings scripts, the level's archives, the hosting mode,
// the priority daemon, the camera places before spawning and the event log.
// ISetup adds what the game module's commands need: the server settings
// record, the mods and their folders, the map list and the switches that
// scripts set. The start-up object implements ISetup; the game reaches it
// through `gameSetup` and `setupInterface` and never includes the start-up's
// own headers; tests install a fake of either.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "game/ServerSettings.h"
#include "game/commands/GameEnums.h"

namespace kelv::vh {

// One map-list entry.
struct CampaignEntry {
    std::string level;
    GamePlayMode mode = GPM_CQ;
    std::string mod;
    bool operator==(const CampaignEntry&) const = default;
};

// Texts and switches of the game's client that the server only stores.
struct ClientOptions {
    int team = 0;
    std::string menuMain;
    std::string menuInGame;
    std::string menuMap;
    bool aiPathfindingDebuggingActive = false;
    bool aiSensingDebuggingActive = false;
    std::string rentAServerUrl;
    // Requests and switches of the client session and the console.
    float viewDistance = 1.0f;
    // Team 1 and below first, team 2 and above second.
    std::array<sarn::Vec3, 2> beforeSpawnCameraPositions{sarn::Vec3{150.0f, 10.0f, 150.0f},
                                                         sarn::Vec3{150.0f, 10.0f, 150.0f}};
    std::string joinAddress;
    bool joinOverInternet = false;
    bool joinRequested = false;
    bool hostServer = false;
    bool continueCampaign = false;
    std::string campaignProfile;
    int campaignId = 0;
    bool newCampaign = false;
    bool continueSkirmish = false;
    int interfaceToOpen = 0;
    float engineSpeed = 1.0f;
    bool debugOutputOnlyToFile = false;
    bool useHud = false;
    float intensityScale = 1.0f;
    bool mouseLook = true;
    int campaignScores = 0;
    float campaignDifficulty = 0.0f;
    // The name-tag distances and their inverses.
    float nameTagDistance = 0.0f;
    float nameTagDistanceInverse = 0.0f;
    float nameTagScopeDistance = 0.0f;
    float nameTagScopeDistanceInverse = 0.0f;
    // Messages of the types Debug, Info, Warning and Log are dropped while it is on.
    bool debugCallbackDisabled = false;
    std::string remoteConsoleLine;
    bool remoteConsoleLinePending = false;
    // Intro movie paths by key, keys compared in lower case; the first path of a key stays.
    std::map<std::string, std::string> introMoviePaths;
};

class IEventLogger;

// One map of the rotation as clients are told of it.
struct MapListEntry {
    std::string level;
    int gamePlayMode = 2;
    std::string mod;
};

class IGameSetup {
public:
    virtual ~IGameSetup() = default;
    // Resets the admin settings, then runs "Settings/AdminSettings.con".
    virtual void loadAdminSettings() = 0;
    // Mounts the base mod's, the level's and the running mod's archives.
    virtual void loadArchives(const std::string& mapId) = 0;
    virtual std::string getMapId() const = 0;
    // GMSingle until a hosted game starts, then GMServer.
    virtual VHGameMode getGameMode() const = 0;
    // The path from which a settings file is read.
    virtual std::string getValidLoadSettingsDir(const std::string& file) const = 0;
    virtual bool usePriorityDaemon() const = 0;
    virtual void requestPlayPriority() const = 0;
    // Team 1 or 2; other values are clamped to those.
    virtual const sarn::Pos3& getBeforeSpawnCameraPosition(int team) const = 0;
    // Null while event logging is off.
    virtual IEventLogger* getEventLogger() const = 0;

    // What a joining client is told, and how far players see.
    virtual std::vector<MapListEntry> getMapListEntries() const = 0;
    virtual int getServerWelcomeMessageCount() const = 0;
    virtual std::string getServerWelcomeMessage(int line) const = 0;
    virtual bool getServerCrossHairCenterPoint() const = 0;
    virtual float getViewDistance() const = 0;

    // What a joining client is greeted with and checked against.
    virtual std::string getGameId() const = 0;
    virtual std::string getModId() const = 0;
    virtual std::string getServerName() const = 0;
    // 0 off, 1 the first listed checksum, 2 any listed one.
    virtual int getServerContentCheck() const = 0;
    virtual std::vector<std::uint32_t> getCurrentContentCrc32() const = 0;
    // The mod text and the product id of the challenge; -1 outside an expansion.
    virtual std::string getXpackString() const = 0;
    virtual int getXpackProdId() const = 0;
};

// Null until the start-up object installs itself.
inline IGameSetup* gameSetup = nullptr;

class ISetup : public IGameSetup {
public:
    // ---- server settings ----
    virtual ServerSettings& getServerSettings() = 0;
    // Resets the record and runs the settings script; then the loaded values
    // are made safe (see finishLoadedServerSettings).
    virtual void loadServerSettings() = 0;
    // Writes the record as the settings script and loads it again; nothing
    // while the settings are being loaded.
    virtual void saveServerSettings(ServerSettings settings) = 0;
    // The running mod, in lower case.
    virtual const std::string& getModName() const = 0;
    virtual bool getDedicated() const = 0;
    // The flag alone.
    virtual void setDedicatedFlag(bool dedicated) = 0;
    // As a client sets it: the active renderer goes off, then the flag is set.
    virtual void setDedicatedServer(bool dedicated) = 0;
    virtual bool getMenu() const = 0;
    // Only while a renderer is active, which it never is on the server.
    virtual void setMenu(bool menu) = 0;

    // ---- mods ----
    // Appended to the mod being scanned, or (only while the running mod's
    // start script runs) to the mod path list, whose lexicon is then loaded.
    virtual void addModPath(const std::string& path) = 0;
    virtual const std::list<std::string>& getModPaths() const = 0;
    // The overlay path when there is one, else the settings path.
    virtual std::string getSettingsPath() const = 0;
    // Ignored during the mod scan, and refused when it leaves the installation.
    virtual void setSettingsPath(const std::string& path) = 0;
    virtual const std::string& getCustomGameName() const = 0;
    virtual void setCustomGameName(const std::string& text) = 0;
    virtual const std::string& getCustomGameVersion() const = 0;
    virtual void setCustomGameVersion(const std::string& text) = 0;
    virtual const std::string& getCustomGameUrl() const = 0;
    virtual void setCustomGameUrl(const std::string& text) = 0;
    virtual const std::string& getCustomGameInfo() const = 0;
    virtual void setCustomGameInfo(const std::string& text) = 0;
    // The first icon given for a mod stays.
    virtual void addModServerInfoIcon(const std::string& mod, const std::string& icon) = 0;
    virtual ClientOptions& getClientOptions() = 0;

    // ---- map list and level ----
    // Appends (level, mode, mod) and records the mod as active.
    virtual void addLevel(const std::string& level, const std::string& mode, const std::string& mod) = 0;
    virtual const std::list<CampaignEntry>& getMapList() const = 0;
    virtual const std::set<std::string>& getActiveMods() const = 0;
    // Records the current level and its folder; loads nothing.
    virtual void setCurrentLevel(const std::string& level, const std::string& mode, const std::string& mod) = 0;
    virtual const CampaignEntry& getCurrentLevel() const = 0;
    // Rewrites "maplist.con": every entry, then the given one as the current level.
    virtual void storeMaplist(const CampaignEntry* current) = 0;
    virtual const std::string& getGameLevelPath() const = 0;
    virtual void setGameLevelPath(const std::string& path) = 0;
    virtual GamePlayMode getGamePlayMode() const = 0;
    virtual void setGamePlayMode(GamePlayMode mode) = 0;
    virtual void setGameMode(VHGameMode mode) = 0;

    // ---- administration: the pause, the remote console, the admin settings and the ban file ----
    // Records a pause toggle, or applies the one recorded (see Setup).
    virtual void toggleGamePause(bool flag) = 0;
    // Stores the credentials and starts the remote console services when
    // start-up has finished; false for an empty user name or password.
    virtual bool enableRemoteConsole(const std::string& user, const std::string& password, int port) = 0;
    virtual void disableRemoteConsole() = 0;
    // Whether the services run now (not the stored setting).
    virtual bool getRemoteConsoleEnabled() const = 0;
    // The switch of the chat lines for the remote consoles.
    virtual void setConsoleInfoServer(bool on) = 0;
    // Remote administration as the admin settings script keeps it.
    virtual void setRemoteAdmin(bool on, const std::string& password) = 0;
    // Writes "Settings/AdminSettings.con"; runs it.
    virtual void saveAdminSettings() = 0;
    // Rewrites "Settings/banlist.con" from the game server's ban list; false
    // when the file could not be written (the old one stays).
    virtual bool storeBanList() = 0;
};

// The one start-up object, while it exists.
inline ISetup* setupInterface = nullptr;

} // namespace kelv::vh
