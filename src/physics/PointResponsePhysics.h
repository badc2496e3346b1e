#pragma once
// The collision response of a fast small object such as a projectile: it
// never corrects the motion. It looks along the path of the step against
// other objects, the ground and the water, keeps the hit nearest to where
// the path began and reports that one hit to its object.
#include "base/Component.h"
#include "physics/ChainedResponsePhysics.h"
#include "physics/NodePool.h"
#include "physics/PhysicsIds.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class PointResponsePhysics : public SimpleComponent<IResponsePhysics, IID_IResponsePhysics> {
public:
    static void initMemory() { s_pool.init(sizeof(PointResponsePhysics)); }
    static void* operator new(std::size_t size) { return s_pool.allocate(size); }
    static void operator delete(void* p) { s_pool.free(p); }

    void setObject(world::IObject* object) override { m_object = object; }
    world::IObject* getObject() const override { return m_object; }
    void reset() override {}
    void impulseOn(const Vec3&, const Vec3&, const Vec3&, float, int, int) override {}
    void solveImpulse(IPhysicsNode* node) override;
    void addFriction(IPhysicsNode*, float, float, float, float, float, float) override {}
    void checkVsTerrain(float dt) override;
    void setCollisionChecked(u32 counter) override { m_collisionChecked = counter; }
    u32 getCollisionChecked() const override { return m_collisionChecked; }
    void addToCollisionGroup(u32 mask) override { m_collisionGroups |= mask; }
    void removeFromCollisionGroup(u32 mask) override { m_collisionGroups &= ~mask; }
    u32 getCollisionGroups() const override { return m_collisionGroups; }
    // A point object is never part of a chain.
    void setDirtyNextToCheck() override {}
    IResponsePhysics* getNextToCheck() override { return nullptr; }
    IResponsePhysics* getSimpleNextToCheck() override { return nullptr; }
    void setNextToCheck(IResponsePhysics*) override;
    void resetNextToCheck() override;
    bool shouldCheckCollision() override { return true; }
    void setDirtyCollisionLodCache() override { m_shape.setDirty(); }
    // No level is selected.
    geom::IVectorCollider* getFaceCollision(unsigned char) override { return m_shape.faces(m_object); }
    collision::ICollisionMesh* getVertexCollision(unsigned char) override { return m_shape.vertices(m_object); }
    void checkObjectVsObject(world::IObject* tester, world::IObject* other, float dt, float share) override;
    u32 getClassID() const override { return CID_PointResponsePhysics; }
    bool getIsIntersectingTerrain(Vec3&) const override { return false; }
    unsigned char getPermanentGrip() const override { return 0; }
    void setPermanentGrip(unsigned char) override {}
    void setSurfacePositionalSpeed(const Vec3&) override {}
    const Vec3& getSurfacePositionalSpeed() const override { return c_noAdjusts[0]; }
    const Vec3* getPositionalAdjusts() const override { return c_noAdjusts; }
    IResponsePhysics* getRootResponse() const override;

    // Squared distance from the object to the hit kept this step; -1 for none.
    float getBestHit() const { return m_bestHit; }

protected:
    ~PointResponsePhysics() override = default;

private:
    // Keeps the hit when it lies farther from the object than the one kept,
    // that is nearer to where the step's path began.
    void record(world::IObject* other, const Pos3& point, const Pos3& position, const Vec3& speed,
                const Vec3& normal, int material);

    world::IObject* m_object = nullptr;
    u32 m_collisionGroups = 0;
    u32 m_collisionChecked = 0;
    float m_bestHit = -1.0f;
    world::IObject* m_hitObject = nullptr;
    Pos3 m_hitPoint;
    Pos3 m_positionAtHit;
    Vec3 m_hitSpeed;
    Vec3 m_hitNormal;
    int m_material1 = 0;
    int m_material2 = 0;
    ResponseShapeCache m_shape;

    static inline NodePool s_pool;
};

} // namespace kelv::sarn::physics
