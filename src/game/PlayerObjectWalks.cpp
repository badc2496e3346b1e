/*
 * Walks an object and its children recursively to update them or to switch physics and ghosting.
 * Two filters decide which children are entered: the update walks skip disabled ones, the switch
 * walks do not, and without the all flag both stay out of the parts they treat as separately
 * controlled. The filters apply to children only, so the object a caller passes in is handled even
 * when it would be skipped as a child. Enabling and disabling an object is no walk; it changes one
 * object's flags.
 */
#include "game/PlayerObjectWalks.h"

#include "world/IPhysicsNode.h"
#include "replication/NetworkableBase.h"
#include "world/IPlayerControlObject.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh {

namespace {

using sarn::world::IObject;

// An object without a template gives 0, so the comparisons with class ids need no null test.
sarn::u32 classOf(const IObject* object)
{
    return object->m_template ? object->m_template->getClassID() : 0;
}

bool controllable(IObject* object)
{
    return object->queryInterface(sarn::world::IID_IPlayerControlObject) != nullptr;
}

// Filter of the update walks.
bool updateVisits(IObject* child, bool all)
{
    // Checked before the all flag, so a disabled child and everything below it is left out even
    // when all is true.
    if (child->m_flags & sarn::world::OFDisabled)
        return false;
    const sarn::u32 cls = classOf(child);
    return all || (cls != sarn::world::CID_PlayerControlObjectTemplate && cls != sarn::world::CID_VHSoldierTemplate);
}

// Filter of the switch walks.
bool switchVisits(IObject* child, bool all)
{
    return all || !controllable(child);
}

// The next sibling is read after the visit, so a visit must not delete or unlink the child it is
// given.
template <class Visit>
void forEachChild(IObject* object, Visit visit)
{
    for (IObject* child = object->getChild(); child; child = child->m_nextSibling)
        visit(child);
}

void setGhosting(IObject* object, bool all, bool on)
{
    // The cast gives null for an object with no networkable or one of another kind. Such an object
    // is passed over, but its children are still walked.
    if (auto* networkable = dynamic_cast<sarn::world::NetworkableBase*>(object->m_networkable))
        networkable->setIsActive(on);
    forEachChild(object, [&](IObject* child) {
        if (switchVisits(child, all))
            setGhosting(child, all, on);
    });
}

void setPhysicsSeparate(IObject* object, bool all, bool separate)
{
    if (object->m_physicsNode)
        object->m_physicsNode->setHasSeparatePhysicsUpdate(separate);
    // isPhysicsDisabled reads this type, so it has to change together with the physics node, and
    // it is set on objects without a node too. Switching back gives the default type; the type
    // held before is not remembered.
    object->setUpdateFrequencyType(
        sarn::world::UpdateFreqencyType(separate ? c_physicsDisabledFrequencyType : sarn::world::UFTDefault));
    forEachChild(object, [&](IObject* child) {
        if (switchVisits(child, all))
            setPhysicsSeparate(child, all, separate);
    });
}

// A part of a hierarchy follows its root, unless a player can control it.
bool switchable(IObject* object)
{
    // For a child that no player can control, enableObject and disableObject therefore do nothing.
    return object->m_parent == nullptr || controllable(object);
}

} // namespace

void performHandleUpdate(float dt, sarn::world::IPlayerObject* object, sarn::u32 frame, bool all)
{
    if (object == nullptr)
        return;
    // Without this flag the object's own update and that of its occupant are skipped, but the
    // children are still visited.
    if (object->m_flags & sarn::world::OFHasUpdate) {
        object->handleUpdate(dt, frame);
        if (classOf(object) == sarn::world::CID_PlayerControlObjectTemplate) {
            // The soldier inside a vehicle is updated with it.
            auto* pco = static_cast<sarn::world::IPlayerControlObject*>(
                object->queryInterface(sarn::world::IID_IPlayerControlObject));
            IObject* occupant = pco ? pco->getOccupingObject() : nullptr;
            // Only the soldier itself is updated here; its children are not walked from this
            // place.
            if (occupant && classOf(occupant) == sarn::world::CID_VHSoldierTemplate)
                occupant->handleUpdate(dt, frame);
        }
    }
    forEachChild(object, [&](IObject* child) {
        if (updateVisits(child, all))
            performHandleUpdate(dt, child, frame, all);
    });
}

