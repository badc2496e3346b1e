#pragma once
// What start-up hands the hosted game server, in plain values: the start-up
// code reaches the game server only through these functions, so it needs none
// of the game server's headers.
#include <string>

#include "base/IBase.h"

namespace kelv::sarn::io {
class ConsoleInfoServer;
class IClock;
} // namespace kelv::sarn::io

namespace kelv::vh {

class GameServer;

struct HostStart {
    std::string levelPath;      // ends with "/"
    std::string gameModeScript; // below the level folder
    int gamePlayMode = 2;
    int maxPlayers = 32;
    unsigned timeLimit = 0;  // seconds; 0 for none
    unsigned scoreLimit = 0; // 0 for none
    int rounds = 5;          // on this map, before the next
    float timeToNextWave = 20.0f;
    float spawnDelay = 3.0f;
    float gameStartDelay = 20.0f;  // before the map's first round
    float roundStartDelay = 10.0f; // before each further round
    float alliedTeamRatio = 1.0f;
    float axisTeamRatio = 1.0f;
    // Shares of damage, 1 for all of it.
    float soldierFriendlyFire = 1.0f;
    float vehicleFriendlyFire = 1.0f;
    float soldierFriendlyFireOnSplash = 1.0f;
    float vehicleFriendlyFireOnSplash = 1.0f;
    float kickBack = 0.0f;
    float kickBackOnSplash = 0.0f;
    float ticketRatio = 1.0f;
    float attackerTicketsMod = 1.0f;
    bool teamKillPunish = false;
    bool allowNoseCam = true;
    bool externalViews = true;
    bool crossHairCenterPoint = true;
    float nameTagDistance = 50.0f;
    float nameTagDistanceScope = 300.0f;
    bool autoBalanceTeams = false;
    int bandwidthChokeLimit = 0;
    int maxAllowedConnectionType = 5;
    std::string address;
    int port = 14567;
    std::string password;
    std::string reservedPassword;
    int reservedSlots = 0;
    sarn::io::IClock* clock = nullptr; // the game server's own when null
    // The remote console's line service that chat lines also go to; it
    // outlives the hosted game.
    sarn::io::ConsoleInfoServer* consoleInfo = nullptr;
};

// Runs the game object's init; false when it is no game server.
bool initHostedGame(sarn::IBase* gameObject);
// Hands over the start values and starts serving: the network server, the
// level and its scripts, the bots and the server autoexec. False when the
// server could not start.
bool startHostedGame(sarn::IBase* gameObject, const HostStart& start);
// One frame of the hosted game: the ticks due and the length of one tick.
void updateHostedGame(sarn::IBase* gameObject, int ticks, float dt);
// The game server behind a game object, null when it is none: a frame loop
// finds it once and hands it to the overload below each frame.
GameServer* hostedGameServer(sarn::IBase* gameObject);
void updateHostedGame(GameServer* server, int ticks, float dt);
// Stops serving and unloads the level.
void closeHostedGame(sarn::IBase* gameObject);

} // namespace kelv::vh
