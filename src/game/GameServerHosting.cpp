// The game server as start-up hosts it.
#include "game/GameServer.h"
#include "game/HostStart.h"
#include "net/NetServer.h"

namespace kelv::vh {

namespace {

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

bool startHostedGame(sarn::IBase* gameObject, const HostStart& start)
{
    GameServer* server = gameServerOf(gameObject);
    if (server == nullptr)
        return false;
    if (start.clock)
        server->setClock(*start.clock);
    server->setMaxNrOfPlayers(start.maxPlayers);
    server->setGamePlayMode(static_cast<GamePlayMode>(start.gamePlayMode));
    server->setGameLevelPath(start.levelPath);
    server->setGameStartup(start.gameModeScript);
    server->setTimeToNextWave(start.timeToNextWave);
    server->setSpawnDelay(start.spawnDelay);
    // The first sets both delays; the second then gives later rounds theirs.
    server->setDelayBeforeStartingGame(start.gameStartDelay);
    server->setRoundDelayBeforeStartingGame(start.roundStartDelay);
    server->setTeamRatio(start.alliedTeamRatio, start.axisTeamRatio);
    if (!server->startServer(start.address, start.port, "", 0))
        return false;
    if (sarn::io::NetServer* net = server->getNetServer()) {
        net->setPassword(start.password);
        if (start.reservedSlots > 0)
            net->setReservedPassword(start.reservedPassword, start.reservedSlots);
    }
    server->setBandwidthChokeLimit(start.bandwidthChokeLimit);
    server->setMaxAllowedConnectionType(static_cast<ConnectionType>(start.maxAllowedConnectionType));
    server->setAutoBalanceTeam(start.autoBalanceTeams);
    return true;
}

void updateHostedGame(sarn::IBase* gameObject, int ticks, float dt)
{
    if (GameServer* server = gameServerOf(gameObject))
        server->update(ticks, dt);
}

void closeHostedGame(sarn::IBase* gameObject)
{
    if (GameServer* server = gameServerOf(gameObject)) {
        server->disconnect(0);
        server->unload();
        server->close();
    }
}

} // namespace kelv::vh
