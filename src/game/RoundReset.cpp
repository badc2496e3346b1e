// The end of a round's world and the restart of the same map for the next
// round.
#include <cstdint>
#include <vector>

#include "world/IAIMain.h"
#include "game/GameIds.h"
#include "game/GameServer.h"
#include "game/GameServerRoundParts.h"
#include "game/RoundPhases.h"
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

// An object with no template yields 0, so the filters below can compare class ids without null
// checks of their own.
sarn::u32 templateClass(const sarn::world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

// The registered objects that match, gathered first: destroying one may
// change the manager's map.
template <class Match>
std::vector<sarn::world::IObject*> registeredObjects(sarn::world::IObjectManager* objects, Match match)
{
    // Stays empty without an object manager, so callers can loop over the result without checking
    // the manager first.
    std::vector<sarn::world::IObject*> found;
    if (objects)
        for (const auto& [id, object] : objects->getAllRegisteredObjects())
            if (object && !object->isObjectDestroyed() && match(object))
                found.push_back(object);
    return found;
}

// Face and iid must name the same interface: the static_cast trusts the id and checks nothing
// itself. Callers test the result, because a null object gives null.
template <class Face>
Face* faceOf(sarn::world::IObject* object, sarn::u32 iid)
{
    return object ? static_cast<Face*>(object->queryInterface(iid)) : nullptr;
}

} // namespace

// Works in a fixed order: players first, then free vehicles, then kits and flagged objects.
// Players are killed while the vehicles they sit in still exist. Both the end of a round and
// restartMap can rely on it leaving control points, depots and spawners in place.
void RoundPhases::clearWorld()
{
    const sarn::io::Services& services = m_server.getServices();
    for (VHPlayer* player : vhPlayers()) {
        if (player->m_isAlive) {
            m_server.killPlayer(player, false);
            // A killed bot that still has a vehicle gets it moved to the world origin; a human's
            // vehicle keeps its place until the pass below.
            if (player->getIsAIPlayer())
                if (sarn::world::IObject* vehicle = player->getVehicle())
                    vehicle->setAbsolutePosition(sarn::Pos3{0.0f, 0.0f, 0.0f});
        }
        if (player->getIsAIPlayer())
            continue;
        // Dead humans get this too, not just those killed above, so every human with a default
        // camera waits at the same kind of view.
        sarn::world::IObject* camera = player->getDefaultCamera();
        if (camera == nullptr)
            continue;
        using sarn::world::IDeathCamera;
        // The death camera is optional. A camera without that interface is still moved to the
        // position the setup gives for the player's team.
        if (auto* death = static_cast<IDeathCamera*>(camera->queryInterface(sarn::world::IID_IDeathCamera)))
            death->setDeathCamera(true, nullptr);
        sarn::Mat4 place;
        if (gameSetup)
            place.setTranslation(gameSetup->getBeforeSpawnCameraPosition(player->getTeam()));
        camera->setAbsoluteTransformation(place);
    }
    if (services.objectManager == nullptr)
        return;
    // Vehicles standing on their own go; those that are part of another object stay.
    const std::size_t bound = services.objectManager->getPcoMap().size();
    // Destroying a vehicle may change the map, so each pass searches from the start, destroys one
    // and drops its iterators. The bound ends the loop even if an object stays in the map
    // unmarked: with 3 entries at the start there are at most 4 passes.
    for (std::size_t pass = 0; pass <= bound; ++pass) {
        sarn::world::IObject* free = nullptr;
        for (const auto& [id, object] : services.objectManager->getPcoMap())
            if (object && object->m_parent == nullptr && !object->isObjectDestroyed()) {
                free = object;
                break;
            }
        if (free == nullptr)
            break;
        m_server.destroyObject(free);
    }
    // Kits go by their class id; any other object goes only if its template carries
    // TFRemoveAtRestart.
    for (sarn::world::IObject* object : registeredObjects(services.objectManager, [](sarn::world::IObject* o) {
             return templateClass(o) == gameobjects::CID_KitTemplate ||
                    (o->m_template && (o->m_template->getFlags() & sarn::world::TFRemoveAtRestart) != 0);
         }))
        m_server.destroyObject(object);
}

