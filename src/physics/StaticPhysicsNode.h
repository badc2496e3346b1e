/*
 * Implements the whole node interface with fixed answers and empty setters, so callers can treat a
 * static object like any other without asking for its type. No motion state is kept per instance;
 * only the root lookup depends on the object the node belongs to.
 */
#pragma once
// The node of an object that never moves: it answers as a body at rest of
// immovable mass and ignores every change. It is never listed with the node
// manager.
#include "physics/ObjectNodeBase.h"

namespace kelv::sarn::physics {

class StaticPhysicsNode : public PooledNode<StaticPhysicsNode> {
public:
    // 1e12 as a float: what the collision response's mass ratios take as immovable.
    static constexpr float c_mass = 999999995904.0f;

    StaticPhysicsNode() = default;



    // The getters that return references hand out zero() or one(), so there is no member behind
    // them and a caller must not expect a value set earlier to come back.
    const Vec3& getPositionalSpeed() const override { return zero(); }
    const Vec3& getRotationalSpeed() const override { return zero(); }
    void setPositionalSpeed(const Vec3&) override {}
    void setRotationalSpeed(const Vec3&) override {}
    void addPositionalSpeed(const Vec3&) override {}
    void addRotationalSpeed(const Vec3&) override {}
    void setPositionalAcceleration(const Vec3&) override {}
    void setRotationalAcceleration(const Vec3&) override {}
    void setPositionalFriction(const Vec3&) override {}
    void setRotationalFriction(const Vec3&) override {}
    void addSpeedAtAbsolutePosition(const Pos3&, const Vec3&) override {}
    void addSpeedAtRelativePosition(const Vec3&, const Vec3&) override {}
    void addAccelerationAtAbsolutePosition(const Pos3&, const Vec3&) override {}
    void addAccelerationAtRelativePosition(const Vec3&, const Vec3&) override {}
    void addFrictionAtAbsolutePosition(const Pos3&, const Vec3&) override {}
    Vec3 getTangentSpeed(const Pos3&) const override { return Vec3(); }
    const Vec3& getPositionalAcceleration() const override { return zero(); }
    const Vec3& getRotationalAcceleration() const override { return zero(); }
    const Vec3& getPositionalFriction() const override { return zero(); }
    const Vec3& getRotationalFriction() const override { return zero(); }
    void setDragOffset(const Vec3&) override {}
    const Vec3& getDragOffset() const override { return zero(); }
    void updatePhysics(float) override {}
    void setDrag(float) override {}
    float getDrag() const override { return 0.0f; }
    void setMass(float) override {}
    // Against this mass an ordinary body hardly counts: 1000 / 1e12 is a ratio of one in a
    // billion.
    float getMass() const override { return c_mass; }
    void setCenterOfMassOffset(const Vec3&) override {}
    const Vec3& getCenterOfMassOffset() const override { return zero(); }
    void setInertiaModifier(const Vec3&) override {}
    // One rather than zero, since a modifier of one leaves what it multiplies unchanged.
    const Vec3& getInertiaModifier() const override { return one(); }
    void setGravityModifier(float) override {}
    void setHasSeparatePhysicsUpdate(bool) override {}
    bool getHasSeparatePhysicsUpdate() const override { return false; }
    void setUnderWater(float) override {}
    float getUnderWater() const override { return 0.0f; }
    int reset() override { return 0; }
    // Not asleep although it never moves; the collision pass still takes the node as idle because
    // getIsMobile says false.
    bool isSleeping() const override { return false; }
    void setIsSleeping() override {}
    void setIsAwake() override {}
    void setSleepiness(int) override {}
    int getSleepiness() const override { return -1; }
    bool getIsMobile() const override { return false; }
    bool getIsPoint() const override { return false; }

    // The node of the object's hierarchy root.
    IPhysicsNode* getRootNode();
    // Gives the same node as getRootNode, with no separate search for a fixed parent.
    IPhysicsNode* getTopFixParent() { return getRootNode(); }

protected:
    // Protected, so code outside the class can neither delete a node directly nor keep one as a
    // local variable.
    ~StaticPhysicsNode() override = default;
};

} // namespace kelv::sarn::physics
