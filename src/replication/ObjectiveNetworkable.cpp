/*
 * Samples an objective's position and completion into a ring of records for sending, and writes
 * received records back into the objective. Record 0, filled by init, gives the first
 * updateStateMask something to compare with. On the receiving side apply acts on just the values
 * whose bits are set and does no smoothing between records.
 */
#include "replication/ObjectiveNetworkable.h"

#include "gameobjects/IObjective.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

FieldTable<ObjectiveNetworkable> ObjectiveNetworkable::fields()
{
    using R = Fields<ObjectiveNetworkable>;
    static constexpr Field<ObjectiveNetworkable> rows[] = {
        R::fullVector(BPosition, &ObjectiveUpdate::position),
        R::ranged(BCompletion, &ObjectiveUpdate::completion, c_completionBits, 1.0f),
    };
    static_assert(distinctMembers<ObjectiveNetworkable>(rows));
    return rows;
}

vh::gameobjects::IObjective* ObjectiveNetworkable::objective() const
{
    return static_cast<vh::gameobjects::IObjective*>(owner()->queryInterface(vh::gameobjects::IID_IObjective));
}

bool ObjectiveNetworkable::init(void* ownerObject)
{
    // The interface is tested here because updateStateMask and apply use the result of objective()
    // without a null test.
    if (!bindWithHistory(ownerObject) || !objective())
        return false;
    m_history[0].position = ownerTransformation(owner()).getTranslation();
    m_history[0].completion = objective()->getCompletion();
    return true;
}

void ObjectiveNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history)
        return;
    const ObjectiveUpdate* prev = nullptr;
    ObjectiveUpdate& cur = nextRecord(prev);
    cur.position = ownerTransformation(owner()).getTranslation();
    cur.completion = objective()->getCompletion();
    markChanges(cur, *prev, mask);
}

void ObjectiveNetworkable::apply(const ObjectiveUpdate& n, unsigned mask, bool)
{
    if (mask & BPosition)
        placeOwner(owner(), n.position);
    if (mask & BCompletion)
        objective()->setStoredCompletion(n.completion);
}

} // namespace kelv::sarn::world
