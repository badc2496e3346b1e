/*
 * Turns a pickup or drop into an event for the clients in the game, choosing by the template class
 * of the item. A flag sends a holder event both ways; a kit is reported only when picked up.
 * Pickups also go to the event log, drops do not. The kit search stands apart: it is static and
 * uses only the object manager.
 */
#include "game/PickupRules.h"

#include "game/IEventLogger.h"
#include "game/IRuleSession.h"
#include "game/RoundRuleValues.h"
#include "game/VHPlayer.h"
#include "gameobjects/IItemContainerObject.h"
#include "gameobjects/IKitObject.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "net/INetworkable.h"
#include "world/IObjectManager.h"
#include "world/ObjectPredicator.h"

namespace kelv::vh {

using namespace rulevalues;

namespace {

// Objects alive in the world.
constexpr sarn::u32 c_kitSearchFlags = 0x400;
// A kit is taken only nearer than this (squared).
constexpr float c_kitSearchLimitSqr = 100000.0f;

// Events carry the id in one byte, so an id of 300 would go out as 44. The player must not be
// null.
std::uint8_t idByte(sarn::world::IPlayer* player) { return static_cast<std::uint8_t>(player->getId()); }

} // namespace

sarn::world::IObject* PickupRules::findKitObject(const sarn::Pos3& position, float radius)
{
    using namespace sarn::world;
    if (objectManager == nullptr)
        return nullptr;
    // The list belongs to the object manager and is reused, so it is read here and not kept.
    ObjectList& found = objectManager->getObjectTempVector();
    ObjectFlagPredicator alive(c_kitSearchFlags);
    objectManager->getObjectsFromGrid(position, radius, found, &alive);
    IObject* nearest = nullptr;
    float best = c_kitSearchLimitSqr;
    for (IObject* object : found) {
        if (templateClassOf(object) != gameobjects::CID_KitTemplate)
            continue;
        const float distance = (object->getAbsolutePosition() - position).lengthSqr();
        // Starting from the limit makes it an exclusive bound: at 316 units the square is 99856
        // and the kit counts, at 317 it is 100489 and it does not. Of two equally near kits the
        // first found stays.
        if (distance < best) {
            best = distance;
            nearest = object;
        }
    }
    return nearest;
}

void PickupRules::handlePickup(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player)
{
    if (item == nullptr || player == nullptr)
        return;
    const sarn::u32 kind = templateClassOf(item);
    if (kind == gameobjects::CID_FlagTemplate) {
        m_session.logEvent("pickupFlag", getVHPlayer(player), {});
        const FlagHolderEvent event(true, idByte(player));
        sendToGame(m_session, event);
    } else if (kind == gameobjects::CID_KitTemplate) {
        const std::string kitName = item->m_template->getName();
        m_session.logEvent("pickupKit", getVHPlayer(player),
                           [&kitName](IEventLogger& log) { log.addEventParam("kit", kitName); });
        const sarn::io::INetworkable* networkable = item->getNetworkable();
        // An item without a networkable is announced with id 0.
        const HandlePickupEvent event(idByte(player), networkable ? networkable->getNetworkableId() : 0);
        sendToGame(m_session, event);
    }
}

void PickupRules::handleDrop(sarn::world::IPlayerObject* item, sarn::world::IPlayer* player)
{
    if (item && player && templateClassOf(item) == gameobjects::CID_FlagTemplate) {
        const FlagHolderEvent event(false, idByte(player));
        sendToGame(m_session, event);
    }
}

} // namespace kelv::vh
