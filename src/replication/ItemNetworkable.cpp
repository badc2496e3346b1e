/*
 * Copies an item's state from the sender to a receiving peer. The sender captures the item into a
 * new ring record and marks what changed since the one before; the receiver hands each marked
 * field to the item's own setters.
 */
#include "replication/ItemNetworkable.h"

#include "gameobjects/IItem.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

FieldTable<ItemNetworkable> ItemNetworkable::fields()
{
    // The integers travel whole, as their 32 bits.
    using R = Fields<ItemNetworkable>;
    static constexpr Field<ItemNetworkable> rows[] = {
        R::fullVector(BPosition, &ItemUpdate::position),
        R::bits(BOwnerId, &ItemUpdate::ownerId, 32),
        R::bits(BItemType, &ItemUpdate::itemType, 32),
        R::flag(BEnabled, &ItemUpdate::enabled),
        R::bits(BTeam, &ItemUpdate::team, 32),
    };
    static_assert(distinctMembers<ItemNetworkable>(rows));
    return rows;
}

vh::gameobjects::IItem* ItemNetworkable::item() const
{
    return static_cast<vh::gameobjects::IItem*>(owner()->queryInterface(vh::gameobjects::IID_IItem));
}

void ItemNetworkable::capture(ItemUpdate& e) const
{
    const vh::gameobjects::IItem* i = item();
    e.position = ownerTransformation(owner()).getTranslation();
    e.ownerId = i->getOwnerId();
    e.itemType = i->getItemType();
    e.enabled = i->isEnabled();
    e.team = i->getTeam();
}

bool ItemNetworkable::init(void* ownerObject)
{
    // Binding comes first because item() queries the bound owner.
    if (!bindWithHistory(ownerObject) || !item())
        return false;
    // This record is what the first updateStateMask compares against, so only changes made after
    // init are marked there.
    capture(m_history[0]);
    return true;
}

void ItemNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    // nextRecord points prev at the record before, which lies in another slot and so survives the
    // capture into cur.
    const ItemUpdate* prev = nullptr;
    ItemUpdate& cur = nextRecord(prev);
    capture(cur);
    markChanges(cur, *prev, mask);
}

// Only masked fields are applied; the others in the record are carried over from earlier updates,
// and setting them again could undo a local change.
void ItemNetworkable::apply(const ItemUpdate& n, unsigned mask, bool)
{
    vh::gameobjects::IItem* i = item();
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BOwnerId)
        i->setOwnerId(n.ownerId);
    if (mask & BItemType)
        i->setItemType(n.itemType);
    if (mask & BEnabled) {
        if (n.enabled)
            i->enable();
        else
            i->disable();
    }
    if (mask & BTeam)
        i->setTeam(n.team);
}

} // namespace kelv::sarn::world
