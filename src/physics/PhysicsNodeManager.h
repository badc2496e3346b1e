#pragma once
// The list of every mobile physics node and the step pass over it. The
// world's pass steps every listed node that its player's pass does not
// take; the players' pass steps single nodes.
#include <vector>

#include "base/Component.h"
#include "physics/NodeBatch.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class PhysicsNode;

class PhysicsNodeManager : public SimpleComponent<IPhysicsNodeManager, IID_IPhysicsNodeManager> {
public:
    PhysicsNodeManager() = default;
    PhysicsNodeManager(const PhysicsNodeManager&) = delete;
    PhysicsNodeManager& operator=(const PhysicsNodeManager&) = delete;

    // The newest node goes first; static nodes are never listed.
    void addPhysicsNode(IPhysicsNode* node) override;
    void removePhysicsNode(IPhysicsNode* node) override;
    // A node of a disabled object is never stepped.
    void update(float dt, int unused, IPhysicsNode* node) override;
    std::string listProperties() override;

    std::size_t getNodeCount() const { return m_nodes.size() - m_holes; }

protected:
    // The nodes stay with their objects.
    ~PhysicsNodeManager() override = default;

private:
    // One listed node; plain is set for a node of the plain body class,
    // which the pass integrates in batches, without a virtual call.
    struct Slot {
        IPhysicsNode* node = nullptr; // null for a removed node's slot
        PhysicsNode* plain = nullptr;
    };

    // Closes the removed slots up, keeping the order.
    void compact();

    // Oldest first: the pass walks it backwards, so the newest goes first.
    std::vector<Slot> m_nodes;
    std::size_t m_holes = 0;
    bool m_stepping = false;
    NodeBatch m_batch;
};

} // namespace kelv::sarn::physics
