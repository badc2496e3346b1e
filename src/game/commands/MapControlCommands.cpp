// Display switches the server only stores, the network server, team
// balance, round delays and limits, friendly fire, and the change of map.
#include <string>

#include "game/commands/GameCommands.h"
#include "multiplayer/PingAdjust.h"

namespace kelv::vh {

// Builds its part of the table in strict sequence, switching between rows of its own and the
// shares below. Those shares are functions of their own because the admin group lists them a
// second time, so a row added to one of them turns up in both groups, while a row added here turns
// up once.
void appendMapControlCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using GS = IGameServer;
    using R = IGameRules;
    using M = IMapChange;
    // The rows marked Static and always are tied to a global variable and need no object; the
    // others look up their target first. For connectionType the getter casts the server's stored
    // number to the enumeration so that the answer is written as a name: 5 comes out as "CTLanT1",
    // and a number outside 0 to 5 as "CTNumTypes".
    rows.insert(rows.end(), {
        serverSetting<"bool">("showAIStats", mapChangeTarget, &M::getShowAIStats, &M::setShowAIStats),
        serverSetting<"bool">("showNetworkInfo", mapChangeTarget, &M::getShowNetworkInfo, &M::setShowNetworkInfo),
        property<"bool">("enableConFileCache", Static, always, field(&conFileCacheEnabled)),
        serverSetting<"ConnectionType">(
            "connectionType", serverTarget,
            [](GS& s) { return static_cast<ConnectionType>(s.getConnectionType()); },
            [](GS& s, ConnectionType type) { s.setConnectionType(type); }),
        serverSetting<"bool">("isAiLevel", rulesTarget, &R::getIsAiLevel, &R::setIsAiLevel),
        serverSetting<"bool">("spawnAtCameraPosition", rulesTarget, &R::getSpawnAtCameraPosition,
                              &R::setSpawnAtCameraPosition),
        method<"bool">("disconnect", Dynamic, rulesTarget,
                       [](R& r) {
                           r.disconnect();
                           // A constant that tells nothing about how the disconnect went; it is
                           // there because the row is declared with a bool result.
                           return false;
                       },
                       noResult),
        serverSetting<"float">("packetDropRatio", rulesTarget, &R::getPacketDropRatio, &R::setPacketDropRatio),
        property<"bool">("useAutoPingAdjust", Static, always, field(&useAutoPingAdjust)),
    });
    // Pushed by itself, since the next rows come from a share and the order of calls is the order
    // of the table.
    rows.push_back(
        serverSetting<"bool">("autoBalanceTeam", serverTarget, &GS::getAutoBalanceTeam, &GS::setAutoBalanceTeam));
    appendRoundDelayCommands(rows);
    rows.insert(rows.end(), {
        serverSetting<"int">("nrOfRounds", serverTarget, &GS::getNrOfRounds, &GS::setNrOfRounds),
        method<"void", "U32">("setMinNrOfPlayers", Dynamic, serverTarget, &GS::setMinNrOfPlayers),
    });
    // Places timeLimit and scoreLimit between setMinNrOfPlayers and ticketRatio.
    appendLimitCommands(rows);
    rows.push_back(serverSetting<"float">("ticketRatio", rulesTarget, &R::getTicketRatio, &R::setTicketRatio));
    appendFriendlyFireCommands(rows);
    appendMapChangeCommands(rows);
}

// The three rows all act on the game server, so they need a game object that answers to
// IID_IGameServer; a game that offers only its rules leaves them inactive.
void appendRoundDelayCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using GS = IGameServer;
    rows.insert(rows.end(), {
        serverSetting<"float">("delayBeforeStartingGame", serverTarget, &GS::getDelayBeforeStartingGame,
                               &GS::setDelayBeforeStartingGame),
        serverSetting<"float">("roundDelayBeforeStartingGame", serverTarget, &GS::getRoundDelayBeforeStartingGame,
                               &GS::setRoundDelayBeforeStartingGame),
        serverSetting<"float">("timeBeforeRestartMap", serverTarget, &GS::getTimeBeforeRestartMap,
                               &GS::setTimeBeforeRestartMap),
    });
}

// The two limits live in different interfaces: the time limit is reached through the rules and the
// score limit through the game server. Both are declared unsigned, so the getters and setters
// bound here must keep to that type.
void appendLimitCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using GS = IGameServer;
    using R = IGameRules;
    rows.insert(rows.end(), {
        serverSetting<"unsigned int">("timeLimit", rulesTarget, &R::getTimeLimit, &R::setTimeLimit),
        serverSetting<"unsigned int">("scoreLimit", serverTarget, &GS::getScoreLimit, &GS::setScoreLimit),
    });
}

// Puts the spawn wave times, held by the game server, in one share with the friendly fire and
// kick-back ratios, held by the rules. Each ratio has a second setting for splash damage with a
// getter and setter of its own, so changing soldierFFRatio does not go through the setter of
// soldierFFRatioOnSplash.
void appendFriendlyFireCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using GS = IGameServer;
    using R = IGameRules;
    rows.insert(rows.end(), {
        serverSetting<"float">("timeToNextWave", serverTarget, &GS::getTimeToNextWave, &GS::setTimeToNextWave),
        serverSetting<"float">("spawnWaveTime", serverTarget, &GS::getSpawnWaveTime, &GS::setSpawnWaveTime),
        serverSetting<"float">("soldierFFRatio", rulesTarget, &R::getSoldierFFRatio, &R::setSoldierFFRatio),
        serverSetting<"float">("vehicleFFRatio", rulesTarget, &R::getVehicleFFRatio, &R::setVehicleFFRatio),
        serverSetting<"float">("soldierFFRatioOnSplash", rulesTarget, &R::getSoldierFFRatioOnSplash,
                               &R::setSoldierFFRatioOnSplash),
        serverSetting<"float">("vehicleFFRatioOnSplash", rulesTarget, &R::getVehicleFFRatioOnSplash,
                               &R::setVehicleFFRatioOnSplash),
        serverSetting<"float">("kickBack", rulesTarget, &R::getKickBack, &R::setKickBack),
        // Listed twice; the console only ever reaches the first.
        serverSetting<"float">("kickBackOnSplash", rulesTarget, &R::getKickBackOnSplash, &R::setKickBackOnSplash),
        serverSetting<"float">("kickBackOnSplash", rulesTarget, &R::getKickBackOnSplash, &R::setKickBackOnSplash),
    });
}

// The rows depend on two separate objects: restartMap needs the round rules, the other two need
// the map change object. Each is looked up on its own, so one command can be active while the
// others are not.
void appendMapChangeCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    rows.insert(rows.end(), {
        method<"void">("restartMap", Dynamic, roundRulesTarget, &IRoundRules::restartMap),
        method<"void">("runNextLevel", Dynamic, mapChangeTarget, &IMapChange::runNextLevel),
        method<"void", "std::string", "std::string", "std::string">("setNextLevel", Dynamic, mapChangeTarget,
                                                                    &IMapChange::setNextLevel),
    });
}

} // namespace kelv::vh
