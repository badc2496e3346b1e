/*
 * Answers the AI's questions about the world and the game and carries out its requests, mostly by
 * forwarding them to the object manager, the terrain and the game server. The services may lack an
 * object manager or a terrain, and queries then give an empty, false or zero answer. Bot input is
 * not applied at once but queued on the bot's action buffer, stamped with the simulation tick.
 * installInProcess publishes the port in the process-wide services, and uninstallFromProcess
 * withdraws it.
 */
#include "game/ai/GameAIPort.h"

#include "game/GameServer.h"
#include "game/IMapChange.h"
#include "game/VHPlayer.h"
#include "gameobjects/IObjectiveManager.h"
#include "world/IPlayerControlObject.h"
#include "world/ITerrain.h"
#include "world/Simulation.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::ai {

const sarn::world::IObject* GameAIPort::getObject(sarn::u32 id) const
{
    return m_services.objectManager ? m_services.objectManager->getObjectFromGrid(id) : nullptr;
}

const sarn::world::ObjectMap& GameAIPort::getObjects() const
{
    // The return is a reference, so the empty answer needs an object that outlives the call.
    static const sarn::world::ObjectMap none;
    return m_services.objectManager ? m_services.objectManager->getAllObjectsFromGrid() : none;
}

void GameAIPort::getObjectsNear(const sarn::Pos3& centre, float radius, std::vector<const sarn::world::IObject*>& out,
                                sarn::world::ObjectPredicator* predicator) const
{
    if (m_services.objectManager == nullptr)
        return;
    sarn::world::ObjectList found;
    m_services.objectManager->getObjectsFromGrid(centre, radius, found, predicator);
    // Appends to what the caller already has in out. The separate list is needed because the grid
    // query fills its own list type.
    out.insert(out.end(), found.begin(), found.end());
}

bool GameAIPort::isLineBlocked(const sarn::Pos3& origin, const sarn::Vec3& ray) const
{
    return m_services.objectManager && m_services.objectManager->raycast(origin, ray, nullptr, nullptr, nullptr);
}

bool GameAIPort::intersectLine(const sarn::Pos3& origin, const sarn::Vec3& ray,
                               sarn::world::ObjectPredicator& predicator, const sarn::world::IObject*& hit,
                               sarn::Vec3& point) const
{
    if (m_services.objectManager == nullptr)
        return false;
    // Results land in locals first, so hit and point keep their former values when nothing is
    // struck. The normal and the number are required by the call and dropped.
    sarn::world::IObject* found = nullptr;
    sarn::Vec3 at;
    sarn::Vec3 normal;
    int unused = 0;
    if (!m_services.objectManager->intersectLine(found, at, normal, unused, origin, ray, &predicator))
        return false;
    hit = found;
    point = at;
    return true;
}

float GameAIPort::getTerrainHeight(float x, float z) const
{
    return m_services.terrain ? m_services.terrain->getHeight(x, z) : 0.0f;
}

GameStatus GameAIPort::getGameStatus() const
{
    return m_server.getGameStatus();
}

int GameAIPort::getGamePlayMode() const
{
    return static_cast<int>(m_server.getGamePlayMode());
}

bool GameAIPort::getIsAiLevel() const
{
    return m_server.getIsAiLevel();
}

const std::string& GameAIPort::getGameLevelPath() const
{
    return m_server.getGameLevelPath();
}

int GameAIPort::getNumberOfTickets(int team) const
{
    // The team is checked before the cast, which would turn a negative number into a huge unsigned
    // one.
    return team == 1 || team == 2 ? m_server.getNumberOfTickets(static_cast<sarn::u32>(team)) : 0;
}

std::vector<const sarn::world::IPlayer*> GameAIPort::getTeamPlayers(int team) const
{
    std::vector<const sarn::world::IPlayer*> out;
    for (VHPlayer* player : vhPlayers())
        if (player->getTeam() == team)
            out.push_back(player);
    return out;
}

std::vector<const sarn::world::IObject*> GameAIPort::getControlPoints() const
{
    std::vector<const sarn::world::IObject*> out;
    if (m_services.objectManager)
        for (sarn::world::IObject* point : m_services.objectManager->getControlPointVector())
            out.push_back(point);
    return out;
}

const gameobjects::IObjective* GameAIPort::getRootObjective(int team) const
{
    return gameobjects::objectiveManager ? gameobjects::objectiveManager->getRootObjective(team) : nullptr;
}

int GameAIPort::getMaterialToGiveDamage() const
{
    return m_server.getMaterialToGiveDamage();
}

