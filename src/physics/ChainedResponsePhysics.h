#pragma once
// What the rigid and the static collision response share: the owner, the
// collision groups, the cached collision shape and the chain that links a
// root to the parts below it that collide.
#include <vector>

#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

// The adjusts of a response that never corrects its object.
inline const Vec3 c_noAdjusts[3]{};

// The cached collision shape of an object: its collision mesh and the
// segment test of its geometry, or of its highest level of detail's.
class ResponseShapeCache {
public:
    void setDirty()
    {
        m_vertexDirty = true;
        m_faceDirty = true;
    }
    collision::ICollisionMesh* vertices(world::IObject* object);
    geom::IVectorCollider* faces(world::IObject* object);

private:
    bool m_vertexDirty = true;
    bool m_faceDirty = true;
    collision::ICollisionMesh* m_vertices = nullptr;
    geom::IVectorCollider* m_faces = nullptr;
};

class ChainedResponsePhysics : public SimpleComponent<IResponsePhysics, IID_IResponsePhysics> {
public:
    void setObject(world::IObject* object) override { m_object = object; }
    world::IObject* getObject() const override { return m_object; }
    void addToCollisionGroup(u32 mask) override { m_collisionGroups |= mask; }
    void removeFromCollisionGroup(u32 mask) override { m_collisionGroups &= ~mask; }
    u32 getCollisionGroups() const override { return m_collisionGroups; }

    void setDirtyNextToCheck() override;
    IResponsePhysics* getNextToCheck() override;
    IResponsePhysics* getSimpleNextToCheck() override { return m_nextToCheck; }
    void setNextToCheck(IResponsePhysics* next) override;
    void resetNextToCheck() override;
    bool shouldCheckCollision() override;

    void setDirtyCollisionLodCache() override;
    geom::IVectorCollider* getFaceCollision(unsigned char level) override;
    collision::ICollisionMesh* getVertexCollision(unsigned char level) override;
    IResponsePhysics* getRootResponse() const override;

protected:
    ~ChainedResponsePhysics() override = default;

    // Each class gathers its chains in a list of its own.
    virtual std::vector<IResponsePhysics*>& chainScratch() = 0;
    bool isNextToCheckDirty() const { return m_nextToCheckDirty; }

    world::IObject* m_object = nullptr;
    u32 m_collisionGroups = 0;

private:
    bool m_nextToCheckDirty = true;
    IResponsePhysics* m_nextToCheck = nullptr;
    ResponseShapeCache m_shape;
};

} // namespace kelv::sarn::physics