void performMobilePhysicsUpdate(float dt, sarn::world::IPlayerObject* object, bool all)
{
    // An object without a mobile node ends the walk for its whole branch, so a mobile child below
    // it is not reached.
    if (object == nullptr || object->m_physicsNode == nullptr || !object->m_physicsNode->getIsMobile())
        return;
    forEachChild(object, [&](IObject* child) {
        if (updateVisits(child, all))
            performMobilePhysicsUpdate(dt, child, all);
    });
    // The children have been updated by now; the physics walk goes from the leaves up, whereas
    // performHandleUpdate takes the parent first.
    if (sarn::physics::physicsNodeManager)
        sarn::physics::physicsNodeManager->update(dt, 0, object->m_physicsNode);
}

void performMobileCollisionUpdate(float dt, sarn::world::IPlayerObject* object, bool all)
{
    if (object == nullptr)
        return;
    // These conditions cover only the object's own response. Unlike in the physics walk, the
    // children are visited even when one of them fails.
    if (object->m_responsePhysics && (object->m_flags & sarn::world::OFCollision) &&
        sarn::physics::responsePhysicsManager)
        sarn::physics::responsePhysicsManager->update(dt, object);
    forEachChild(object, [&](IObject* child) {
        if (updateVisits(child, all))
            performMobileCollisionUpdate(dt, child, all);
    });
}

void disablePhysics(sarn::world::IPlayerObject* object, bool all)
{
    if (object)
        setPhysicsSeparate(object, all, true);
}

void reenablePhysics(sarn::world::IPlayerObject* object, bool all)
{
    if (object)
        setPhysicsSeparate(object, all, false);
}

// Looks at this one object only; children that were switched separately do not count.
bool isPhysicsDisabled(sarn::world::IPlayerObject* object)
{
    return object && object->getUpdateFrequencyType() == c_physicsDisabledFrequencyType;
}

void enableGhosting(sarn::world::IPlayerObject* object, bool all)
{
    if (object)
        setGhosting(object, all, true);
}

void disableGhosting(sarn::world::IPlayerObject* object, bool all)
{
    if (object)
        setGhosting(object, all, false);
}

// The second flag argument is the one cleared, the first the one set, as disableObject shows with
// the same call reversed. The bool is ignored and no child is changed.
void enableObject(sarn::world::IPlayerObject* object, bool)
{
    if (object && switchable(object))
        object->updateFlags(0, sarn::world::OFDisabled);
}

void disableObject(sarn::world::IPlayerObject* object, bool)
{
    // Children keep their own flags, yet an update walk coming from a parent stops at this object
    // and so does not reach them.
    if (object && switchable(object))
        object->updateFlags(sarn::world::OFDisabled, 0);
}

void resetPhysics(sarn::world::IPlayerObject* object, bool all)
{
    if (object == nullptr)
        return;
    if (object->m_physicsNode)
        object->m_physicsNode->reset();
    // The response part is asked for through the component query and may be missing, in which case
    // only the node is reset.
    if (auto* response = static_cast<sarn::physics::IResponsePhysics*>(
            object->queryComponent(sarn::world::IID_IResponsePhysics, sarn::world::IID_IResponsePhysics)))
        response->reset();
    forEachChild(object, [&](IObject* child) {
        // Without all, controllable children keep their physics state, and so does everything
        // below them.
        if (switchVisits(child, all))
            resetPhysics(child, all);
    });
}

void dumpObjectHierarchy(sarn::world::IPlayerObject* object)
{
    if (object == nullptr)
        return;
    forEachChild(object, [](IObject* child) {
        if (!controllable(child))
            dumpObjectHierarchy(child);
    });
}

void dumpFlags(sarn::world::IPlayerObject* object)
{
    if (object == nullptr)
        return;
    forEachChild(object, [](IObject* child) { dumpFlags(child); });
}

void printSpringStates(sarn::world::IPlayerObject* object)
{
    if (object == nullptr)
        return;
    forEachChild(object, [](IObject* child) {
        if (!controllable(child))
            printSpringStates(child);
    });
}

} // namespace kelv::vh
