/*
 * Makes and destroys world objects on the server and tells the clients about it. Creation follows
 * a fixed order: the object is made, initialised and registered with the network manager, and only
 * then announced, since the event carries its network id. Destruction runs the other way:
 * occupants are dealt with, clients are told, the id is taken out and the object goes last.
 * Objects already in the world are registered by findNetworkableObjects, without any event.
 */
#include "game/NetworkedObjects.h"

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "game/GameIds.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "gameobjects/IKitObject.h"
#include "multiplayer/PlayerEvents.h"
#include "net/NetworkManager.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"
#include "world/IPlayerControlObject.h"
#include "world/IPlayerControlObjectTemplate.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

using sarn::world::IObject;
using sarn::world::IPlayerControlObject;

// Closer than 2 units to a soldier on foot, no vehicle is made.
constexpr float c_vehicleRoomSqr = 4.0f;

// Gives 0 for a null object or one without a template, so a match with a real class also proves
// the object is not null.
sarn::u32 templateClass(const IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

// Land vehicles and most aircraft need room; boats and some air vehicles do not.
bool needsRoom(sarn::world::IObjectTemplate* t)
{
    auto* pco = static_cast<sarn::world::IPlayerControlObjectTemplate*>(
        t->queryInterface(sarn::world::IID_IPlayerControlObjectTemplate));
    // What no player can control is never held back for lack of room.
    if (pco == nullptr)
        return false;
    const sarn::world::VehicleCategory category = pco->getVehicleCategory();
    return category == sarn::world::VCLand ||
           (category == sarn::world::VCAir && pco->getToolTipType() != sarn::world::TTWasserfall);
}

// Dead and AI players do not block a spot, nor do players inside a vehicle, whose current vehicle
// is not of the soldier class.
bool soldierOnFootNear(const sarn::Pos3& position)
{
    for (VHPlayer* player : vhPlayers()) {
        IObject* vehicle = player->getVehicle();
        if (!player->m_isAlive || player->getIsAIPlayer() || templateClass(vehicle) != CID_VHSoldierTemplate)
            continue;
        // A soldier 1.5 units away blocks the spot, as 2.25 is below 4; one at exactly 2 units
        // does not.
        if (sarn::distanceSqr(vehicle->getAbsolutePosition(), position) < c_vehicleRoomSqr)
            return true;
    }
    return false;
}

// Called after the object itself is registered; anything that is not a kit is left alone.
void addKitWeapons(IObject* object)
{
    if (templateClass(object) != gameobjects::CID_KitTemplate)
        return;
    if (auto* kit = static_cast<gameobjects::IKitObject*>(object->queryInterface(gameobjects::IID_IKitObject)))
        kit->addWeaponsToNetworkManager();
}

// The nearest object a player can control, from this one up its parents.
IPlayerControlObject* controllableFrom(IObject* object)
{
    for (IObject* o = object; o; o = o->m_parent)
        if (auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(sarn::world::IID_IPlayerControlObject)))
            return pco;
    return nullptr;
}

// The matrix is read back after the position is set, so that writing it with the new rotation
// keeps that position. A child takes the rotation relative to its parent.
void placeObject(IObject* object, const sarn::Pos3& position, const sarn::Vec3& rotation)
{
    object->setAbsolutePosition(position);
    sarn::Mat4 m = object->m_parent ? object->getRelativeTransformation() : object->getAbsoluteTransformation();
    sarn::setRotation(m, rotation);
    if (object->m_parent)
        object->setRelativeTransformation(m);
    else
        object->setAbsoluteTransformation(m);
}

} // namespace

// Null when there is no template, when a soldier on foot stands too near or when the template
// makes no object. A network id of 0 leaves the choice to the network manager.
IObject* NetworkedObjects::createOnAllClients(sarn::world::IObjectTemplate* t, const sarn::Pos3& position,
                                              const sarn::Vec3& rotation, bool inGameOnly, std::uint16_t networkId)
{
    if (t == nullptr || (needsRoom(t) && soldierOnFootNear(position)))
        return nullptr;
    IObject* object = t->createObject();
    if (object == nullptr)
        return nullptr;
    const sarn::Vec3 zero(0.0f, 0.0f, 0.0f);
    // Position and rotation both zero mean that no placement was asked for: the object stays where
    // its template puts it, and the event says so. One non-zero part is enough to place it.
    const bool hasTransform = !(position == zero && rotation == zero);
    if (hasTransform)
        placeObject(object, position, rotation);
    object->updateFlags(sarn::world::OFSaveable, 0);
    object->init();
    // An object without a network part exists on the server alone: no event goes out, yet it is
    // returned like the others.
    if (object->m_networkable && sarn::io::networkManager) {
        if (networkId != 0)
            sarn::io::networkManager->addObject(object, networkId);
        else
            sarn::io::networkManager->addObject(object);
        addKitWeapons(object);
        CreateObjectEvent event;
        event.templateId = t->getId();
        event.objectId = object->m_networkable->getNetworkableId();
        event.hasTransform = hasTransform;
        event.position = position;
        event.rotation = rotation;
        m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, inGameOnly);
    }
    if (m_services.objectManager)
        m_services.objectManager->setActiveObject(object);
    return object;
}

