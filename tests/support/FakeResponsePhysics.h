/*
 * Setters store their values in public fields, which the matching getters return and a test can
 * read or preset. The calls that would solve impulses, add friction or check for collisions do
 * nothing, and the queries for colliders and for the next response to check answer null, so code
 * driving this object finds no further work in it.
 */
#pragma once
// A collision response that keeps what it is given and corrects nothing.
#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace vhtest {

namespace physics = kelv::sarn::physics;

class FakeResponsePhysics
    : public kelv::sarn::SimpleComponent<physics::IResponsePhysics, physics::IID_IResponsePhysics> {
public:
    using Vec3 = kelv::sarn::Vec3;
    using u32 = kelv::sarn::u32;
    using IObject = kelv::sarn::world::IObject;

    // The pointer is stored as it is, with no reference taken here, so the object has to outlive
    // its use through getObject.
    void setObject(IObject* o) override { object = o; }
    IObject* getObject() const override { return object; }
    // Only counts the call: the object, groups, grip and speed keep their values.
    void reset() override { ++resets; }
    void impulseOn(const Vec3&, const Vec3&, const Vec3&, float, int, int) override {}
    void solveImpulse(physics::IPhysicsNode*) override {}
    void addFriction(physics::IPhysicsNode*, float, float, float, float, float, float) override {}
    void checkVsTerrain(float) override {}
    // Replaces the earlier value, whereas the collision groups below gather bits.
    void setCollisionChecked(u32 c) override { checked = c; }
    u32 getCollisionChecked() const override { return checked; }
    // Adding 0x6 and then removing 0x2 leaves 0x4; bits already set or already clear are
    // unaffected.
    void addToCollisionGroup(u32 mask) override { groups |= mask; }
    void removeFromCollisionGroup(u32 mask) override { groups &= ~mask; }
    u32 getCollisionGroups() const override { return groups; }
    void setDirtyNextToCheck() override {}
    physics::IResponsePhysics* getNextToCheck() override { return nullptr; }
    physics::IResponsePhysics* getSimpleNextToCheck() override { return nullptr; }
    void setNextToCheck(physics::IResponsePhysics*) override {}
    void resetNextToCheck() override {}
    bool shouldCheckCollision() override { return false; }
    void setDirtyCollisionLodCache() override {}
    kelv::sarn::geom::IVectorCollider* getFaceCollision(unsigned char) override { return nullptr; }
    kelv::sarn::collision::ICollisionMesh* getVertexCollision(unsigned char) override { return nullptr; }
    void checkObjectVsObject(IObject*, IObject*, float, float) override {}
    u32 getClassID() const override { return classId; }
    bool getIsIntersectingTerrain(Vec3&) const override { return false; }
    // The initial -1 reads as 255 here, while the int field still tells an unset grip from one set
    // to 255.
    unsigned char getPermanentGrip() const override { return static_cast<unsigned char>(grip); }
    void setPermanentGrip(unsigned char g) override { grip = g; }
    void setSurfacePositionalSpeed(const Vec3& s) override { surfaceSpeed = s; }
    const Vec3& getSurfacePositionalSpeed() const override { return surfaceSpeed; }
    const Vec3* getPositionalAdjusts() const override { return adjusts; }
    physics::IResponsePhysics* getRootResponse() const override { return nullptr; }

    physics::ResponsePhysicsClass kind = physics::ResponsePhysicsClass::Full;
    IObject* object = nullptr;
    int grip = -1;
    u32 groups = 0;
    u32 checked = 0;
    u32 classId = 50221;
    int resets = 0;
    Vec3 surfaceSpeed{0.0f, 0.0f, 0.0f};
    Vec3 adjusts[3];
};

} // namespace vhtest
