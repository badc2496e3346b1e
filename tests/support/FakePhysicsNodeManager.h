#pragma once
// The physics node manager: keeps the nodes it simulates and the steps it is
// asked for, and writes each step on the test's log when it is given one.
#include <string>
#include <vector>

#include "world/IPhysicsNode.h"

namespace vhtest {

class FakePhysicsNodeManager : public kelv::sarn::physics::IPhysicsNodeManager {
public:
    // Held by the test, never counted.
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::sarn::IID_IBase || iid == kelv::sarn::physics::IID_IPhysicsNodeManager ? this : nullptr;
    }
    std::string listProperties() override { return {}; }

    using IPhysicsNode = kelv::sarn::physics::IPhysicsNode;

    explicit FakePhysicsNodeManager(std::vector<std::string>* log = nullptr) : m_log(log) {}

    void addPhysicsNode(IPhysicsNode* node) override { simulated.push_back(node); }
    void removePhysicsNode(IPhysicsNode* node) override { std::erase(simulated, node); }
    // Nothing is simulated.
    void update(float, int argument, IPhysicsNode* node) override
    {
        stepped.push_back(node);
        if (m_log)
            m_log->push_back("physics " + std::to_string(argument) + (node ? " node" : " all"));
    }

    std::vector<IPhysicsNode*> simulated;
    // The node of every step, null for a step of all.
    std::vector<IPhysicsNode*> stepped;

private:
    std::vector<std::string>* m_log;
};

} // namespace vhtest
