/*
 * Switches the camera of a player in an artillery position to an external view placed at a given
 * object, and back again. One entry point takes a network id and a player id, the other works for
 * the local human with a grid id and reports which scout camera is now active. Both save the view
 * mode and field of view when entering, in the same two members, and toggleLocal restores them on
 * leaving, so only one view can be saved at a time.
 */
#include "game/ScoutView.h"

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

// Also the test for being in the scout view already: both functions compare the camera's mode with
// it before saving anything.
constexpr int c_scoutViewMode = sarn::world::CVMExternTrace;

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

// The player must not be null. Callers ensure this by first getting a camera from artilleryCamera,
// which gives null for a null player. The result can still be null, so they check it.
sarn::rend::IRenderView* renderViewOf(VHPlayer* player)
{
    return player->getRenderView() ? player->getRenderView() : sarn::rend::renderView;
}

} // namespace

void ScoutView::toggleScoutCamera(std::uint16_t objectId, std::uint8_t playerId)
{
    sarn::io::IReplicatedObject* found = sarn::io::networkManager ? sarn::io::networkManager->getObject(objectId) : nullptr;
    auto* object = found ? static_cast<IObject*>(found->queryInterface(sarn::world::IID_IObject)) : nullptr;
    // An id that leads to no object is passed on as 0xFFFFFFFF, the value toggleLocal takes as no
    // object.
    if (object == nullptr) {
        m_server.toggleScoutCamera(0xFFFFFFFFu);
        return;
    }
    sarn::world::IPlayer* p = m_server.getPlayer(playerId);
    VHPlayer* player = p ? getVHPlayer(p) : nullptr;
    ICameraObject* camera = artilleryCamera(player);
    if (camera == nullptr)
        return;
    // Set before the mode test, so a repeated call moves a scout view that is already on to the
    // new object and then returns.
    camera->setExternCameraTrans(object->getAbsoluteTransformation());
    if (camera->getViewMode() == c_scoutViewMode)
        return;
    // Saved before the mode changes; afterwards the camera would report the scout mode itself.
    m_savedViewMode = camera->getViewMode();
    if (sarn::rend::IRenderView* view = renderViewOf(player))
        m_savedFieldOfView = view->getFieldOfView();
    camera->setViewMode(c_scoutViewMode, nullptr, false);
}

// Returns the scout camera id the caller should keep: objectId once the view is on, -1 once it is
// left, and the id passed in when nothing changed.
int ScoutView::toggleLocal(sarn::u32 objectId, int scoutCameraId)
{
    IObject* object = nullptr;
    if (m_services.objectManager && objectId != 0xFFFFFFFFu) {
        object = m_services.objectManager->getObjectFromGrid(objectId);
        // Objects without collision are kept in a grid of their own, searched only if the first
        // one has no match.
        if (object == nullptr)
            object = m_services.objectManager->getObjectFromNoCollisionGrid(objectId);
    }
    VHPlayer* player = localHuman();
    ICameraObject* camera = artilleryCamera(player);
    if (object) {
        if (camera == nullptr)
            return scoutCameraId;
        camera->setExternCameraTrans(object->getAbsoluteTransformation());
        // Going from one scout object straight to another must keep the first saved values, or
        // leaving would restore the scout mode instead of the player's own view.
        if (camera->getViewMode() != c_scoutViewMode) {
            m_savedViewMode = camera->getViewMode();
            if (sarn::rend::IRenderView* view = renderViewOf(player))
                m_savedFieldOfView = view->getFieldOfView();
        }
        // If the camera refuses the mode, the old id is returned and the caller's state stays as
        // it was.
        return camera->setViewMode(c_scoutViewMode, nullptr, false) ? static_cast<int>(objectId) : scoutCameraId;
    }
    // With -1 no scout view is on and nothing valid may have been saved, so there is nothing to
    // restore.
    if (scoutCameraId == -1 || camera == nullptr)
        return scoutCameraId;
    if (sarn::rend::IRenderView* view = renderViewOf(player))
        view->setFieldOfView(m_savedFieldOfView);
    camera->setViewMode(m_savedViewMode, nullptr, false);
    // Clears the external placement, so the last object's position does not linger on the camera.
    camera->setExternCameraTrans(sarn::Mat4::getIdentity());
    return -1;
}

} // namespace kelv::vh
