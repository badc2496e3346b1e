#include "ai/framework/GameLink.h"

#include "console/Console.h"
#include "game/GameServer.h"
#include "game/IGameServer.h"
#include "game/IMapChange.h"
#include "game/VHPlayer.h"
#include "rules/IScoreManager.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsSystem.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/templ/SimpleObjectTemplate.h"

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

sarn::world::IPlayer* GameLink::getPlayerFromName(const std::string& name)
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromName(name) : nullptr;
}

bool GameLink::killPlayer(int playerId)
{
    GameServer* server = gameServer();
    return server && server->killPlayer(playerId);
}

std::string GameLink::getRandomNameForTeam(int team)
{
    GameServer* server = gameServer();
    return server && team > 0 ? server->getRandomNameForTeam(static_cast<sarn::u32>(team)) : std::string();
}

bool GameLink::getIsAiLevel()
{
    GameServer* server = gameServer();
    return server && server->getIsAiLevel();
}

std::string GameLink::getGameLevelPath()
{
    GameServer* server = gameServer();
    return server ? server->getGameLevelPath() : std::string();
}

int GameLink::getGameStatus()
{
    GameServer* server = gameServer();
    return server ? static_cast<int>(server->getGameStatus()) : 0;
}

int GameLink::getGamePlayMode()
{
    GameServer* server = gameServer();
    return server ? static_cast<int>(server->getGamePlayMode()) : 0;
}

std::vector<sarn::world::IObject*> GameLink::getGridObjects()
{
    std::vector<sarn::world::IObject*> out;
    if (sarn::world::objectManager)
        for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
            out.push_back(object);
    return out;
}

sarn::world::IObject* GameLink::getObjectFromName(const std::string& name)
{
    return sarn::world::objectManager ? sarn::world::objectManager->getObjectFromNameHash(name) : nullptr;
}

std::string GameLink::getAITemplateNameOfTemplate(unsigned templateId)
{
    sarn::world::IObjectTemplate* t =
        sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(templateId) : nullptr;
    auto* simple = dynamic_cast<sarn::world::SimpleObjectTemplate*>(t);
    return simple ? simple->m_props.aiTemplate : std::string();
}

bool GameLink::runScript(const std::string& file, const std::vector<std::string>& arguments)
{
    sarn::io::Console* console = sarn::io::mainConsole;
    if (console == nullptr)
        return false;
    const auto argument = [&arguments](std::size_t i) { return i < arguments.size() ? arguments[i] : std::string(); };
    std::string result;
    return console->run(file, argument(0), argument(1), argument(2), argument(3), argument(4), argument(5),
                        argument(6), argument(7), result);
}

bool GameLink::hasGameServer() { return gameServer() != nullptr; }

bool GameLink::getGodMode()
{
    GameServer* server = gameServer();
    return server && server->getGodMode();
}

void GameLink::setGodMode(bool on)
{
    if (GameServer* server = gameServer())
        server->setGodMode(on);
}

bool GameLink::getSpawnAtCameraPosition()
{
    GameServer* server = gameServer();
    return server && server->getSpawnAtCameraPosition();
}

void GameLink::setSpawnAtCameraPosition(bool on)
{
    if (GameServer* server = gameServer())
        server->setSpawnAtCameraPosition(on);
}

bool GameLink::getShowAIStats() { return mapChange && mapChange->getShowAIStats(); }

void GameLink::setShowAIStats(bool on)
{
    if (mapChange)
        mapChange->setShowAIStats(on);
}

void GameLink::setGravity(float gravity)
{
    if (sarn::physics::basicPhysicsSystem)
        sarn::physics::basicPhysicsSystem->setGravity(gravity);
}

int GameLink::getTickets(int team)
{
    sarn::world::TeamScore* score =
        sarn::world::scoreManager && team > 0 ? sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team))
                                              : nullptr;
    return score ? score->tickets : 0;
}

void GameLink::setTickets(int team, int tickets)
{
    if (sarn::world::scoreManager && team > 0)
        if (sarn::world::TeamScore* score = sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team)))
            score->setTickets(tickets);
}

void GameLink::scoreTeamKill(sarn::world::IPlayer* player)
{
    if (sarn::world::scoreManager && player)
        sarn::world::scoreManager->scoreEvent(player, 6);
}

} // namespace kelv::vh::ai
