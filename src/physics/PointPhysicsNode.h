/*
 * Implements the node interface for a body that has only a position and a speed. Pushes at a point
 * become plain changes of speed or acceleration, while calls about rotation, drag offset or centre
 * of mass are accepted and dropped, so callers can treat it like other nodes. Speed changes take
 * hold at once; accelerations are gathered until updatePhysics() integrates and clears them. The
 * collision check supplies the water depth that the next drag calculation reads.
 */
#pragma once
// A point mass without rotation, for small fast objects: projectiles,
// thrown items, particles. It drags as a sphere of the object's radius and
// is never put to sleep by its own step.
#include "physics/ObjectNodeBase.h"

namespace kelv::sarn::physics {

class PointPhysicsNode : public PooledNode<PointPhysicsNode> {
public:
    static constexpr unsigned char mFramesBeforeSafeToSleep = 100;
    // Parts into which each step's integration is divided; must stay above zero because dt is
    // divided by it.
    static constexpr int c_subSteps = 4;

    PointPhysicsNode() = default;


    // With no parent reported, the node manager's property list treats the node as a root.
    IPhysicsNode* getParent() override { return nullptr; }

    const Vec3& getPositionalSpeed() const override { return m_positionalSpeed; }
    const Vec3& getRotationalSpeed() const override;
    void setPositionalSpeed(const Vec3& v) override { m_positionalSpeed = v; }
    void setRotationalSpeed(const Vec3&) override {}
    void addPositionalSpeed(const Vec3& v) override { m_positionalSpeed += v; }
    void addRotationalSpeed(const Vec3&) override {}
    // Replaces everything gathered so far, including the gravity left by the last step; the add
    // methods keep it.
    void setPositionalAcceleration(const Vec3& v) override { m_positionalAcceleration = v; }
    void setRotationalAcceleration(const Vec3&) override {}
    void setPositionalFriction(const Vec3& v) override { m_positionalFriction = v; }
    void setRotationalFriction(const Vec3&) override {}
    // A point turns nothing: where the push acts does not matter.
    void addSpeedAtAbsolutePosition(const Pos3&, const Vec3& speed) override { m_positionalSpeed += speed; }
    void addSpeedAtRelativePosition(const Vec3&, const Vec3& speed) override { m_positionalSpeed += speed; }
    void addAccelerationAtAbsolutePosition(const Pos3&, const Vec3& a) override { m_positionalAcceleration += a; }
    void addAccelerationAtRelativePosition(const Vec3&, const Vec3& a) override { m_positionalAcceleration += a; }
    void addFrictionAtAbsolutePosition(const Pos3&, const Vec3&) override {}
    // Without rotation each point moves at the same speed.
    Vec3 getTangentSpeed(const Pos3&) const override { return m_positionalSpeed; }
    const Vec3& getPositionalAcceleration() const override { return m_positionalAcceleration; }
    const Vec3& getRotationalAcceleration() const override;
    const Vec3& getPositionalFriction() const override { return m_positionalFriction; }
    const Vec3& getRotationalFriction() const override;
    void setDragOffset(const Vec3&) override {}
    const Vec3& getDragOffset() const override;
    void updatePhysics(float dt) override;
    void setDrag(float drag) override { m_drag = drag; }
    float getDrag() const override { return m_drag; }
    // A mass below the step's minimum turns drag off; the rest of the motion does not depend on
    // mass.
    void setMass(float mass) override { m_mass = mass; }
    float getMass() const override { return m_mass; }
    void setCenterOfMassOffset(const Vec3&) override {}
    const Vec3& getCenterOfMassOffset() const override;
    void setInertiaModifier(const Vec3&) override {}
    const Vec3& getInertiaModifier() const override;
    // Scales gravity for this node: 0 makes it weightless, 1 gives the world's gravity.
    void setGravityModifier(float modifier) override { m_gravityModifier = modifier; }
    // When set, the manager's pass over its list skips the node, but a call that names the node
    // still steps it.
    void setHasSeparatePhysicsUpdate(bool on) override { m_hasSeparatePhysicsUpdate = on; }
    bool getHasSeparatePhysicsUpdate() const override { return m_hasSeparatePhysicsUpdate; }
    // Depth below the surface, compared with the bounding radius to find how much of the sphere is
    // in water; 0 means dry.
    void setUnderWater(float depth) override { m_underWater = depth; }
    float getUnderWater() const override { return m_underWater; }
    // Speed and acceleration; the friction stays.
    int reset() override;
    // Zero and negative values both count as asleep.
    bool isSleeping() const override { return m_sleepiness <= 0; }
    void setIsSleeping() override { m_sleepiness = 0; }
    void setIsAwake() override { m_sleepiness = mFramesBeforeSafeToSleep; }
    void setSleepiness(int sleepiness) override { m_sleepiness = sleepiness; }
    int getSleepiness() const override { return m_sleepiness; }
    // The node manager lists mobile nodes only, so this is what gets a point into its pass.
    bool getIsMobile() const override { return true; }
    bool getIsPoint() const override { return true; }

    IPhysicsNode* getRootNode() { return this; }
    IPhysicsNode* getTopFixParent() { return this; }

    // The water argument multiplies the speed, from 1 in air to 25 fully submerged. It divides by
    // the mass, so the caller checks that first.
    void updatePositionalDragSimple(float radius, float water);
    // Uses up the gathered acceleration: it is zero afterwards.
    void updatePositionalPhysics(float dt);

protected:
    ~PointPhysicsNode() override = default;

private:
    Vec3 m_positionalSpeed;
    Vec3 m_positionalAcceleration;
    Vec3 m_positionalFriction;
    float m_drag = 0.0f;
    // Not zero by default, so drag works before a mass is set.
    float m_mass = 1.0f;
    float m_gravityModifier = 1.0f;
    float m_underWater = 0.0f;
    bool m_hasSeparatePhysicsUpdate = false;
    int m_sleepiness = mFramesBeforeSafeToSleep;
    bool m_toldMassZero = false;
};

} // namespace kelv::sarn::physics
