/*
 * Answers the AI's questions about the running game and passes its orders on. Calls look up the
 * process-wide manager or the context's game face afresh, so none is kept from one call to the
 * next and a manager may come or go while the link lives. Where the target is absent, a question
 * gets a neutral answer (null, zero, false or empty) and an order does nothing.
 */
#include "ai/framework/GameLink.h"

#include "ai/knowledge/TemplateFaces.h"
#include "console/Console.h"
#include "game/ai/IAIGameCommands.h"
#include "game/ai/IAIGameView.h"
#include "rules/IScoreManager.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsSystem.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::ai {

namespace {

// Team and connection sit behind a second interface of the player. Null comes back for a null
// player as well as for one that does not answer to that interface, and both callers test for it.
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
    // Only the pointers are copied: players who join or leave later do not change the caller's
    // list, and the list does not keep a player alive.
    return {players.begin(), players.end()};
}

std::size_t GameLink::getPlayerCount()
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayers().size() : 0;
}

sarn::world::IPlayer* GameLink::getFirstPlayer()
{
    // front() of an empty list is undefined, so a manager without players is answered like no
    // manager at all.
    if (sarn::world::playerManager == nullptr || sarn::world::playerManager->getPlayers().empty())
        return nullptr;
    return sarn::world::playerManager->getPlayers().front();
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
    // A player without a standing counts as team 0, which getTickets and setTickets turn away,
    // since they take only teams above 0.
    return standing ? standing->getTeam() : 0;
}

bool GameLink::putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle)
{
    IAIGameCommands* game = commands();
    return game && game->putIntoVehicle(player, vehicle);
}

void GameLink::setIsAiLevel(bool aiLevel)
{
    if (IAIGameCommands* game = commands())
        game->setIsAiLevel(aiLevel);
}

sarn::world::IPlayer* GameLink::getPlayerFromName(const std::string& name)
{
    return sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromName(name) : nullptr;
}

bool GameLink::killPlayer(int playerId)
{
    IAIGameCommands* game = commands();
    return game && game->killPlayer(playerId);
}

std::string GameLink::getRandomNameForTeam(int team)
{
    IAIGameCommands* game = commands();
    return game ? game->getRandomNameForTeam(team) : std::string();
}

bool GameLink::getIsAiLevel()
{
    const IAIGameView* game = view();
    return game && game->getIsAiLevel();
}

std::string GameLink::getGameLevelPath()
{
    const IAIGameView* game = view();
    return game ? game->getGameLevelPath() : std::string();
}

int GameLink::getGameStatus()
{
    const IAIGameView* game = view();
    // The status goes out as its plain number. Without a view it is 0, so a caller that waits for
    // the 1 of a round in play sees none.
    return game ? static_cast<int>(game->getGameStatus()) : 0;
}

int GameLink::getGamePlayMode()
{
    const IAIGameView* game = view();
    return game ? game->getGamePlayMode() : 0;
}

std::vector<sarn::world::IObject*> GameLink::getGridObjects()
{
    std::vector<sarn::world::IObject*> out;
    // The ids are left behind; only the objects go out, in the order in which the grid yields
    // them.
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
    // t is null when there is no template manager, so simpleTemplateOf has to accept null; the one
    // test below then covers that case and a template of another class.
    const sarn::world::ISimpleObjectTemplate* simple = simpleTemplateOf(t);
    return simple ? simple->getAITemplate() : std::string();
}

bool GameLink::runScript(const std::string& file, const std::vector<std::string>& arguments)
{
    sarn::io::Console* console = sarn::io::mainConsole;
    if (console == nullptr)
        return false;
    // The console takes eight separate arguments, so a shorter list is filled up with empty
    // strings and anything past the eighth is dropped. With three given, 0 to 2 are passed on and
    // 3 to 7 are empty.
    const auto argument = [&arguments](std::size_t i) { return i < arguments.size() ? arguments[i] : std::string(); };
    // The console needs a place for the script's result text, but the text ends here; the caller
    // learns only whether the run succeeded.
    std::string result;
    return console->run(file, argument(0), argument(1), argument(2), argument(3), argument(4), argument(5),
                        argument(6), argument(7), result);
}

// Ask this first to tell a switch that is off from one with no game server behind it, as the
// getters below answer false in both cases.
bool GameLink::hasGameServer() { return commands() != nullptr; }

bool GameLink::getGodMode()
{
    const IAIGameCommands* game = commands();
    return game && game->getGodMode();
}

void GameLink::setGodMode(bool on)
{
    if (IAIGameCommands* game = commands())
        game->setGodMode(on);
}

bool GameLink::getSpawnAtCameraPosition()
{
    const IAIGameCommands* game = commands();
    return game && game->getSpawnAtCameraPosition();
}

void GameLink::setSpawnAtCameraPosition(bool on)
{
    if (IAIGameCommands* game = commands())
        game->setSpawnAtCameraPosition(on);
}

bool GameLink::getShowAIStats()
{
    const IAIGameCommands* game = commands();
    return game && game->getShowAIStats();
}

void GameLink::setShowAIStats(bool on)
{
    if (IAIGameCommands* game = commands())
        game->setShowAIStats(on);
}

void GameLink::setGravity(float gravity)
{
    // The physics system is shared by the whole process, so the new gravity is not confined to the
    // AI or to one player.
    if (sarn::physics::basicPhysicsSystem)
        sarn::physics::basicPhysicsSystem->setGravity(gravity);
}

int GameLink::getTickets(int team)
{
    // The team is tested before it is made unsigned: -1 would otherwise turn into 4294967295 and
    // be looked up as a team.
    sarn::world::TeamScore* score =
        sarn::world::scoreManager && team > 0 ? sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team))
                                              : nullptr;
    return score ? score->tickets : 0;
}

void GameLink::setTickets(int team, int tickets)
{
    // Same bounds as in getTickets, but the change goes through the record's own setter and not
    // straight into the tickets field. A team without a record is passed over.
    if (sarn::world::scoreManager && team > 0)
        if (sarn::world::TeamScore* score = sarn::world::scoreManager->getTeamScoreRecord(static_cast<unsigned>(team)))
            score->setTickets(tickets);
}

void GameLink::scoreTeamKill(sarn::world::IPlayer* player)
{
    // A null player is dropped here, so the score manager is not asked to charge nobody.
    if (sarn::world::scoreManager && player)
        sarn::world::scoreManager->scoreEvent(player, 6);
}

} // namespace kelv::vh::ai
