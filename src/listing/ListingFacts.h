#pragma once
// What the listing keys report, gathered from the game, the settings and the
// start-up at the moment a listing service answers.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/ServerSettings.h"

namespace kelv::matchmaking {

struct ListingPlayer {
    std::string name;
    int kills = 0;
    int deaths = 0;
    int score = 0;
    int ping = 0;
    int team = 0;
};

struct ListingFacts {
    // Without a game object no section is written; info and rules also need the game server.
    bool hasGame = false;
    bool hasGameServer = false;

    std::string versionNumber;
    vh::ServerSettings settings;
    int port = 0;
    std::string levelName;
    // The game's play mode for the game type and tickets, and the start-up's for the rules.
    int gamePlayMode = 0;
    int serverGamePlayMode = 0;
    int gameStatus = 0;
    bool hasPassword = false;
    std::string modName;
    std::string mapId;
    float averageFps = 0.0f;
    // Team 1 and 2: tickets, score and captures.
    struct Team {
        std::int32_t tickets = 0;
        std::int32_t score = 0;
        std::int32_t captures = 0;
    };
    Team teams[2];
    std::uint32_t timeLimit = 0;
    double worldTime = 0.0;
    float spawnDelay = 0.0f;
    std::set<std::string> activeMods;
    int contentCheck = 0;
    std::uint32_t cpuMhz = 0;
    // The human players in the player manager's order.
    std::vector<ListingPlayer> humans;
};

} // namespace kelv::matchmaking
