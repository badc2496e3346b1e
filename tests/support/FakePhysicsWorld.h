/*
 * Makes fake nodes, responses and armours for code that reaches the physics pools and managers
 * through global pointers. Construction points four globals at one object, creation calls hand out
 * new fakes, and the inherited node manager records the nodes added to it. The counters belong to
 * the world, so it should outlive the nodes and responses it made.
 */
#pragma once
// A physics world that is the component pools, both managers and the armour
// pool at once: it installs itself in the process-wide pointers while it
// lives, and counts the nodes and responses it made that are alive.
#include <algorithm>
#include <vector>

#include "world/IPhysicsNode.h"
#include "world/IArmor.h"
#include "support/Counted.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePhysicsNodeManager.h"
#include "support/FakeResponsePhysics.h"
#include "support/FakeResponsePhysicsManager.h"

namespace vhtest {

class FakePhysicsWorld : public physics::IPhysicsComponentPools,
                         public FakePhysicsNodeManager,
                         public FakeResponsePhysicsManager,
                         public kelv::vh::rules::IArmorPool {
public:
    FakePhysicsWorld() { install(); }
    ~FakePhysicsWorld() override
    {
        // Each pointer is cleared only if it still names this world. With worlds A then B made,
        // destroying A leaves B installed; destroying B then sets null and does not bring A back.
        if (physics::physicsComponentPools == this)
            physics::physicsComponentPools = nullptr;
        if (physics::physicsNodeManager == this)
            physics::physicsNodeManager = nullptr;
        if (physics::responsePhysicsManager == this)
            physics::responsePhysicsManager = nullptr;
        if (kelv::vh::rules::armorMemoryPool == this)
            kelv::vh::rules::armorMemoryPool = nullptr;
    }
    FakePhysicsWorld(const FakePhysicsWorld&) = delete;
    FakePhysicsWorld& operator=(const FakePhysicsWorld&) = delete;

    // Can be called again to take the pointers back after another world has claimed them.
    void install()
    {
        physics::physicsComponentPools = this;
        physics::physicsNodeManager = this;
        physics::responsePhysicsManager = this;
        kelv::vh::rules::armorMemoryPool = this;
    }

    physics::IPhysicsNode* newPhysicsNode(physics::PhysicsNodeClass kind) override
    {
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
        // The map is kept by address, so it must outlive the armour; armours are not counted.
        armor->effects = &effects;
        return armor;
    }

    template <class T>
    static bool holds(const std::vector<T*>& list, const T* item)
    {
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    int liveNodes = 0;
    int liveResponses = 0;
};

} // namespace vhtest
