/*
 * Finds the AI object behind a world object or a component, and tells whether two AI objects'
 * world objects share a root parent.
 */
#include "ai/core/IAIObject.h"

#include "ai/core/AIIds.h"

#include "world/IObject.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

namespace {

sarn::world::IObject* rootOf(sarn::world::IObject* object)
{
    // Only a composite object is climbed from; null and anything else count as their own root.
    if (object == nullptr || object->queryInterface(sarn::world::IID_ICompositeObject) == nullptr)
        return object;
    return sarn::world::getRootParent(object);
}

} // namespace

bool IAIObject::hasSameParentObject(const IAIObject* other) const
{
    auto* self = const_cast<IAIObject*>(this);
    sarn::world::IObject* a = self->getObject();
    sarn::world::IObject* b = other ? const_cast<IAIObject*>(other)->getObject() : nullptr;
    if (a == b)
        return true;
    a = rootOf(a);
    // One null alone is no match: the equality test above has already answered for two nulls.
    if (a == nullptr)
        return false;
    return a == rootOf(b);
}

IAIObject* aiObjectOf(sarn::IBase* component)
{
    // Every AI object answers for its own interface: cheaper than a cross-cast, once a step per object.
    return component ? static_cast<IAIObject*>(component->queryInterface(IID_IAIObject)) : nullptr;
}

IAIObject* aiObjectOf(sarn::world::IObject* object)
{
    if (object == nullptr)
        return nullptr;
    // The same id names both the component wanted and the interface asked of it.
    return aiObjectOf(object->queryComponent(sarn::world::IID_IAIObject, sarn::world::IID_IAIObject));
}

} // namespace kelv::vh::ai
