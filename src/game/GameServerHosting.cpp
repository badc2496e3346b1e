// The game server as start-up hosts it.
#include "game/GameServer.h"
#include "game/HostStart.h"
#include "net/NetServer.h"

namespace kelv::vh {

namespace {

// Gives null for a null object, for one that does not answer to IID_IGameServer, and for one whose
// concrete class is not GameServer. The static_cast relies on queryInterface having been asked for
// that very id; the dynamic_cast then checks the class at run time.
GameServer* gameServerOf(sarn::IBase* gameObject)
{
    sarn::IBase* face = gameObject ? gameObject->queryInterface(IID_IGameServer) : nullptr;
    return dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
}

} // namespace

bool initHostedGame(sarn::IBase* gameObject)
{
    GameServer* server = gameServerOf(gameObject);
    return server && server->init();
}

// True means that startServer succeeded. The settings fall into two groups around that call: those
// above it are in place when the server starts, those below it are applied to a running server.
bool startHostedGame(sarn::IBase* gameObject, const HostStart& start)
{
    GameServer* server = gameServerOf(gameObject);
    if (server == nullptr)
        return false;
    // With no clock given, setClock is not called and the server keeps what it has.
    if (start.clock)
        server->setClock(*start.clock);
    server->getChat().setConsoleInfoServer(start.consoleInfo);
    server->setGamePlayMode(static_cast<GamePlayMode>(start.gamePlayMode));
    server->setGameInfo(start.timeLimit, start.scoreLimit, 0, start.maxPlayers);
    // The player limit as configured, which the team share scales.
    server->setMaxNrOfPlayers(start.maxPlayers);
    server->setGameLevelPath(start.levelPath);
    server->setMaxNameTagDistance(start.nameTagDistance, start.nameTagDistanceScope);
    server->setGameStartup(start.gameModeScript);
    server->setNrOfRounds(start.rounds);
    server->setTimeToNextWave(start.timeToNextWave);
    server->setSpawnDelay(start.spawnDelay);
    server->getRules().getDamageRules().setSoldierFFRatio(start.soldierFriendlyFire);
    server->getRules().getDamageRules().setVehicleFFRatio(start.vehicleFriendlyFire);
    // The first sets both delays; the second then gives later rounds theirs.
    server->setDelayBeforeStartingGame(start.gameStartDelay);
    server->setRoundDelayBeforeStartingGame(start.roundStartDelay);
    server->getRules().getTicketRules().setTicketRatio(start.ticketRatio);
    server->getRules().getTicketRules().setAttackerTicketsMod(start.attackerTicketsMod);
    server->setTeamRatio(start.alliedTeamRatio, start.axisTeamRatio);
    // A failed start leaves the settings above in place and skips the ones below, the passwords
    // among them.
    if (!server->startServer(start.address, start.port, "", 0))
        return false;
    // The net server is asked for only after the start. If there is none, both passwords are
    // passed over and the start still counts as a success.
    if (sarn::io::NetServer* net = server->getNetServer()) {
        net->setPassword(start.password);
        if (start.reservedSlots > 0)
            net->setReservedPassword(start.reservedPassword, start.reservedSlots);
    }
    server->getConnectionRates().setBandwidthChokeLimit(start.bandwidthChokeLimit);
    server->getConnectionRates().setMaxAllowedConnectionType(static_cast<ConnectionType>(start.maxAllowedConnectionType));
    server->setAllowNoseCam(start.allowNoseCam);
    server->setExternalViews(start.externalViews);
    server->setAutoBalanceTeam(start.autoBalanceTeams);
    server->getRules().getDamageRules().setKickBack(start.kickBack);
    server->getRules().getDamageRules().setKickBackOnSplash(start.kickBackOnSplash);
    server->getRules().getDamageRules().setSoldierFFRatioOnSplash(start.soldierFriendlyFireOnSplash);
    server->getRules().getDamageRules().setVehicleFFRatioOnSplash(start.vehicleFriendlyFireOnSplash);
    server->setTKPunishMode(start.teamKillPunish);
    server->setCrossHairCenterPoint(start.crossHairCenterPoint);
    return true;
}

// Looks the server up on each call; a caller that keeps the pointer from hostedGameServer can use
// the other overload and save the query and the cast.
void updateHostedGame(sarn::IBase* gameObject, int ticks, float dt)
{
    updateHostedGame(gameServerOf(gameObject), ticks, dt);
}

GameServer* hostedGameServer(sarn::IBase* gameObject)
{
    return gameServerOf(gameObject);
}

void updateHostedGame(GameServer* server, int ticks, float dt)
{
    if (server)
        server->update(ticks, dt);
}

// Undoes startHostedGame. The chat's pointer to the console info is cleared first, so that nothing
// said during the disconnect, the unload or the close goes through it. An object that is no
// GameServer is ignored.
void closeHostedGame(sarn::IBase* gameObject)
{
    if (GameServer* server = gameServerOf(gameObject)) {
        server->getChat().setConsoleInfoServer(nullptr);
        server->disconnect(0);
        server->unload();
        server->close();
    }
}

} // namespace kelv::vh