// Removes leftovers before it resets what stays, then sets scores and tickets, then timers, and
// tells the clients last, when the server's own state is ready for the new round.
void RoundPhases::restartMap()
{
    const sarn::io::Services& services = m_server.getServices();
    sarn::world::IObjectManager* objectManager = services.objectManager;
    // Objectives are recognised by what their template implements rather than by class id, so
    // templates of different classes can match.
    for (sarn::world::IObject* object : registeredObjects(objectManager, [](sarn::world::IObject* o) {
             return o->m_template && o->m_template->queryImplementation(CID_ObjectiveTemplate);
         }))
        m_server.destroyObject(object);
    clearWorld();
    if (objectManager) {
        for (sarn::world::IObject* object : objectManager->getControlPointVector())
            if (auto* point = faceOf<gameobjects::IControlPoint>(object, gameobjects::IID_IControlPoint))
                point->reset();
        for (const auto& [id, object] : objectManager->getSupplyDepotMap())
            if (auto* depot = faceOf<gameobjects::ISupplyDepot>(object, gameobjects::IID_ISupplyDepot))
                depot->reset();
    }
    // One gathered list serves both kinds: projectiles in flight are destroyed, spawners are kept
    // and reset. Whatever a reset registers is not visited, since the list is already complete.
    for (sarn::world::IObject* object : registeredObjects(objectManager, [](sarn::world::IObject* o) {
             const sarn::u32 kind = templateClass(o);
             return kind == CID_ObjectSpawnerTemplate || kind == sarn::world::CID_ProjectileTemplate;
         })) {
        if (templateClass(object) == sarn::world::CID_ProjectileTemplate)
            m_server.destroyObject(object);
        else if (auto* spawner = faceOf<gameobjects::IObjectSpawner>(object, gameobjects::IID_IObjectSpawner))
            spawner->reset();
    }
    if (services.scoreManager)
        services.scoreManager->reset();
    // The objective manager is left alone in the other game modes.
    if (m_server.getGamePlayMode() == GPM_OBJECTIVEMODE && gameobjects::objectiveManager)
        gameobjects::objectiveManager->reset();
    for (VHPlayer* player : vhPlayers())
        player->resetStats();
    // Tickets are set before the event is logged, because the log reads them back through
    // ticketsOf.
    setTickets(1, m_server.getRules().getTicketRules().startingTickets(1));
    setTickets(2, m_server.getRules().getTicketRules().startingTickets(2));
    m_server.logEvent("restartMap", nullptr, [](IEventLogger& log) {
        log.addEventParam("tickets_team1", ticketsOf(1));
        log.addEventParam("tickets_team2", ticketsOf(2));
    });
    resetTimers();
    if (services.ai)
        services.ai->resetLevel();
    // Objects are destroyed before the networkable ids are regressed. The first id returned goes
    // to the clients in the reset event, or 0 without a network manager.
    if (objectManager)
        objectManager->destroyObjects();
    const std::uint32_t firstId = sarn::io::networkManager ? sarn::io::networkManager->regressNetworkableIds() : 0;
    // Ghosts are reset and ghosting is switched off on each connection before the reset event is
    // queued, so no connection is still ghosting the old round at that point.
    for (const auto& [id, connection] : m_server.getClients()) {
        if (IConnectionGhosts* ghosts = connection->getGhosts())
            ghosts->reset();
        connection->setGhosting(false);
    }
    const ResetMapEvent reset(firstId);
    m_server.sendGameEventToAll([&reset](IGameEventQueue& events) { events.addEvent(reset); }, true);
}

// Each call adds medals to the current top three, so a second call in the same round would count
// them twice.
void RoundPhases::giveMedal()
{
    if (m_server.getMinNrOfPlayersUsed())
        ScoreRules::giveMedal();
}

// The status is already PreGame when the rules are broadcast. The reset() call then rearms the
// first-tick flags, without which the new round would skip its first-tick steps.
void RoundPhases::resetTimers()
{
    m_server.getSimulation().resetWorldClock();
    m_server.setGameStatus(GameStatus::PreGame);
    m_server.broadcastRules();
    m_server.restartStartCountdown();
    reset();
    m_server.getSpawnRules().restartWaves();
}

} // namespace kelv::vh
