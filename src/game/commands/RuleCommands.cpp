// The rules of a round as the game-mode and level scripts set them:
// tickets, spawning, victory, damage, bot names, the current level and the
// replication core's tuning.
#include <string>

#include "game/commands/GameCommands.h"
#include "multiplayer/GhostManager.h"
#include "net/NetworkManager.h"

namespace kelv::vh {

namespace {

// Reads the global at each call, so the answer follows whatever networkManager holds at that
// moment, null included. A pointer taken once, while the command rows are being built, would stay
// as it was then.
sarn::io::NetworkManager* currentNetworkManager() { return sarn::io::networkManager; }

// Ties the name "networkManager" to the function that finds the object, not to the object itself.
// That is what lets it be a compile-time constant although the manager is only known at run time.
// Of the rows below, only interpolationTime and extrapolationTime go through it.
constexpr sarn::cmd::Target<sarn::io::NetworkManager> networkManagerTarget{"networkManager",
                                                                           &currentNetworkManager};

} // namespace

// Adds its rows at the end of the table and leaves those already there as they are. The quoted
// type names give the result first and then the arguments: "void", "U32", "float" stands for a
// call that returns nothing and takes an unsigned number and a float. A change to a handler's
// signature therefore has to be made in these names too. Nothing is set while the table is built;
// the getters, setters and lambdas are only stored in the rows.
void appendRuleCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using GS = IGameServer;
    using R = IGameRules;
    using NM = sarn::io::NetworkManager;
    // Rows made with serverSetting carry a getter and a setter, while a plain "set..." method row
    // such as setMinorVictory or setGodMode offers no way to read the value back. A lambda stands
    // where the command's types differ from the rule's: setTeamRatio takes whole numbers, so 3 and
    // 2 arrive as 3.0f and 2.0f, and a ticket count of 4294967295 arrives as -1. That count goes
    // to the running round through roundRulesTarget, whereas setNumberOfTickets goes through
    // rulesTarget. numDeltasPerBaseLine alone uses always, as it needs no target object to be
    // found first.
    rows.insert(rows.end(), {
        // Tickets and teams.
        method<"void", "U32", "U32">("setNumberOfTickets", Dynamic, rulesTarget, &R::setNumberOfTickets),
        method<"void", "U32", "U32">("setNumberOfTicketPerPlayer", Dynamic, rulesTarget,
                                     &R::setNumberOfTicketPerPlayer),
        method<"void", "U32", "U32">("setCurrentNumberOfTickets", Dynamic, roundRulesTarget,
                                     [](IRoundRules& rules, sarn::u32 team, sarn::u32 tickets) {
                                         // Counts from 2^31 on are negative, which the score keeps at 0.
                                         rules.setCurrentNumberOfTickets(team, static_cast<std::int32_t>(tickets));
                                     }),
        method<"void", "U32", "float">("setTicketLostPerMin", Dynamic, rulesTarget, &R::setTicketLostPerMin),
        method<"void", "U32", "U32">("setTeamRatio", Dynamic, rulesTarget, [](R& r, sarn::u32 team1, sarn::u32 team2) {
            r.setTeamRatio(static_cast<float>(team1), static_cast<float>(team2));
        }),
        serverSetting<"bool">("forcePlayerToTeam", serverTarget, &GS::getForcePlayerToTeam,
                              &GS::setForcePlayerToTeam),
        serverSetting<"U8">("assultTeam", rulesTarget, &R::getAssultTeam, &R::setAssultTeam),
        method<"void", "int">("setTeam", Dynamic, rulesTarget, &R::setTeam),
        // Spawning and bots.
        serverSetting<"bool">("spawnPlayers", serverTarget, &GS::getSpawnPlayers, &GS::setSpawnPlayers),
        serverSetting<"bool">("spawnWaves", serverTarget, &GS::getSpawnWaves, &GS::setSpawnWaves),
        serverSetting<"float">("spawnDelay", serverTarget, &GS::getSpawnDelay, &GS::setSpawnDelay),
        serverSetting<"bool">("autoSpawnBots", serverTarget, &GS::getAutoSpawnBots, &GS::setAutoSpawnBots),
        // Round end, victory and restart.
        method<"void", "float">("setMinorVictory", Dynamic, serverTarget, &GS::setMinorVictory),
        method<"void", "float">("setMajorVictory", Dynamic, serverTarget, &GS::setMajorVictory),
        method<"void">("restartServer", Dynamic, mapChangeTarget, &IMapChange::restartServer),
        serverSetting<"bool">("exitAtRestart", mapChangeTarget, &IMapChange::getExitAtRestart,
                              &IMapChange::setExitAtRestart),
        method<"void", "std::string", "std::string", "std::string">("setCurrentLevel", Dynamic, setupTarget,
                                                                    &ISetup::setCurrentLevel),
        method<"void", "U32">("setMissionNr", Dynamic, mapChangeTarget, &IMapChange::setMissionNr),
        // Damage, debug drawing and name tags.
        serverSetting<"float">("damageForBeingOutSideWorld", serverTarget, &GS::getDamageForBeingOutSideWorld,
                               &GS::setDamageForBeingOutSideWorld),
        serverSetting<"U8">("materialToGiveDamage", serverTarget, &GS::getMaterialToGiveDamage,
                            &GS::setMaterialToGiveDamage),
        method<"void", "bool">("setGodMode", Dynamic, serverTarget, &GS::setGodMode),
        serverSetting<"bool">("debugDamage", serverTarget, &GS::getDebugDamage, &GS::setDebugDamage),
        serverSetting<"bool">("drawDebug", serverTarget, &GS::getDrawDebug, &GS::setDrawDebug),
        method<"void">("clearDebugLines", Dynamic, rulesTarget, &R::clearDebugLines),
        method<"void", "float", "float">("setMaxNameTagDistance", Dynamic, rulesTarget, &R::setMaxNameTagDistance),
        // Bot names.
        method<"void", "U32", "std::string">("addFirstNameOnTeam", Dynamic, rulesTarget, &R::addFirstNameOnTeam),
        method<"void", "U32", "std::string">("addSecondNameOnTeam", Dynamic, rulesTarget, &R::addSecondNameOnTeam),
        method<"std::string", "U32">("getRandomNameForTeam", Dynamic, rulesTarget, &R::getRandomNameForTeam),
        serverSetting<"bool">("randomNames", rulesTarget, &R::getRandomNames, &R::setRandomNames),
        // Network tuning and statistics.
        method<"bool", "int">("getStatsGatheringEnabled", Dynamic, rulesTarget, &R::getStatsGatheringEnabled),
        method<"void", "int", "bool">("setStatsGatheringEnabled", Dynamic, rulesTarget,
                                      &R::setStatsGatheringEnabled),
        property<"uint">("numDeltasPerBaseLine", Static, always, field(&GhostManager::m_numDeltasPerBaseLine)),
        serverSetting<"U32">("interpolationTime", networkManagerTarget, &NM::getInterpolationTime,
                             &NM::setInterpolationTime),
        serverSetting<"U32">("extrapolationTime", networkManagerTarget, &NM::getExtrapolationTime,
                             &NM::setExtrapolationTime),
    });
}

} // namespace kelv::vh
