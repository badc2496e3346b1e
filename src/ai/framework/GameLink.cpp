#include "ai/framework/GameLink.h"

#include "game/ai/IAIGameCommands.h"
#include "io/Services.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::ai {

namespace {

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
    IAIGameCommands* commands = sarn::io::Services::process().aiCommands;
    return commands && commands->putIntoVehicle(player, vehicle);
}

void GameLink::setIsAiLevel(bool aiLevel)
{
    if (IAIGameCommands* commands = sarn::io::Services::process().aiCommands)
        commands->setIsAiLevel(aiLevel);
}

} // namespace kelv::vh::ai
