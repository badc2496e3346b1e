/*
 * Turns the pressed channels of one tick's input into actions: entering and leaving, firing,
 * reloading, taking kits, changing position and switching camera modes. checkPlayerTriggers works
 * through the channels in a fixed order and hands kits to pickUpKit and menu choices to
 * selectFromMenu. It asks the player for its object again at each step, because the use action or
 * a menu choice may have changed it. changeKit and useObjectSpawner are separate requests. Entry,
 * exit, pickup and the creation or removal of objects go through the game server.
 */
#include <algorithm>

#include "base/Debug.h"
#include "game/ai/IBotManager.h"
#include "game/GameServer.h"
#include "game/PlayerTriggers.h"
#include "game/GameVehicleSupport.h"
#include "game/VHPlayer.h"
#include "gameobjects/IItemContainerObject.h"
#include "world/IVHSoldier.h"
#include "world/IItemObject.h"
#include "world/ICameraObject.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/CameraTemplate.h"
#include "world/IObjectManager.h"
#include "world/IObjectSpawner.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

using sarn::io::PlayerInput;
using sarn::world::ICameraObject;
using sarn::world::IObject;
using sarn::world::IPlayerControlObject;

namespace {

constexpr int c_fireMessage = 6;
constexpr int c_altFireMessage = 7;
constexpr int c_reloadMessage = 9;
// The nine menu selects take messages 10 to 18, one each.
constexpr int c_firstMenuMessage = 10;
constexpr int c_menuSelects = 9;
constexpr int c_viewModes = 19;
constexpr float c_kitPickupInterval = 2.0f;
constexpr float c_kitPickupReach = 1.1f;
constexpr int c_kitsPerTeam = 256;

bool pressed(const PlayerInput& input, sarn::io::PlayerInputMap channel)
{
    return sarn::world::pressed(input, channel);
}

// A null object is skipped, so callers can pass the player's vehicle unchecked.
void tell(IObject* object, int message, VHPlayer* player)
{
    if (object)
        object->handleMessage(static_cast<sarn::world::TemplateMessage>(message), player);
}

// From the current mode on, the next mode the camera takes; after 19 tries
// (the current mode last) a camera that takes none stays as it was.
void cycleViewMode(ICameraObject* camera)
{
    int mode = camera->getViewMode();
    for (int tries = 0; tries < c_viewModes; ++tries) {
        mode = (mode + 1) % c_viewModes;
        if (camera->setViewMode(mode, nullptr, false))
            return;
    }
}

bool hasOutsideHudOffset(IObject* cameraObject)
{
    // An object whose template is missing or is no camera template counts as having no offset.
    const auto* t = cameraObject->m_template
                        ? static_cast<const sarn::world::CameraTemplate*>(
                              cameraObject->m_template->queryImplementation(sarn::world::CID_CameraTemplate))
                        : nullptr;
    return t && !(t->m_outsideHudOffset == sarn::Vec3(0.0f, 0.0f, 0.0f));
}

} // namespace

