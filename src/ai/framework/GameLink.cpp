#include "ai/framework/GameLink.h"

#include "game/GameServer.h"
#include "game/IGameServer.h"
#include "game/VHPlayer.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::ai {

namespace {

GameServer* gameServer()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    return dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
}

sarn::world::IPlayerStanding* standingOf(sarn::world::IPlayer* player)
{
    return player ? static_cast<sarn::world::IPlayerStanding*>(
                        player->queryInterface(sarn::world::IID_IPlayerStanding))
                  : nullptr;
}

} // namespace

std::vector<sarn::world::IPlayer*> GameLink::getPlayers()
{
    if (sarn::world::playerManager == nullptr)
        return {};
    const sarn::world::PlayerList& players = sarn::world::playerManager->getPlayers();
    return {players.begin(), players.end()};
}

sarn::world::IPlayer* GameLink::getPlayerFromId(int id)
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(id) : nullptr;
}

sarn::world::IPlayer* GameLink::getNextPlayerFromId(int id)
{
    return sarn::world::playerManager ? sarn::world::playerManager->getNextPlayerFromId(id) : nullptr;
}

sarn::world::IPlayer* GameLink::getLocalHumanPlayer()
{
    return sarn::world::playerManager ? sarn::world::playerManager->getLocalHumanPlayer() : nullptr;
}

bool GameLink::isConnected(sarn::world::IPlayer* player)
{
    sarn::world::IPlayerStanding* standing = standingOf(player);
    return standing && standing->getIsConnected();
}

int GameLink::getTeam(sarn::world::IPlayer* player)
{
    sarn::world::IPlayerStanding* standing = standingOf(player);
    return standing ? standing->getTeam() : 0;
}

bool GameLink::putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle)
{
    using namespace sarn::world;
    GameServer* server = gameServer();
    auto* vhPlayer = dynamic_cast<VHPlayer*>(player);
    if (server == nullptr || vhPlayer == nullptr || vehicle == nullptr)
        return false;
    if (vhPlayer->getVehicle() != vhPlayer->getDefaultVehicle())
        server->exitVehicle(vhPlayer, false);
    // The vehicle itself or an object it is attached to must be controllable.
    bool controllable = false;
    for (IObject* o = vehicle; o && !controllable; o = o->m_parent)
        controllable = o->queryInterface(IID_IPlayerControlObject) != nullptr;
    if (!controllable || vehicle->queryInterface(IID_IPlayerObject) == nullptr)
        return false;
    return server->enterVehicle(vhPlayer, vehicle, false, false);
}

void GameLink::setIsAiLevel(bool aiLevel)
{
    if (GameServer* server = gameServer())
        server->setIsAiLevel(aiLevel);
}

} // namespace kelv::vh::ai
