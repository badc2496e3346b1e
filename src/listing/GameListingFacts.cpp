/*
 * Builds a fresh ListingFacts from the game's global objects and the setup, and returns it by
 * value. Whatever source is absent leaves its fields at their defaults, so a caller has to look at
 * hasGame and hasGameServer before trusting the rest. The human players are collected last, by a
 * helper that appends to the list.
 */
#include "listing/GameListingFacts.h"

#include "base/WorldPref.h"
#include "game/Game.h"
#include "game/IGameServer.h"
#include "game/ISetup.h"
#include "io/System.h"
#include "rules/IScoreManager.h"
#include "world/IPlayer.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::matchmaking {

namespace {

std::uint32_t cpuMhz()
{
    // The processor does not change while the server runs.
    static const std::uint32_t mhz = [] {
        sarn::io::System::getInfo();
        return sarn::io::System::getCPUMHZ();
    }();
    return mhz;
}

void gatherHumans(std::vector<ListingPlayer>& humans)
{
    if (!sarn::world::playerManager)
        return;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        // Null entries and AI players are skipped, so positions in the list count humans only:
        // human, AI, human gives entries 0 and 1.
        if (!player || player->getIsAIPlayer())
            continue;
        ListingPlayer entry;
        entry.name = player->getName();
        // A player without a standing is still listed, with kills, deaths, score and team at 0.
        if (auto* standing =
                static_cast<sarn::world::IPlayerStanding*>(player->queryInterface(sarn::world::IID_IPlayerStanding))) {
            entry.kills = standing->getKills();
            entry.deaths = standing->getDeaths();
            entry.score = standing->getScore();
            entry.team = standing->getTeam();
        }
        entry.ping = player->getPing();
        humans.push_back(std::move(entry));
    }
}

} // namespace

ListingFacts gatherGameListingFacts(vh::ISetup& setup, float averageFps)
{
    ListingFacts facts;
    sarn::IBase* object = vh::game;
    if (!object)
        return facts;
    facts.hasGame = true;
    auto* server = static_cast<vh::IGameServer*>(object->queryInterface(vh::IID_IGameServer));
    facts.hasGameServer = server != nullptr;
    facts.versionNumber = vh::Game::getVersionNumber();
    facts.settings = setup.getServerSettings();
    facts.levelName = setup.getCurrentLevel().level;
    // This mode comes from the settings; gamePlayMode below comes from the game object and stays 0
    // if that is not a vh::Game.
    facts.serverGamePlayMode = static_cast<int>(facts.settings.gamePlayMode);
    facts.modName = setup.getModName();
    facts.mapId = setup.getMapId();
    facts.averageFps = averageFps;
    facts.activeMods = setup.getActiveMods();
    facts.contentCheck = setup.getServerContentCheck();
    facts.cpuMhz = cpuMhz();
    facts.worldTime = sarn::WorldPref::mWorldTime;
    if (auto* g = dynamic_cast<vh::Game*>(object)) {
        facts.gamePlayMode = static_cast<int>(g->getGamePlayMode());
        facts.gameStatus = static_cast<int>(g->getGameStatus());
    }
    // Without the server interface the port, spawn delay and time limit stay 0 and hasPassword
    // stays false.
    if (server) {
        facts.port = server->getPort();
        facts.spawnDelay = server->getSpawnDelay();
        facts.hasPassword = server->hasPassword();
        facts.timeLimit = server->getTimeLimit();
    }
    if (sarn::world::scoreManager)
        for (unsigned team = 1; team <= 2; ++team) {
            // Team numbers start at 1 and the array at 0, so team 2 lands in teams[1]. The braces
            // follow the order of Team's fields: tickets, score, captures.
            const sarn::world::TeamScore score = sarn::world::scoreManager->getTeamScore(team);
            facts.teams[team - 1] = {score.tickets, score.score, score.captures};
        }
    gatherHumans(facts.humans);
    return facts;
}

} // namespace kelv::matchmaking