void PlayerTriggers::checkPlayerTriggers(VHPlayer* player, const PlayerInput& input)
{
    // From the default camera the use action does nothing unless the server's debug setting allows
    // it.
    if (pressed(input, sarn::io::PIUse) && (player->getVehicle() != player->getDefaultCamera() || m_server.getDebugFreeCameraEnter()))
        m_server.toggleEntryPoint(player, false);
    // Stored on every call, pressed or not, so that releasing the button clears it; replication
    // sends this flag on.
    player->m_fireDown = pressed(input, sarn::io::PIFire);
    if (player->m_fireDown)
        tell(player->getVehicle(), c_fireMessage, player);
    player->m_altFireDown = pressed(input, sarn::io::PIAltFire);
    if (player->m_altFireDown)
        tell(player->getVehicle(), c_altFireMessage, player);
    if (pressed(input, sarn::io::PIDrop))
        pickUpKit(player);
    if (pressed(input, sarn::io::PIReload))
        tell(player->getVehicle(), c_reloadMessage, player);
    selectFromMenu(player, input);
    if (pressed(input, sarn::io::PIToggleCamera))
        if (IPlayerControlObject* pco = sarn::world::vehicleOf(player->getVehicle()))
            pco->nextCamera();
    // Fetched after the use action and the menu, so it belongs to the object the player holds now.
    // All the view changes below need a camera and external views switched on.
    ICameraObject* camera = player->getCamera();
    if (!m_server.getExternalViews() || camera == nullptr)
        return;
    const bool inNoseView = m_server.getAllowNoseCam() && camera->getViewMode() == sarn::world::CVMInside;
    if (pressed(input, sarn::io::PIToggleCameraMode)) {
        // With the nose camera allowed, the toggle goes from the plain inside view to the inside
        // view with offset, if the camera's template has one, and from there to the next mode. In
        // other cases it just cycles.
        if (!inNoseView || camera->getUseOutsideHudOffset()) {
            cycleViewMode(camera);
        } else if (auto* object = static_cast<IObject*>(camera->queryInterface(sarn::world::IID_IObject))) {
            if (hasOutsideHudOffset(object))
                camera->setViewMode(sarn::world::CVMInside, nullptr, true);
            else
                cycleViewMode(camera);
        }
    }
    if (pressed(input, sarn::io::PICameraMode1)) {
        // Read again because the mode toggle above may have changed the view in this same tick.
        const bool noseView = m_server.getAllowNoseCam() && camera->getViewMode() == sarn::world::CVMInside;
        // Repeated presses switch the offset on and off while the view is inside; coming from
        // another mode, the offset starts off.
        camera->setViewMode(sarn::world::CVMInside, nullptr, noseView && !camera->getUseOutsideHudOffset());
    }
    if (pressed(input, sarn::io::PICameraMode2))
        camera->setViewMode(sarn::world::CVMChase, nullptr, false);
    if (pressed(input, sarn::io::PICameraMode3))
        camera->setViewMode(sarn::world::CVMFrontChase, nullptr, false);
    if (pressed(input, sarn::io::PICameraMode4))
        camera->setViewMode(sarn::world::CVMFlyBy, nullptr, false);
}

void PlayerTriggers::selectFromMenu(VHPlayer* player, const PlayerInput& input)
{
    IObject* control = player->getVehicle();
    if (control == nullptr)
        return;
    // In the default vehicle each pressed select is passed on as its own message: the third has k
    // = 2 and sends 12.
    if (control == player->getDefaultVehicle()) {
        for (int k = 0; k < c_menuSelects; ++k)
            if (pressed(input, static_cast<sarn::io::PlayerInputMap>(sarn::io::PIMenuSelect1 + k)))
                tell(control, c_firstMenuMessage + k, player);
        return;
    }
    // In other objects only the lowest pressed select counts, and it names a position id: the
    // first select asks for position 0.
    int wanted = 0;
    while (wanted < c_menuSelects &&
           !pressed(input, static_cast<sarn::io::PlayerInputMap>(sarn::io::PIMenuSelect1 + wanted)))
        ++wanted;
    if (wanted == c_menuSelects)
        return;
    IPlayerControlObject* vehicle = sarn::world::vehicleOf(sarn::world::getRootParent(control));
    IPlayerControlObject* current = sarn::world::vehicleOf(control);
    if (vehicle == nullptr || current == nullptr || current->getPcoId() == wanted)
        return;
    // An empty list puts no limit on the positions that can be reached from here.
    const std::vector<int>& allowed = current->getPcoPosId();
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), wanted) == allowed.end())
        return;
    // Positions are looked up on the root, so the wanted one may sit on another part of the same
    // vehicle.
    const auto& positions = vehicle->getPcos();
    auto it = positions.find(wanted);
    if (it == positions.end() || it->second == nullptr)
        return;
    IPlayerControlObject* target = it->second;
    if (!target->isOccupied()) {
        // A change of position never holds back the next use action.
        player->m_lastEntryToggleTime = 0.0f;
        m_server.exitVehicle(player, false);
        // Cleared again after the exit, so that a time set on the way out does not hold back the
        // entry that follows.
        player->m_lastEntryToggleTime = 0.0f;
        m_server.enterVehicle(player, objectOfControl(target), false, false);
        return;
    }
    sarn::world::IPlayer* occupant = target->getOccupingPlayer();
    ai::IBotManager* bots = m_server.getServices().botManager;
    // On an AI level a human can ask a bot for its position. A place held by a human stays as it
    // is, and bots do not ask.
    if (m_server.getIsAiLevel() && bots && occupant && !player->getIsAIPlayer() && occupant->getIsAIPlayer())
        bots->playerRequestPlayerControlObject(player, occupant);
}