bool GameAIPort::addBotInput(int playerId, const sarn::io::PlayerInput& input)
{
    VHPlayer* player =
        sarn::world::playerManager ? getVHPlayer(sarn::world::playerManager->getPlayerFromId(playerId)) : nullptr;
    // Only an AI player's buffer is used, so an id that belongs to a human gets false and his
    // input stays untouched.
    ActionBuffer* actions = player && player->getIsAIPlayer() ? player->getActionBuffer() : nullptr;
    // Outside a round nothing takes the queue, so it would only grow.
    if (actions == nullptr || m_server.getGameStatus() != GameStatus::Playing)
        return false;
    // A bot that runs ahead of the simulation loses its oldest input, not memory.
    actions->trimTo(c_maxQueuedBotActions - 1);
    // Trimming to one below the limit made room for this entry, so the queue ends at
    // c_maxQueuedBotActions at most.
    actions->pushBack(ActionBuffer::inputAction(input, static_cast<int>(m_simulation.getTick())));
    return true;
}

bool GameAIPort::putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle)
{
    using namespace sarn::world;
    auto* vhPlayer = dynamic_cast<VHPlayer*>(player);
    if (vhPlayer == nullptr || vehicle == nullptr)
        return false;
    // Sitting in the default vehicle counts as being on foot and needs no exit. The exit comes
    // before the new vehicle is checked, so the player can be out of the old one even when the
    // call returns false.
    if (vhPlayer->getVehicle() != vhPlayer->getDefaultVehicle())
        m_server.exitVehicle(vhPlayer, false);
    // The vehicle itself or an object it is attached to must be controllable.
    bool controllable = false;
    // Walks up the parents until one is controllable: for a part mounted on a vehicle, the part
    // itself may fail and its parent pass.
    for (IObject* o = vehicle; o && !controllable; o = o->m_parent)
        controllable = o->queryInterface(IID_IPlayerControlObject) != nullptr;
    // Unlike control, the player object interface must be on the given object itself, since that
    // object is what enterVehicle receives.
    if (!controllable || vehicle->queryInterface(IID_IPlayerObject) == nullptr)
        return false;
    return m_server.enterVehicle(vhPlayer, vehicle, false, false);
}

bool GameAIPort::killPlayer(int playerId)
{
    return m_server.killPlayer(playerId);
}

std::string GameAIPort::getRandomNameForTeam(int team)
{
    return team > 0 ? m_server.getRandomNameForTeam(static_cast<sarn::u32>(team)) : std::string();
}

void GameAIPort::setIsAiLevel(bool aiLevel)
{
    m_server.setIsAiLevel(aiLevel);
}

bool GameAIPort::getGodMode() const
{
    return m_server.getGodMode();
}

void GameAIPort::setGodMode(bool on)
{
    m_server.setGodMode(on);
}

bool GameAIPort::getSpawnAtCameraPosition() const
{
    return m_server.getSpawnAtCameraPosition();
}

void GameAIPort::setSpawnAtCameraPosition(bool on)
{
    m_server.setSpawnAtCameraPosition(on);
}

bool GameAIPort::getShowAIStats() const
{
    return mapChange && mapChange->getShowAIStats();
}

void GameAIPort::setShowAIStats(bool on)
{
    // Without a map change object the request is dropped, and getShowAIStats reads false.
    if (mapChange)
        mapChange->setShowAIStats(on);
}

void GameAIPort::installInProcess(IAIGamePlayers& players)
{
    sarn::io::Services& process = sarn::io::Services::s_process;
    // A port built on other services stays out of the process-wide ones, and the first port
    // installed keeps its place. aiGameView stands for all five entries, so they must be set and
    // cleared together.
    if (&m_services != &process || process.aiGameView != nullptr)
        return;
    process.aiPerception = this;
    process.aiGameView = this;
    process.botActions = this;
    // The services keep plain pointers to the port and to players, so both must live until
    // uninstallFromProcess.
    process.aiPlayers = &players;
    process.aiCommands = this;
}

void GameAIPort::uninstallFromProcess()
{
    sarn::io::Services& process = sarn::io::Services::s_process;
    // A port that was refused at installation may still call this; the check keeps it from
    // unhooking the one that is installed.
    if (process.aiGameView != this)
        return;
    process.aiPerception = nullptr;
    process.aiGameView = nullptr;
    process.botActions = nullptr;
    process.aiPlayers = nullptr;
    process.aiCommands = nullptr;
}

} // namespace kelv::vh::ai
