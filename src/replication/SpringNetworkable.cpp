/*
 * Records the owner's position and its physics spring's motion and state value, and puts a
 * received record back. init() binds the owner and takes a first record; updateStateMask()
 * compares each new position with the previous one to set BPlacement; apply() acts only on a
 * restart with that bit set. The spring is looked up again at each use, and both directions leave
 * it alone when it is missing.
 */
#include "replication/SpringNetworkable.h"

#include "physics/IPhysicsSpring.h"
#include "physics/ISpring.h"
#include "replication/NetworkablesModule.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

FieldTable<SpringNetworkable> SpringNetworkable::fields()
{
    using R = Fields<SpringNetworkable>;
    // Both rows share one bit, so BPlacement covers position and motion together; stateValue has
    // no row.
    static constexpr Field<SpringNetworkable> rows[] = {
        R::highCompressed(BPlacement, &SpringUpdate::position, c_precision),
        R::highCompressed(BPlacement, &SpringUpdate::motion, c_precision),
    };
    static_assert(distinctMembers<SpringNetworkable>(rows));
    return rows;
}

physics::IPhysicsSpring* SpringNetworkable::physicsSpring() const
{
    auto* spring = static_cast<physics::ISpring*>(owner()->queryInterface(physics::IID_ISpring));
    return spring ? spring->getPhysicsSpring() : nullptr;
}

bool SpringNetworkable::init(void* ownerObject)
{
    if (!bindWithHistory(ownerObject))
        return false;
    // This mask is thrown away: the call is made for the record it puts into the history.
    unsigned mask = 0;
    updateStateMask(&mask);
    return true;
}

void SpringNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const SpringUpdate* prev = nullptr;
    SpringUpdate& cur = nextRecord(prev);
    physics::IPhysicsSpring* spring = physicsSpring();
    if (!spring)
        return;
    cur.position = ownerTransformation(owner()).getTranslation();
    if (!(cur.position == prev->position))
        *mask |= BPlacement;
    cur.motion = spring->getMotion();
    cur.stateValue = spring->getStateValue();
}

void SpringNetworkable::apply(const SpringUpdate& n, unsigned mask, bool restart)
{
    physics::IPhysicsSpring* spring = physicsSpring();
    if (restart && (mask & BPlacement) && spring && g_springNetworkableUseSpringFix) {
        // Where the sender took it from: relative to the parent when there is one.
        placeOwner(owner(), n.position);
        spring->setMotion(n.motion);
        // Updates do not carry it: the value kept in the history.
        spring->setStateValue(n.stateValue);
    }
}

} // namespace kelv::sarn::world
