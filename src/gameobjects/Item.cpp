/*
 * Lets an item turn while it lies free, moves it into and out of a carrier's slots, and keeps its
 * owner, team and enabled state. Pickup and drop both go through the container face the carrier
 * answers. Type and team are copied from the template at construction, while yaw speed, slot index
 * and the team rule are read from it at each use.
 */
#include "gameobjects/Item.h"

#include <numbers>

#include "base/math/MatrixFunctions.h"
#include "gameobjects/IItemContainerObject.h"
#include "world/IPlayer.h"
#include "world/ObjectUtils.h"
#include "world/templ/ObjectTemplate.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The update argument bit that asks objects to hold still.
constexpr u32 c_noMotionUpdate = 4;

IItemContainerObject* containerOf(world::IObject* carrier)
{
    return carrier != nullptr
               ? static_cast<IItemContainerObject*>(carrier->queryInterface(IID_IItemContainerObject))
               : nullptr;
}

} // namespace

Item::Item(ItemTemplate* t)
    : Bundle(t), m_itemTemplate(t), m_itemType(t->getItemType()), m_team(t->getTeam())
{
    // Decided once, here: a yaw speed of 0 requests no updates.
    if (t->m_yawSpeed != 0.0f)
        updateFlags(world::OFHasUpdate, 0);
}

IBase* Item::queryInterface(u32 iid)
{
    if (iid == IID_IItem)
        return static_cast<IItem*>(this);
    if (iid == world::IID_IItemObject)
        return static_cast<world::IItemObject*>(this);
    return Bundle::queryInterface(iid);
}

void Item::handleUpdate(float, u32 flags)
{
    const float yawSpeed = m_itemTemplate->m_yawSpeed;
    if (yawSpeed == 0.0f || (flags & c_noMotionUpdate) != 0 || m_parent != nullptr)
        return;
    Mat4 m = getAbsoluteTransformation();
    // The template's radians become degrees for yaw: 0.1 gives about 5.73 per update.
    yaw(m, yawSpeed * (180.0f / std::numbers::pi_v<float>));
    world::setTransformation(this, m);
}

void Item::initNetworkableComp()
{
    // An item without replication settings rides on its carrier's.
    if (!m_template->getNetworkableInfo().empty())
        world::setNetworkableComp(this, CID_ItemNetworkable);
}

void Item::handlePickup(IPlayer* player, IObject* carrier)
{
    IItemContainerObject* container = containerOf(carrier);
    if (container == nullptr)
        return;
    // Set only after the carrier proves to have slots, so a failed pickup leaves the old owner.
    m_ownerId = player != nullptr ? player->getId() : -1;
    container->addItem(this, m_itemTemplate->getItemIndex());
}

void Item::handleDrop(IPlayer*, IObject* carrier)
{
    // Cleared even when the carrier is null or has no slots.
    m_ownerId = -1;
    if (IItemContainerObject* container = containerOf(carrier))
        container->removeItem(this);
}

bool Item::enable()
{
    // True is returned only for a real change of state.
    if (m_enabled)
        return false;
    m_enabled = true;
    updateFlags(0, world::OFDisabled);
    setUpdateFrequencyType(world::UFTDefault);
    return true;
}

void Item::disable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    updateFlags(world::OFDisabled, 0);
}

void Item::setTeam(int team)
{
    // Without the template's team change setting the call is ignored and the item keeps its team.
    if (m_itemTemplate->getTeamChange())
        m_team = team;
}

} // namespace kelv::vh::gameobjects
