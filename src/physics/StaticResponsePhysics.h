#pragma once
// The collision response of an immovable object: its shape and chain are
// there for moving objects to collide with; it is never registered with the
// collision pass and corrects nothing.
#include "physics/ChainedResponsePhysics.h"
#include "physics/NodePool.h"
#include "physics/PhysicsIds.h"

namespace kelv::sarn::physics {

class StaticResponsePhysics : public ChainedResponsePhysics {
public:
    static void initMemory() { s_pool.init(sizeof(StaticResponsePhysics)); }
    static void* operator new(std::size_t size) { return s_pool.allocate(size); }
    static void operator delete(void* p) { s_pool.free(p); }

    void reset() override {}
    void impulseOn(const Vec3&, const Vec3&, const Vec3&, float, int, int) override {}
    void solveImpulse(IPhysicsNode*) override {}
    void addFriction(IPhysicsNode*, float, float, float, float, float, float) override {}
    void checkVsTerrain(float) override {}
    // Always unchecked, so the pass never skips it as done.
    void setCollisionChecked(u32) override {}
    u32 getCollisionChecked() const override { return 0; }
    void checkObjectVsObject(world::IObject*, world::IObject*, float, float) override {}
    u32 getClassID() const override { return CID_StaticResponsePhysics; }
    bool getIsIntersectingTerrain(Vec3&) const override { return false; }
    unsigned char getPermanentGrip() const override { return 0; }
    void setPermanentGrip(unsigned char) override {}
    void setSurfacePositionalSpeed(const Vec3&) override {}
    const Vec3& getSurfacePositionalSpeed() const override { return c_noAdjusts[0]; }
    const Vec3* getPositionalAdjusts() const override { return c_noAdjusts; }
    void setDirtyNextToCheck() override;

protected:
    ~StaticResponsePhysics() override = default;
    std::vector<IResponsePhysics*>& chainScratch() override;

private:
    static inline NodePool s_pool;
};

} // namespace kelv::sarn::physics
