#pragma once
// The server settings record: what "ServerSettings.con" sets and what the
// program writes back into it. Each field is named after the "game." command
// that reads and writes it.
#include <cstdint>
#include <set>
#include <string>

#include "game/commands/GameEnums.h"

namespace kelv::vh {

struct ServerSettings {
    static constexpr int c_welcomeMessages = 10;
    static constexpr std::size_t c_maxNameLength = 31;
    static constexpr std::size_t c_maxPasswordLength = 30;
    static constexpr std::size_t c_maxWelcomeLength = 63; // what one welcome event carries
    static constexpr int c_maxPlayersCap = 128;

    std::string serverName;
    bool serverDedicated = true;
    GamePlayMode gamePlayMode = GPM_CQ;
    std::int32_t serverGameTime = 0; // minutes
    std::int32_t serverMaxPlayers = 32;
    std::int32_t serverScoreLimit = 0;
    std::int32_t serverNumberOfRounds = 5;
    std::int32_t serverSpawnTime = 20;
    std::int32_t serverSpawnDelay = 3;
    std::int32_t serverGameStartDelay = 20;
    std::int32_t serverGameRoundStartDelay = 10;
    std::int32_t serverSoldierFriendlyFire = 100; // percent
    std::int32_t serverVehicleFriendlyFire = 100;
    std::int32_t serverTicketRatio = 100;
    bool serverInternet = true;
    std::int32_t serverAlliedTeamRatio = 1;
    std::int32_t serverAxisTeamRatio = 1;
    std::int32_t serverCoopAiSkill = 75;
    std::int32_t serverCoopCpu = 20;
    std::string serverPassword;
    std::string serverReservedPassword;
    std::int32_t serverNumReservedSlots = 0;
    bool serverAutoBalanceTeams = false;
    std::int32_t serverNameTagDistance = 50;
    std::int32_t serverNameTagDistanceScope = 300;
    std::int32_t serverBandwidthChokeLimit = 0;
    ConnectionType serverMaxAllowedConnectionType = CTLanT1;
    bool serverAllowNoseCam = true;
    bool serverFreeCamera = false;
    bool serverExternalViews = true;
    float serverKickBack = 0.0f;
    float serverKickBackOnSplash = 0.0f;
    std::int32_t serverSoldierFriendlyFireOnSplash = 100;
    std::int32_t serverVehicleFriendlyFireOnSplash = 100;
    std::string serverWelcomeMessages[c_welcomeMessages];
    std::int32_t serverWelcomeMessageCount = 0;
    std::string serverIP;
    std::int32_t serverPort = 14567;
    bool serverHitIndication = true;
    bool serverTKPunishMode = false;
    bool serverCrossHairCenterPoint = true;
    std::int32_t serverDeathCameraType = 1;
    std::int32_t serverContentCheck = 0;
    std::set<std::string> serverUnpureMods; // lower case, letters and digits
    bool serverEventLogging = false;
    bool serverEventLogCompression = false;
    bool serverOfficialStatsReporting = false;
    std::int32_t gameSpyLANPort = 0;
    std::int32_t gameSpyPort = 0;
    std::int32_t ASEPort = 0;
    // Heartbeat masters as numeric "a.b.c.d:port"; empty sends none.
    std::string gameSpyMaster;
    std::string ASEMaster;
    // The internet listing's validation key; empty answers no validation.
    std::string gameSpySecretKey;
    std::int32_t objectiveAttackerTicketsMod = 100; // percent
};

// Every field back to its default, except the name, the password, the
// welcome texts and the unpure mods (the welcome count does go back to 0).
void initServerSettings(ServerSettings& settings);

// What loading does once the script has run: underscores of the name become
// blanks, an empty name gets the default, name and password are cut to their
// limits, the dedicated switch is on and official stats reporting off.
void finishLoadedServerSettings(ServerSettings& settings);

// The settings script: one line per setting, in the order it is read back.
std::string serverSettingsScript(const ServerSettings& settings);

// A text that goes into the settings script: no double quotes, no control characters.
std::string settingsText(const std::string& text);

// Values above 127 (as unsigned, so negatives too) are stored as 128.
std::int32_t limitMaxPlayers(std::int32_t players);

// Stored only as the next message in order, at most ten; underscores become
// blanks and the text is cut to what one welcome event carries.
void setServerWelcomeMessage(ServerSettings& settings, int index, const std::string& text);

// Each run of letters and digits that a blank, a comma or the end closes, in
// lower case; every other character is dropped.
void setServerUnpureMods(ServerSettings& settings, const std::string& text);
// The names in ascending order, joined with ", ".
std::string getServerUnpureMods(const ServerSettings& settings);

// CTNumTypes is ignored.
void setServerMaxAllowedConnectionType(ServerSettings& settings, ConnectionType type);

// 0 when the running mod is exempt from the check, else the stored level.
std::int32_t getServerContentCheck(const ServerSettings& settings, const std::string& modName);

} // namespace kelv::vh
