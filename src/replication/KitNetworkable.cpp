/*
 * Copies a kit's state from the sender to a receiving peer, by the same capture, compare and apply
 * steps as an item but with owner id and team packed into small ranges and no item type sent.
 */
#include "replication/KitNetworkable.h"

#include "gameobjects/IItem.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

FieldTable<KitNetworkable> KitNetworkable::fields()
{
    using R = Fields<KitNetworkable>;
    // The tops bound the shifted values: owner ids from -1 to 255 travel as 0 to 256, teams from
    // -1 to 7 as 0 to 8.
    static constexpr Field<KitNetworkable> rows[] = {
        R::fullVector(BPosition, &KitUpdate::position),
        R::span(BOwnerId, &KitUpdate::ownerId, c_ownerIdTop, 1),
        R::flag(BEnabled, &KitUpdate::isEnabled),
        R::span(BTeam, &KitUpdate::team, c_teamTop, 1),
    };
    static_assert(distinctMembers<KitNetworkable>(rows));
    return rows;
}

vh::gameobjects::IItem* KitNetworkable::kit() const
{
    return static_cast<vh::gameobjects::IItem*>(owner()->queryInterface(vh::gameobjects::IID_IItem));
}

void KitNetworkable::capture(KitUpdate& e) const
{
    const vh::gameobjects::IItem* k = kit();
    e.position = ownerTransformation(owner()).getTranslation();
    e.ownerId = k->getOwnerId();
    e.isEnabled = k->isEnabled();
    e.team = k->getTeam();
}

bool KitNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject) || !kit())
        return false;
    // Fills the slot the first comparison reads, as the newest index starts at 0.
    capture(m_history[0]);
    return true;
}

void KitNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const KitUpdate* prev = nullptr;
    KitUpdate& cur = nextRecord(prev);
    capture(cur);
    markChanges(cur, *prev, mask);
}

void KitNetworkable::apply(const KitUpdate& n, unsigned mask, bool)
{
    vh::gameobjects::IItem* k = kit();
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BOwnerId)
        k->setOwnerId(n.ownerId);
    // Enabling goes through two separate calls, so the mask bit decides whether to act and the
    // value decides which call.
    if (mask & BEnabled) {
        if (n.isEnabled)
            k->enable();
        else
            k->disable();
    }
    if (mask & BTeam)
        k->setTeam(n.team);
}

} // namespace kelv::sarn::world