// The result refers to a member that the next call clears, so a caller who needs the list for
// longer must copy it. It can hold fewer objects than asked for.
std::vector<IObject*>& NetworkedObjects::spawnMultiple(const sarn::world::IObjectTemplate* t, int count)
{
    m_spawnedObjects.clear();
    if (t == nullptr)
        return m_spawnedObjects;
    // createObject is not const, so the const of the parameter has to be cast away.
    auto* maker = const_cast<sarn::world::IObjectTemplate*>(t);
    for (int i = 0; i < count; ++i) {
        IObject* object = maker->createObject();
        if (object == nullptr)
            continue;
        object->init();
        // Such an object has been made and initialised but stays out of the list, because the
        // events below name objects by network id.
        if (object->m_networkable == nullptr || sarn::io::networkManager == nullptr) {
            sarn::Debug(sarn::c_DTWarning) << "MultiSpawned object without network component";
            continue;
        }
        sarn::io::networkManager->addObject(object);
        addKitWeapons(object);
        m_spawnedObjects.push_back(object);
    }
    // The count travels in 4 bits: larger spawns go as several events, each
    // naming the id of its own first object.
    const std::size_t group = static_cast<std::size_t>(CreateMultipleObjectsEvent::c_maxCount);
    for (std::size_t first = 0; first < m_spawnedObjects.size(); first += group) {
        CreateMultipleObjectsEvent event;
        event.templateId = t->getId();
        event.firstObjectId = m_spawnedObjects[first]->m_networkable->getNetworkableId();
        // The last group takes what is left: with a limit of 15, 40 objects would go out as 15, 15
        // and 10.
        event.count = static_cast<int>(std::min(group, m_spawnedObjects.size() - first));
        m_server.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
    }
    return m_spawnedObjects;
}

// The object must not be null. False means that it was already destroyed and nothing was done.
bool NetworkedObjects::destroyNetworkedObject(IObject* object)
{
    if (object->isObjectDestroyed())
        return false;
    // If the object itself sits in a seat of its parent, it leaves that seat first, so the seat
    // does not keep a destroyed occupant.
    if (IPlayerControlObject* seat = controllableFrom(object->m_parent); seat && seat->getOccupingObject() == object)
        seat->exit(false);
    // Occupants are killed while the vehicle still exists, because KillRules reads its position
    // and speed for the death view and sends it messages.
    if (IPlayerControlObject* vehicle = controllableFrom(object))
        for (const auto& [position, pco] : vehicle->getPcos())
            if (sarn::world::IPlayer* occupant = pco ? pco->getOccupingPlayer() : nullptr)
                m_server.killPlayer(getVHPlayer(occupant), false);
    if (object->m_networkable) {
        const std::uint16_t id = object->m_networkable->getNetworkableId();
        for (auto& [cid, connection] : m_clients) {
            m_scoping.updateGhostable(connection.get(), object, false);
            // A client not yet in the game needs no event: the id leaves the network manager
            // below, so a later sendDatabase does not announce the object.
            if (connection->getInGame())
                connection->getGameEvents().addEvent(DestroyObjectEvent(id));
        }
        // Taken out before destroy, so that the id no longer leads to a destroyed object.
        if (sarn::io::networkManager)
            sarn::io::networkManager->removeObject(id);
    }
    object->destroy();
    return true;
}

bool NetworkedObjects::destroyObject(int networkId)
{
    IObject* object = nullptr;
    // The range is checked before the cast to 16 bits; otherwise 65537 would wrap to 1 and destroy
    // another object.
    if (sarn::io::networkManager && networkId > 0 && networkId <= 0xFFFF)
        object = dynamic_cast<IObject*>(sarn::io::networkManager->getObject(static_cast<std::uint16_t>(networkId)));
    return object && destroyNetworkedObject(object);
}

void NetworkedObjects::findNetworkableObjects()
{
    if (m_services.objectManager == nullptr || sarn::io::networkManager == nullptr)
        return;
    // Runs before the grids are walked, so that objects it takes out of them are not registered.
    m_services.objectManager->destroyObjects();
    // Objects with and without collision are kept in separate grids, and both can hold networked
    // ones. The list holds pointers, which avoids copying the maps.
    for (const sarn::world::ObjectMap* objects : {&m_services.objectManager->getAllObjectsFromGrid(),
                                                 &m_services.objectManager->getAllNoCollisionObjectsFromGrid()})
        for (const auto& [id, object] : *objects)
            if (object->m_networkable)
                sarn::io::networkManager->addObject(object);
}

} // namespace kelv::vh
