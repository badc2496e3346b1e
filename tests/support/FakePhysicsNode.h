#pragma once
// A physics node that keeps what it is given and answers the motion the test
// sets.
#include <utility>
#include <vector>

#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace vhtest {

namespace physics = kelv::sarn::physics;

class FakePhysicsNode : public kelv::sarn::SimpleComponent<physics::IPhysicsNode, physics::IID_IPhysicsNode> {
public:
    using Vec3 = kelv::sarn::Vec3;
    void setParent(physics::IPhysicsNode* p) override { parent = p; }
    void setCompositeObject(kelv::sarn::world::IObject* o) override { object = o; }
    void setDrag(float v) override { drag = v; }
    void setDragOffset(const Vec3& v) override { dragOffset = v; }
    void setMass(float v) override { mass = v; }
    void setCenterOfMassOffset(const Vec3& v) override
    {
        centerOfMassOffset = v;
        centerOfMassSet = true;
    }
    void setInertiaModifier(const Vec3& v) override { inertiaModifier = v; }
    const Vec3& getPositionalSpeed() const override { return positionalSpeed; }
    void setPositionalSpeed(const Vec3& v) override { positionalSpeed = v; }
    void setRotationalSpeed(const Vec3& v) override { rotationalSpeed = v; }
    bool getIsMobile() const override { return mobile; }
    const Vec3& getRotationalSpeed() const override { return rotationalSpeed; }
    const Vec3& getPositionalAcceleration() const override { return positionalAcceleration; }
    void setPositionalAcceleration(const Vec3& v) override { positionalAcceleration = v; }
    const Vec3& getRotationalAcceleration() const override { return rotationalAcceleration; }
    void setRotationalAcceleration(const Vec3& v) override { rotationalAcceleration = v; }
    const Vec3& getPositionalFriction() const override { return positionalFriction; }
    void setPositionalFriction(const Vec3& v) override { positionalFriction = v; }
    const Vec3& getRotationalFriction() const override { return rotationalFriction; }
    void setRotationalFriction(const Vec3& v) override { rotationalFriction = v; }
    bool isSleeping() const override { return sleeping; }
    void setSleepiness(int s) override { sleeping = s == -1; }
    void setIsAwake() override
    {
        sleeping = false;
        awake = true;
    }
    Vec3 getTangentSpeed(const Vec3&) const override { return positionalSpeed; }
    int getUnderWater() const override { return underWater ? 1 : 0; }
    void addAccelerationAtAbsolutePosition(const Vec3& point, const Vec3& a) override { pushes.push_back({point, a}); }
    void setHasSeparatePhysicsUpdate(bool on) override { separate = on; }
    void reset() override { ++resets; }

    Vec3 positionalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 rotationalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 positionalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 rotationalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 positionalFriction{0.0f, 0.0f, 0.0f};
    Vec3 rotationalFriction{0.0f, 0.0f, 0.0f};
    bool mobile = false;
    bool sleeping = false;
    // Set once something wakes the node.
    bool awake = false;
    physics::PhysicsNodeClass kind = physics::PhysicsNodeClass::Full;
    physics::IPhysicsNode* parent = nullptr;
    kelv::sarn::world::IObject* object = nullptr;
    float drag = -1.0f;
    Vec3 dragOffset{-1.0f, -1.0f, -1.0f};
    float mass = -1.0f;
    Vec3 centerOfMassOffset{-1.0f, -1.0f, -1.0f};
    bool centerOfMassSet = false;
    Vec3 inertiaModifier{-1.0f, -1.0f, -1.0f};
    bool underWater = false;
    bool separate = false;
    int resets = 0;
    std::vector<std::pair<Vec3, Vec3>> pushes;
};

} // namespace vhtest
