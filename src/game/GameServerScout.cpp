// The scout view of an artillery position, the effect of an object spawner,
// and the special events of one player (the refill sound and the hit
// indication).
#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "game/GameServer.h"
#include "game/GameVehicleSupport.h"
#include "game/VHPlayer.h"
#include "gameobjects/IKitObject.h"
#include "world/IObjectSpawner.h"
#include "world/IVHSoldier.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "net/NetworkManager.h"
#include "world/IRenderView.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/camera/CameraSupport.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

using sarn::world::ICameraObject;
using sarn::world::IObject;

namespace {

constexpr int c_scoutViewMode = sarn::world::CVMExternTrace;

// Null when there is no player manager or no local human, so callers need just one check.
VHPlayer* localHuman()
{
    sarn::world::IPlayer* p = sarn::world::playerManager ? sarn::world::playerManager->getLocalHumanPlayer() : nullptr;
    return p ? getVHPlayer(p) : nullptr;
}

// The active camera of a player who sits in an artillery position, else null.
ICameraObject* artilleryCamera(VHPlayer* player)
{
    IObject* control = player ? player->getVehicle() : nullptr;
    sarn::world::IPlayerControlObject* pco = control ? sarn::world::vehicleOf(control) : nullptr;
    return pco && pco->getArtPos() ? player->getCamera() : nullptr;
}

// Prefers the player's own view and falls back to the global one, which may be null, so callers
// check the result. The player must not be null; callers make sure of that by first getting a
// camera from artilleryCamera.
sarn::rend::IRenderView* renderViewOf(VHPlayer* player)
{
    return player->getRenderView() ? player->getRenderView() : sarn::rend::renderView;
}

} // namespace

// Finds the object by network id and the player by id, where the other overload looks its id up in
// the object grids and takes the local human.
void GameServer::toggleScoutCamera(std::uint16_t objectId, std::uint8_t playerId)
{
    sarn::io::IReplicatedObject* found = sarn::io::networkManager ? sarn::io::networkManager->getObject(objectId) : nullptr;
    auto* object = found ? static_cast<IObject*>(found->queryInterface(sarn::world::IID_IObject)) : nullptr;
    if (object == nullptr) {
        // The unsigned value selects the other overload and is the id it treats as no object.
        toggleScoutCamera(0xFFFFFFFFu);
        return;
    }
    sarn::world::IPlayer* p = getPlayer(playerId);
    VHPlayer* player = p ? getVHPlayer(p) : nullptr;
    ICameraObject* camera = artilleryCamera(player);
    if (camera == nullptr)
        return;
    camera->setExternCameraTrans(object->getAbsoluteTransformation());
    // The camera has already been moved, so a further call for another object just shifts the
    // view. Saving the mode again here would store the scout mode itself as the one to return to.
    if (camera->getViewMode() == c_scoutViewMode)
        return;
    m_savedViewMode = camera->getViewMode();
    if (sarn::rend::IRenderView* view = renderViewOf(player))
        m_savedFieldOfView = view->getFieldOfView();
    camera->setViewMode(c_scoutViewMode, nullptr, false);
}

void GameServer::toggleScoutCamera(sarn::u32 objectId)
{
    IObject* object = nullptr;
    // The normal grid is searched first, then the one without collision; an id found in neither
    // leaves object null and is handled like the id for no object.
    if (m_services.objectManager && objectId != 0xFFFFFFFFu) {
        object = m_services.objectManager->getObjectFromGrid(objectId);
        if (object == nullptr)
            object = m_services.objectManager->getObjectFromNoCollisionGrid(objectId);
    }
    VHPlayer* player = localHuman();
    ICameraObject* camera = artilleryCamera(player);
    if (object) {
        if (camera == nullptr)
            return;
        camera->setExternCameraTrans(object->getAbsoluteTransformation());
        if (camera->getViewMode() != c_scoutViewMode) {
            m_savedViewMode = camera->getViewMode();
            if (sarn::rend::IRenderView* view = renderViewOf(player))
                m_savedFieldOfView = view->getFieldOfView();
        }
        // The id is noted only if the camera reports success, because a noted id is what lets the
        // branch below restore the old view.
        if (camera->setViewMode(c_scoutViewMode, nullptr, false))
            m_scoutCameraId = static_cast<int>(objectId);
        return;
    }
    // Here -1 means that no scout view is noted, so a second call to leave changes nothing.
    if (m_scoutCameraId == -1 || camera == nullptr)
        return;
    if (sarn::rend::IRenderView* view = renderViewOf(player))
        view->setFieldOfView(m_savedFieldOfView);
    camera->setViewMode(m_savedViewMode, nullptr, false);
    camera->setExternCameraTrans(sarn::Mat4::getIdentity());
    m_scoutCameraId = -1;
}

void GameServer::triggerObjectSpawner(sarn::u32 spawnerId)
{
    const TriggerObjectSpawnerEvent event(spawnerId);
    // Sent before any local check, so the event goes out even without a local human or an object
    // manager; the rest plays the effect on this machine.
    sendToGame(*this, event);
    if (localHuman() == nullptr || m_services.objectManager == nullptr)
        return;
    const sarn::world::ObjectMap& spawners = m_services.objectManager->getObjectSpawnerMap();
    auto it = spawnerId < spawners.size() ? spawners.find(spawnerId) : spawners.end();
    if (it == spawners.end() || it->second == nullptr)
        return;
    if (auto* spawner =
            static_cast<gameobjects::IObjectSpawner*>(it->second->queryInterface(gameobjects::IID_IObjectSpawner)))
        spawner->playEffectOnObjectSpawner();
}

void GameServer::notifyPlayer(int kind, int playerId)
{
    sarn::world::IPlayer* p = sarn::world::playerManager ? sarn::world::playerManager->getPlayerFromId(playerId) : nullptr;
    if (VHPlayer* player = p ? getVHPlayer(p) : nullptr)
        triggerSpecialGameEvent(kind, player);
}

// The data must have been a VHPlayer pointer when passed, as a void pointer keeps no type to
// check; notifyPlayer converts with getVHPlayer first. Null and kinds other than the two handled
// here are dropped.
void GameServer::triggerSpecialGameEvent(int kind, void* data)
{
    auto* player = static_cast<VHPlayer*>(data);
    if (player == nullptr || (kind != SGERefillSound && kind != SGEHitIndication))
        return;
    if (player == localHuman()) {
        if (kind == SGEHitIndication) {
            player->m_specialEventTimer = 1.0f;
        } else if (gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(player->getDefaultVehicle())) {
            soldier->triggerRefillAmmoSound();
        }
        return;
    }
    IClientConnection* connection = getClient(player->getId());
    if (connection == nullptr)
        return;
    if (kind == SGERefillSound) {
        // The sound travels as an event and only to a client in the game, while the hit indication
        // is set on the connection's ghosts.
        if (connection->getInGame())
            connection->getGameEvents().addEvent(SpecialGameEvent(SGERefillSound));
    } else if (IConnectionGhosts* ghosts = connection->getGhosts()) {
        ghosts->setHitIndication();
    }
}

} // namespace kelv::vh
