#pragma once
// The list of every mobile physics node and the step pass over it. The
// world's pass steps every listed node that its player's pass does not
// take; the players' pass steps single nodes.
#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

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

    std::size_t getNodeCount() const { return m_nodes.size(); }
    const PhysicsNodeList& getNodes() const { return m_nodes; }

protected:
    // The nodes stay with their objects.
    ~PhysicsNodeManager() override = default;

private:
    PhysicsNodeList m_nodes;
};

} // namespace kelv::sarn::physics
