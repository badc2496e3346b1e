/*
 * Records calls on a physics node in public fields and runs no integration over them. Calls that
 * add speed sum into the speed fields, while pushes and point frictions go to lists in call order
 * and leave the acceleration and friction fields alone. Absolute and relative placement read the
 * same fields, so the parent has no effect on them. Sleep is one flag that several calls set or
 * clear, with a second flag kept for explicit waking.
 */
#pragma once
// A physics node that keeps what it is given and answers the motion the test
// sets; it moves nothing, and its placement is its own.
#include <utility>
#include <vector>

#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace vhtest {

namespace physics = kelv::sarn::physics;

class FakePhysicsNode : public kelv::sarn::SimpleComponent<physics::IPhysicsNode, physics::IID_IPhysicsNode> {
public:
    using Vec3 = kelv::sarn::Vec3;
    // The pointer is kept as given, with no reference taken, so the parent must outlive its use
    // here.
    void setParent(physics::IPhysicsNode* p) override { parent = p; }
    using Pos3 = kelv::sarn::Pos3;
    using Mat4 = kelv::sarn::Mat4;
    void setCompositeObject(kelv::sarn::world::IObject* o) override { object = o; }
    kelv::sarn::world::IObject* getCompositeObject() override { return object; }
    physics::IPhysicsNode* getParent() override { return parent; }
    float getBoundingRadius() override { return 1.0f; }
    const Mat4& getAbsoluteTransformation() override { return matrix; }
    // Matrix and position are separate: setting one leaves the other as it was, so a test that
    // reads both must set both.
    void setAbsoluteTransformation(const Mat4& m) override { matrix = m; }
    const Mat4& getRelativeTransformation() override { return matrix; }
    const Pos3& getAbsolutePosition() override { return position; }
    void setAbsolutePosition(const Pos3& p) override { position = p; }
    const Vec3& getRelativePosition() override { return position; }
    void addPositionalSpeed(const Vec3& v) override { positionalSpeed += v; }
    void addRotationalSpeed(const Vec3& v) override { rotationalSpeed += v; }
    // The point is dropped, so a hit off centre adds its whole speed to the positional part and no
    // spin: from rest, (0, 0, 2) added twice gives (0, 0, 4).
    void addSpeedAtAbsolutePosition(const Pos3&, const Vec3& v) override { positionalSpeed += v; }
    void addSpeedAtRelativePosition(const Vec3&, const Vec3& v) override { positionalSpeed += v; }
    // Kept as a pair of lever and acceleration; positionalAcceleration does not change.
    void addAccelerationAtRelativePosition(const Vec3& lever, const Vec3& a) override { pushes.push_back({lever, a}); }
    void addFrictionAtAbsolutePosition(const Pos3& p, const Vec3& f) override { frictions.push_back({p, f}); }
    const Vec3& getDragOffset() const override { return dragOffset; }
    void updatePhysics(float) override { ++steps; }
    float getDrag() const override { return drag; }
    float getMass() const override { return mass; }
    const Vec3& getCenterOfMassOffset() const override { return centerOfMassOffset; }
    const Vec3& getInertiaModifier() const override { return inertiaModifier; }
    void setGravityModifier(float v) override { gravityModifier = v; }
    bool getHasSeparatePhysicsUpdate() const override { return separate; }
    void setUnderWater(float depth) override { underWater = depth; }
    void setIsSleeping() override { sleeping = true; }
    // Reads 0 asleep and 100 awake, whatever number setSleepiness was given.
    int getSleepiness() const override { return sleeping ? 0 : 100; }
    bool getIsPoint() const override { return kind == physics::PhysicsNodeClass::Point; }
    void setDrag(float v) override { drag = v; }
    void setDragOffset(const Vec3& v) override { dragOffset = v; }
    void setMass(float v) override { mass = v; }
    void setCenterOfMassOffset(const Vec3& v) override
    {
        centerOfMassOffset = v;
        // Tells that a call came even when the value given equals the starting one.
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
    // Only -1 puts the node to sleep. Any other value, 0 or 50 alike, clears the flag but does not
    // set awake as setIsAwake does.
    void setSleepiness(int s) override { sleeping = s == -1; }
    void setIsAwake() override
    {
        sleeping = false;
        awake = true;
    }
    // Rotation and the point are left out, so the answer is the positional speed wherever the
    // point lies.
    Vec3 getTangentSpeed(const Vec3&) const override { return positionalSpeed; }
    float getUnderWater() const override { return underWater; }
    void addAccelerationAtAbsolutePosition(const Vec3& point, const Vec3& a) override { pushes.push_back({point, a}); }
    void setHasSeparatePhysicsUpdate(bool on) override { separate = on; }
    int reset() override
    {
        // A reset is only counted; no other field goes back to its starting value.
        ++resets;
        return 0;
    }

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
    // The -1 starting values here and below let a test tell a property nobody set from one set to
    // 0.
    float drag = -1.0f;
    float gravityModifier = -1.0f;
    Vec3 dragOffset{-1.0f, -1.0f, -1.0f};
    float mass = -1.0f;
    Vec3 centerOfMassOffset{-1.0f, -1.0f, -1.0f};
    bool centerOfMassSet = false;
    Vec3 inertiaModifier{-1.0f, -1.0f, -1.0f};
    float underWater = 0.0f;
    bool separate = false;
    int resets = 0;
    int steps = 0;
    Pos3 position;
    Mat4 matrix;
    // Holds relative levers and absolute points in one list; nothing marks which call an entry
    // came from.
    std::vector<std::pair<Vec3, Vec3>> pushes;
    // Friction at a world point, in the order given.
    std::vector<std::pair<Pos3, Vec3>> frictions;
};

} // namespace vhtest
