/*
 * Code under test creates its nodes, responses and armour through the global pool pointers, and
 * the fake world hands out recorders whose public fields a test then reads or presets. The same
 * world stands behind the manager pointers, where it lists what is added and counts the update
 * calls without moving anything. Each node and response counts itself in a counter inside the
 * world, so the world must outlive them. Constructing the world before the tested code runs is
 * what makes the pointers valid.
 */
#pragma once
// Physics nodes and collision responses that record what they are given,
// and a fake physics world that is their pools, both managers and the armour
// pool at once: it installs itself in the process-wide pointers while it lives.
#include <algorithm>
#include <utility>
#include <vector>

#include "base/Component.h"
#include "physics/IPhysicsNode.h"
#include "rules/IArmor.h"
#include "support/GameFakes.h"

namespace vhtest {

namespace physics = kelv::sarn::physics;

// Counts the instances alive, so tests see every reference given back.
template <class Base>
class Counted : public Base {
public:
    // The counter is borrowed and must outlive the object; null turns counting off. Base has to be
    // default constructible.
    explicit Counted(int* live) : m_live(live)
    {
        if (m_live)
            ++*m_live;
    }
    ~Counted() override
    {
        if (m_live)
            --*m_live;
    }

private:
    int* m_live;
};

// Setters mostly just store into the public fields. Drag, mass, the offsets and the inertia
// modifier start at -1, so a test can tell a value that was never set from one set to zero.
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
    // Only -1 puts the node to sleep. Any other value, 0 included, clears sleeping but leaves
    // awake alone, since that flag records setIsAwake calls.
    void setSleepiness(int s) override { sleeping = s == -1; }
    // Nothing here clears awake again, so a test that looks for a second waking must reset it
    // first.
    void setIsAwake() override
    {
        sleeping = false;
        awake = true;
    }
    // The point is ignored and rotation adds nothing: every point moves at the positional speed.
    Vec3 getTangentSpeed(const Vec3&) const override { return positionalSpeed; }
    int getUnderWater() const override { return underWater ? 1 : 0; }
    // Kept as (point, acceleration) in call order; positionalAcceleration and
    // rotationalAcceleration do not change.
    void addAccelerationAtAbsolutePosition(const Vec3& point, const Vec3& a) override { pushes.push_back({point, a}); }
    void setHasSeparatePhysicsUpdate(bool on) override { separate = on; }
    // Counted only; the recorded fields keep their values.
    void reset() override { ++resets; }

    Vec3 positionalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 rotationalSpeed{0.0f, 0.0f, 0.0f};
    Vec3 positionalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 rotationalAcceleration{0.0f, 0.0f, 0.0f};
    Vec3 positionalFriction{0.0f, 0.0f, 0.0f};
    Vec3 rotationalFriction{0.0f, 0.0f, 0.0f};
    // No setter reaches this or underWater; the test writes them directly.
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

class FakeResponsePhysics
    : public kelv::sarn::SimpleComponent<physics::IResponsePhysics, physics::IID_IResponsePhysics> {
public:
    void setDirtyCollisionLodCache() override {}
    void setDirtyNextToCheck() override {}
    void setObject(kelv::sarn::world::IObject* o) override { object = o; }
    void setPermanentGrip(unsigned char g) override { grip = g; }
    // Masks accumulate: 1 and then 4 leaves 5. reset() does not clear them.
    void addToCollisionGroup(kelv::sarn::u32 mask) override { groups |= mask; }
    void reset() override { ++resets; }

    physics::ResponsePhysicsClass kind = physics::ResponsePhysicsClass::Full;
    kelv::sarn::world::IObject* object = nullptr;
    // An int, so that -1 for "never set" lies outside the 0 to 255 an unsigned char can carry.
    int grip = -1;
    kelv::sarn::u32 groups = 0;
    int resets = 0;
};

class FakePhysicsWorld : public physics::IPhysicsComponentPools,
                         public physics::IPhysicsNodeManager,
                         public physics::IResponsePhysicsManager,
                         public kelv::vh::rules::IArmorPool {
public:
    using IObject = kelv::sarn::world::IObject;

    FakePhysicsWorld() { install(); }
    ~FakePhysicsWorld() override
    {
        // Each pointer is cleared only if it still points here, so a world installed later keeps
        // its place. Earlier values are not restored: with A built and then B, destroying B leaves
        // null until A.install() is called again.
        if (physics::physicsComponentPools == this)
            physics::physicsComponentPools = nullptr;
        if (physics::physicsNodeManager == this)
            physics::physicsNodeManager = nullptr;
        if (physics::responsePhysicsManager == this)
            physics::responsePhysicsManager = nullptr;
        if (kelv::vh::rules::armorMemoryPool == this)
            kelv::vh::rules::armorMemoryPool = nullptr;
    }
    // The global pointers and the live counters are tied to this object's address, which a copy
    // would not share.
    FakePhysicsWorld(const FakePhysicsWorld&) = delete;
    FakePhysicsWorld& operator=(const FakePhysicsWorld&) = delete;

    void install()
    {
        physics::physicsComponentPools = this;
        physics::physicsNodeManager = this;
        physics::responsePhysicsManager = this;
        kelv::vh::rules::armorMemoryPool = this;
    }

    physics::IPhysicsNode* newPhysicsNode(physics::PhysicsNodeClass kind) override
    {
        // The world keeps no pointer to the node; liveNodes falls only when the node is destroyed.
        auto* node = new Counted<FakePhysicsNode>(&liveNodes);
        node->kind = kind;
        return node;
    }
    physics::IResponsePhysics* newResponsePhysics(physics::ResponsePhysicsClass kind) override
    {
        auto* response = new Counted<FakeResponsePhysics>(&liveResponses);
        response->kind = kind;
        return response;
    }
    kelv::vh::rules::IArmor* newArmor(const kelv::sarn::world::DamageEffectsMap& effects) override
    {
        auto* armor = new FakeArmor;
        // Stores the map's address, so the map must outlive any use of it. Armour has no live
        // counter.
        armor->effects = &effects;
        return armor;
    }

    // The lists take no reference and do not filter duplicates: an item added twice appears twice,
    // and one removal drops both entries.
    void addPhysicsNode(physics::IPhysicsNode* node) override { simulated.push_back(node); }
    void removePhysicsNode(physics::IPhysicsNode* node) override { erase(simulated, node); }
    void addObject(IObject* object) override { colliding.push_back(object); }
    void removeObject(IObject* object) override { erase(colliding, object); }
    // The steps are counted; nothing is simulated.
    void update(float, int, physics::IPhysicsNode*) override { ++nodeSteps; }
    // The lists survive a reset, which only raises the counter.
    void reset() override { ++responseResets; }
    void update(float, IObject*) override { ++responseSteps; }
    void resetCachedCollisionObjects() override { ++cacheResets; }

    template <class T>
    static bool holds(const std::vector<T*>& list, const T* item)
    {
        // T is deduced from both arguments, so a FakePhysicsNode pointer must be converted to
        // physics::IPhysicsNode* before searching simulated.
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    int liveNodes = 0;
    int liveResponses = 0;
    int nodeSteps = 0;
    int responseResets = 0;
    int responseSteps = 0;
    int cacheResets = 0;
    std::vector<physics::IPhysicsNode*> simulated;
    std::vector<IObject*> colliding;

private:
    template <class T>
    static void erase(std::vector<T*>& list, T* item)
    {
        // Remaining items keep their order, and removing an absent item does nothing.
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

} // namespace vhtest
