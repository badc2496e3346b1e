// The end of a round's world, the restart of the same map for the next
// round, and the request for a change of map.
#include <cstdint>
#include <vector>

#include "world/IAIMain.h"
#include "game/GameIds.h"
#include "game/GameServer.h"
#include "game/GameServerRoundParts.h"
#include "multiplayer/IConnectionGhosts.h"
#include "game/IEventLogger.h"
#include "game/VHPlayer.h"
#include "gameobjects/IControlPoint.h"
#include "gameobjects/IKitObject.h"
#include "world/IObjectSpawner.h"
#include "gameobjects/IObjectiveManager.h"
#include "gameobjects/ISupplyDepot.h"
#include "multiplayer/ConnectionEvents.h"
#include "net/NetworkManager.h"
#include "world/IObjectManager.h"
#include "world/camera/IDeathCamera.h"

namespace kelv::vh {

using namespace rounds;

namespace {

// Gives 0 for a null object and for one without a template, so the filters below can compare class
// ids without checks of their own.
sarn::u32 templateClass(const sarn::world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

// The registered objects that match, gathered first: destroying one may
// change the manager's map.
template <class Match>
std::vector<sarn::world::IObject*> registeredObjects(sarn::world::IObjectManager* objects, Match match)
{
    std::vector<sarn::world::IObject*> found;
    // Without a manager the list stays empty and the callers' loops do nothing. Null and already
    // destroyed objects are dropped before match runs, so a match may dereference its argument.
    if (objects)
        for (const auto& [id, object] : objects->getAllRegisteredObjects())
            if (object && !object->isObjectDestroyed() && match(object))
                found.push_back(object);
    return found;
}

// Null for a null object. The cast is unchecked, so iid must be the id that belongs to Face.
template <class Face>
Face* faceOf(sarn::world::IObject* object, sarn::u32 iid)
{
    return object ? static_cast<Face*>(object->queryInterface(iid)) : nullptr;
}

} // namespace

// Clears nothing itself: it files the request with m_round, sets the end status and records 0 as
// the winner, which is neither team 1 nor team 2.
void GameServer::restartServer()
{
    m_round.requestRestart();
    setGameStatus(GameStatus::EndGame);
    if (m_services.scoreManager)
        m_services.scoreManager->setWinner(0);
}

// Works in three steps: players are killed and their cameras placed, free vehicles are destroyed,
// then kits and objects flagged for removal. The player step needs no object manager, so it runs
// before the check for one.
void GameServer::clearWorld()
{
    for (VHPlayer* player : vhPlayers()) {
        if (player->m_isAlive) {
            killPlayer(player, false);
            // The vehicle is asked for after the kill, so what moves to the origin is whatever the
            // bot still controls then.
            if (player->getIsAIPlayer())
                if (sarn::world::IObject* vehicle = player->getVehicle())
                    vehicle->setAbsolutePosition(sarn::Pos3{0.0f, 0.0f, 0.0f});
        }
        if (player->getIsAIPlayer())
            continue;
        sarn::world::IObject* camera = player->getDefaultCamera();
        if (camera == nullptr)
            continue;
        using sarn::world::IDeathCamera;
        if (auto* death = static_cast<IDeathCamera*>(camera->queryInterface(sarn::world::IID_IDeathCamera)))
            death->setDeathCamera(true, nullptr);
        sarn::Mat4 place;
        if (gameSetup)
            place.setTranslation(gameSetup->getBeforeSpawnCameraPosition(player->getTeam()));
        camera->setAbsoluteTransformation(place);
    }
    if (m_services.objectManager == nullptr)
        return;
    // Vehicles standing on their own go; those that are part of another object stay.
    const std::size_t bound = m_services.objectManager->getPcoMap().size();
    // Destroying may change the map, so each pass searches afresh and destroys one object instead
    // of going on with an old iterator. The bound, taken beforehand, ends the loop even if an
    // object stays listed: 3 entries allow at most 4 passes.
    for (std::size_t pass = 0; pass <= bound; ++pass) {
        sarn::world::IObject* free = nullptr;
        for (const auto& [id, object] : m_services.objectManager->getPcoMap())
            if (object && object->m_parent == nullptr && !object->isObjectDestroyed()) {
                free = object;
                break;
            }
        if (free == nullptr)
            break;
        destroyObject(free);
    }
    for (sarn::world::IObject* object : registeredObjects(m_services.objectManager, [](sarn::world::IObject* o) {
             return templateClass(o) == gameobjects::CID_KitTemplate ||
                    (o->m_template && (o->m_template->getFlags() & sarn::world::TFRemoveAtRestart) != 0);
         }))
        destroyObject(object);
}

// Old objects go first, then what remains is reset along with scores and tickets. The clients are
// told of the reset last, once the server's own state is ready for the new round.
void GameServer::restartMap()
{
    sarn::world::IObjectManager* objectManager = m_services.objectManager;
    for (sarn::world::IObject* object : registeredObjects(m_services.objectManager, [](sarn::world::IObject* o) {
             return o->m_template && o->m_template->queryImplementation(CID_ObjectiveTemplate);
         }))
        destroyObject(object);
    clearWorld();
    if (objectManager) {
        for (sarn::world::IObject* object : objectManager->getControlPointVector())
            if (auto* point = faceOf<gameobjects::IControlPoint>(object, gameobjects::IID_IControlPoint))
                point->reset();
        for (const auto& [id, object] : objectManager->getSupplyDepotMap())
            if (auto* depot = faceOf<gameobjects::ISupplyDepot>(object, gameobjects::IID_ISupplyDepot))
                depot->reset();
    }
    for (sarn::world::IObject* object : registeredObjects(m_services.objectManager, [](sarn::world::IObject* o) {
             const sarn::u32 kind = templateClass(o);
             return kind == CID_ObjectSpawnerTemplate || kind == sarn::world::CID_ProjectileTemplate;
         })) {
        // Projectiles and spawners are gathered in one sweep but parted here: a projectile is
        // destroyed, a spawner stays and is reset.
        if (templateClass(object) == sarn::world::CID_ProjectileTemplate)
            destroyObject(object);
        else if (auto* spawner = faceOf<gameobjects::IObjectSpawner>(object, gameobjects::IID_IObjectSpawner))
            spawner->reset();
    }
    if (m_services.scoreManager)
        m_services.scoreManager->reset();
    if (m_gamePlayMode == GPM_OBJECTIVEMODE && gameobjects::objectiveManager)
        gameobjects::objectiveManager->reset();
    for (VHPlayer* player : vhPlayers())
        player->resetStats();
    // Set after the score manager's reset, because the tickets live in the team score records; the
    // other way round, that reset could undo them.
    setTickets(1, m_ticketRules.startingTickets(1));
    setTickets(2, m_ticketRules.startingTickets(2));
    logEvent("restartMap", nullptr, [](IEventLogger& log) {
        log.addEventParam("tickets_team1", ticketsOf(1));
        log.addEventParam("tickets_team2", ticketsOf(2));
    });
    resetTimers();
    if (m_services.ai)
        m_services.ai->resetLevel();
    if (objectManager)
        objectManager->destroyObjects();
    const std::uint32_t firstId = sarn::io::networkManager ? sarn::io::networkManager->regressNetworkableIds() : 0;
    // Each client's ghosts are reset and its ghosting switched off before the reset event goes
    // out.
    for (auto& [id, connection] : m_clients) {
        if (IConnectionGhosts* ghosts = connection->getGhosts())
            ghosts->reset();
        connection->setGhosting(false);
    }
    const ResetMapEvent reset(firstId);
    sendGameEventToAll([&reset](IGameEventQueue& events) { events.addEvent(reset); }, true);
}

void GameServer::resetTimers()
{
    // The clock goes first because broadcastRules sends the world time; any later and the clients
    // would get the old round's time.
    m_simulation.resetWorldClock();
    setGameStatus(GameStatus::PreGame);
    broadcastRules();
    // Takes the delay anew from the copy that setDelayBeforeStartingGame keeps for this purpose.
    m_delayBeforeStartingGame = m_roundDelayBeforeStartingGame;
    m_round.reset();
    m_spawnRules.restartWaves();
}

} // namespace kelv::vh