void PlayerTriggers::pickUpKit(VHPlayer* player)
{
    IObject* control = player->getVehicle();
    // Works only while the player controls a soldier directly, not from a vehicle or camera.
    if (templateClassOf(control) != sarn::world::CID_VHSoldierTemplate)
        return;
    gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(control);
    const auto now = static_cast<float>(m_server.getWorldTime());
    // The interval must be exceeded: after a pickup at 10.0 seconds, one at 12.0 is still refused
    // and one at 12.1 passes.
    if (soldier == nullptr || !soldier->isNotFireingOrHaveRecoil() ||
        !(now - static_cast<float>(player->m_lastTriggerTime) > c_kitPickupInterval))
        return;
    auto* container = static_cast<gameobjects::IItemContainerObject*>(
        control->queryInterface(gameobjects::IID_IItemContainerObject));
    IObject* kit = container ? PickupRules::findKitObject(control->getAbsolutePosition(), c_kitPickupReach) : nullptr;
    auto* item = kit ? static_cast<sarn::world::IItemObject*>(kit->queryInterface(sarn::world::IID_IItemObject))
                     : nullptr;
    // A found item implies a container, since the search runs only with one, so the container
    // needs no null check here.
    if (item == nullptr || item->getItemType() != container->getItemContainerType())
        return;
    m_server.handlePickup(kit, player, control, true);
    // Set only after a pickup was handed on, so a press that finds no fitting kit starts no wait.
    player->m_lastTriggerTime = now;
}

// Triggers each spawner within reach, not just the nearest. A use radius of 9 reaches objects less
// than 3 units away.
void PlayerTriggers::useObjectSpawner(const sarn::Pos3& position)
{
    if (m_server.getServices().objectManager == nullptr)
        return;
    for (const auto& [id, object] : m_server.getServices().objectManager->getObjectSpawnerMap()) {
        auto* spawner =
            object ? static_cast<gameobjects::IObjectSpawner*>(object->queryInterface(gameobjects::IID_IObjectSpawner))
                   : nullptr;
        // The radius is held against the squared distance.
        if (spawner && spawner->getUseButtonRadius() > sarn::distanceSqr(object->getAbsolutePosition(), position))
            spawner->setUseButton();
    }
}

void PlayerTriggers::changeKit(VHPlayer* player, std::uint8_t kit)
{
    IObject* control = player->getVehicle();
    if (templateClassOf(control) != sarn::world::CID_VHSoldierTemplate)
        return;
    // Team and kit share one key: team 2 with kit 3 gives 2 * 256 + 3 = 515. The kit is a single
    // byte, so it cannot run into the next team's keys.
    const auto entry = m_server.getKitTemplates().find(player->getTeam() * c_kitsPerTeam + kit);
    if (entry == m_server.getKitTemplates().end())
        return;
    sarn::world::IObjectTemplate* kitTemplate =
        sarn::world::objectTemplateManager ? sarn::world::objectTemplateManager->getTemplate(entry->second) : nullptr;
    if (kitTemplate == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "Unable to create the requested kit! " << entry->second;
        return;
    }
    // Created at the origin and not at the soldier; the pickup below hands it over.
    IObject* made = m_server.createObjectOnAllClients(kitTemplate, sarn::Pos3{0.0f, 0.0f, 0.0f},
                                                      sarn::Vec3{0.0f, 0.0f, 0.0f}, true, 0);
    if (made == nullptr) {
        // A failed creation from a kit template passes without a warning.
        if (kitTemplate->getClassID() != gameobjects::CID_KitTemplate)
            sarn::Debug(sarn::c_DTWarning) << "Unable to create the requested kit!";
        return;
    }
    gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(control);
    IObject* old = nullptr;
    if (soldier && m_server.getServices().objectManager) {
        // The old kit's id must be read before the pickup, which may replace it with the new
        // one's. The object is then looked for in both grids.
        const auto oldId = static_cast<sarn::u32>(soldier->getKitId());
        old = m_server.getServices().objectManager->getObjectFromGrid(oldId);
        if (old == nullptr)
            old = m_server.getServices().objectManager->getObjectFromNoCollisionGrid(oldId);
    }
    m_server.handlePickup(made, player, control, true);
    player->m_kit = kit;
    // The old kit goes only after the new one was handed over; if creating the new one fails, the
    // soldier keeps the old.
    if (old)
        m_server.destroyObject(old);
    // Comes last, so the weapon is chosen after the kits have been exchanged.
    if (gameobjects::IVHSoldier* own = sarn::world::soldierOf(player->getDefaultVehicle()))
        own->selectBestLoadedWeapon();
}

} // namespace kelv::vh
