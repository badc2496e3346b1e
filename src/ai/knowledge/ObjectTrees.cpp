/*
 * Walks world object trees for the AI with an explicit stack instead of recursion. Both walks
 * expand an object by the same child rule: begin at the first child, or at the most detailed level
 * when that child is a level-of-detail object, then follow the sibling links. One walk stops at
 * the first geometry it meets, the other gathers the objects that have collision levels.
 */
#include "ai/knowledge/ObjectTrees.h"

#include <algorithm>

#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/ILodObject.h"
#include "world/IObject.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

namespace {

using sarn::world::IObject;

// The children of an object as the walks take them: the chain from its
// highest-detail child along the siblings.
void childrenOf(IObject* object, std::vector<IObject*>& out)
{
    for (IObject* c = highestLodChild(object); c != nullptr; c = c->m_nextSibling)
        out.push_back(c);
}

bool isPlayerControlPart(const IObject* o)
{
    return o->m_template && o->m_template->getClassID() == sarn::world::CID_PlayerControlObjectTemplate;
}

} // namespace

IObject* highestLodChild(IObject* object)
{
    IObject* first = object ? object->getChild() : nullptr;
    auto* lod = first ? static_cast<sarn::world::ILodObject*>(first->queryInterface(sarn::world::IID_ILodObject))
                      : nullptr;
    if (lod == nullptr)
        return first;
    // The switch is static and so shared by all level-of-detail objects. It is on for this one
    // getChild call and then put back to its earlier value, or later callers would be given the
    // highest level too.
    const bool before = sarn::world::ILodObject::forceHighestLod;
    sarn::world::ILodObject::forceHighestLod = true;
    IObject* shown = lod->getChild();
    sarn::world::ILodObject::forceHighestLod = before;
    return shown;
}

sarn::geom::IGeometry* firstGeometry(IObject* object)
{
    std::vector<IObject*> pending;
    if (object)
        pending.push_back(object);
    std::vector<IObject*> children;
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (o->m_geometry)
            return o->m_geometry;
        // The start object is exempt, so a walk begun at a control part still looks below it.
        if (o != object && isPlayerControlPart(o))
            continue;
        children.clear();
        childrenOf(o, children);
        // Pushed in reverse so that the first sibling is popped next: children A, B go in as B, A,
        // and the whole of A's subtree is walked before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

sarn::collision::ICollisionMesh* collisionMeshOf(IObject* object)
{
    if (object == nullptr || object->m_geometry == nullptr)
        return nullptr;
    auto* mesh = static_cast<sarn::collision::ICollisionMesh*>(
        object->m_geometry->queryInterface(sarn::world::IID_ICollisionMesh));
    return mesh && mesh->getNumCollisionLods() > 0 ? mesh : nullptr;
}

void collisionObjects(IObject* object, std::vector<IObject*>& out)
{
    if (object == nullptr)
        return;
    if (collisionMeshOf(object))
        out.push_back(object);
    std::vector<IObject*> pending;
    std::vector<IObject*> children;
    childrenOf(object, children);
    pending.assign(children.rbegin(), children.rend());
    // Unlike firstGeometry, this walk also goes on below player-controllable parts.
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (collisionMeshOf(o))
            out.push_back(o);
        children.clear();
        childrenOf(o, children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void destroyTemporary(IObject* object)
{
    if (object == nullptr)
        return;
    // Queued for the manager's next pass, then gone now: the pass skips it.
    object->destroy();
    object->immediateDestroy();
}

} // namespace kelv::vh::ai
