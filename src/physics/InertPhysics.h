#pragma once
// Physics that holds what objects give it and simulates nothing: the nodes
// and collision responses of the world's objects, and the managers that list
// them. It lets the server place a level's objects while no physics
// simulation runs.
#include <vector>

#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class InertPhysics : public IPhysicsComponentPools, public IPhysicsNodeManager, public IResponsePhysicsManager {
public:
    InertPhysics() = default;
    // Leaves the globals that still point here empty.
    ~InertPhysics() override;
    InertPhysics(const InertPhysics&) = delete;
    InertPhysics& operator=(const InertPhysics&) = delete;

    // Fills each of the three globals that is empty; true when all point here.
    bool install();

    IPhysicsNode* newPhysicsNode(PhysicsNodeClass kind) override;
    IResponsePhysics* newResponsePhysics(ResponsePhysicsClass kind) override;
    void addPhysicsNode(IPhysicsNode* node) override;
    void removePhysicsNode(IPhysicsNode* node) override;
    void addObject(world::IObject* object) override;
    void removeObject(world::IObject* object) override;
    // Nothing is simulated, so a step changes nothing.
    void update(float, int, IPhysicsNode*) override {}
    void reset() override {}
    void update(float, world::IObject*) override {}
    void resetCachedCollisionObjects() override {}

    std::size_t nodeCount() const { return m_nodes.size(); }
    std::size_t objectCount() const { return m_objects.size(); }

private:
    std::vector<IPhysicsNode*> m_nodes;
    std::vector<world::IObject*> m_objects;
};

} // namespace kelv::sarn::physics
