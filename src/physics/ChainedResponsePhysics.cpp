/*
 * Strings the colliding parts below a root into a linked list, so that a collision pass can follow
 * links instead of walking the object tree. getNextToCheck builds the list at a parentless object
 * when it is dirty; elsewhere it returns the stored link. setDirtyNextToCheck takes the list apart
 * again. The shape queries fill a cache on first use and keep it until setDirtyCollisionLodCache.
 */
#include "physics/ChainedResponsePhysics.h"

#include "physics/ResponseSupport.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/ILodObject.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::physics {

namespace {

// An object before its siblings, all siblings before their children, the
// last sibling's children first: the order of the recursive walk, kept on a
// stack of sibling chains of its own.
void collectChain(world::IObject* first, std::vector<IResponsePhysics*>& out)
{
    std::vector<world::IObject*> chains;
    if (first)
        chains.push_back(first);
    // With siblings A and B that have one child each, all of them colliding, out receives A, B,
    // B's child, A's child.
    while (!chains.empty()) {
        world::IObject* chain = chains.back();
        chains.pop_back();
        for (world::IObject* o = chain; o; o = o->m_nextSibling) {
            IResponsePhysics* r = o->m_responsePhysics;
            if (r && r->shouldCheckCollision())
                out.push_back(r);
            // A part that does not collide itself still has its children searched.
            if (world::IObject* child = o->getChild())
                chains.push_back(child);
        }
    }
}

} // namespace

collision::ICollisionMesh* ResponseShapeCache::vertices(world::IObject* object)
{
    // A null result is cached as well, so the object is looked up again only after setDirty.
    if (m_vertexDirty) {
        m_vertices = object ? world::getCollisionMesh(object, nullptr) : nullptr;
        m_vertexDirty = false;
    }
    return m_vertices;
}

geom::IVectorCollider* ResponseShapeCache::faces(world::IObject* object)
{
    if (m_faceDirty) {
        geom::IGeometry* geometry = object ? world::getGeometry(object, nullptr) : nullptr;
        m_faces = geometry ? static_cast<geom::IVectorCollider*>(geometry->queryInterface(geom::IID_IVectorCollider))
                           : nullptr;
        m_faceDirty = false;
    }
    return m_faces;
}

void ChainedResponsePhysics::setDirtyNextToCheck()
{
    if (m_nextToCheckDirty)
        return;
    m_nextToCheckDirty = true;
    IResponsePhysics* member = this;
    for (int guard = 0; member && guard < 1 << 16; ++guard) {
        // The link is read first because resetNextToCheck clears it.
        IResponsePhysics* next = member->getSimpleNextToCheck();
        member->resetNextToCheck();
        member = next;
    }
}

IResponsePhysics* ChainedResponsePhysics::getNextToCheck()
{
    if (m_nextToCheckDirty && m_object && m_object->m_parent == nullptr) {
        m_nextToCheckDirty = false;
        std::vector<IResponsePhysics*>& list = chainScratch();
        list.clear();
        // The flag is static, so it must go off again right after the walk or it would stay on for
        // other code.
        world::ILodObject::forceHighestLod = true;
        collectChain(m_object->getChild(), list);
        world::ILodObject::forceHighestLod = false;
        IResponsePhysics* previous = this;
        for (IResponsePhysics* r : list) {
            previous->setNextToCheck(r);
            previous = r;
        }
        // Ends the chain: a list of B and C gives this, B, C, null, and an empty one leaves this
        // with null.
        previous->setNextToCheck(nullptr);
    }
    return m_nextToCheck;
}

void ChainedResponsePhysics::setNextToCheck(IResponsePhysics* next)
{
    m_nextToCheck = next;
    m_nextToCheckDirty = false;
}

void ChainedResponsePhysics::resetNextToCheck()
{
    m_nextToCheckDirty = true;
    m_nextToCheck = nullptr;
}

bool ChainedResponsePhysics::shouldCheckCollision()
{
    if (m_object == nullptr || !(m_object->m_flags & world::OFCollision) ||
        m_object->queryComponent(world::IID_IGeometry, world::IID_IGeometry) == nullptr)
        return false;
    collision::ICollisionMesh* mesh = getVertexCollision(1);
    return mesh && mesh->getVertexCount() > 0 && getFaceCollision(1) != nullptr;
}

void ChainedResponsePhysics::setDirtyCollisionLodCache()
{
    m_shape.setDirty();
}

collision::ICollisionMesh* ChainedResponsePhysics::getVertexCollision(unsigned char level)
{
    collision::ICollisionMesh* mesh = m_shape.vertices(m_object);
    // The level lives in the mesh's template, shared by its instances, so
    // every query selects it again.
    if (mesh) {
        const auto levels = static_cast<unsigned char>(mesh->getNumCollisionLods());
        // With two levels, level 1 is selected and level 2 falls back to 0; a mesh without levels
        // is left as it is.
        if (levels != 0)
            mesh->setCollisionLod(level < levels ? level : 0);
    }
    return mesh;
}

geom::IVectorCollider* ChainedResponsePhysics::getFaceCollision(unsigned char level)
{
    // Called for its side effect of selecting the level; the faces are cached apart from it.
    getVertexCollision(level);
    return m_shape.faces(m_object);
}

IResponsePhysics* ChainedResponsePhysics::getRootResponse() const
{
    return m_object ? responseOf(world::getRootParent(m_object)) : nullptr;
}

} // namespace kelv::sarn::physics
