// The node manager: the newest node first, nodes of disabled objects never,
// nodes of a separate update only when asked for alone, static nodes never
// listed; and its report of the roots with a geometry.
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/PhysicsNodeManager.h"
#include "physics/StaticPhysicsNode.h"
#include "support/FakePhysicsNode.h"
#include "world/IObject.h"

namespace vhtest::physicstest {
namespace {

// A node that writes its name on the log at each step.
class LoggingNode : public FakePhysicsNode {
public:
    LoggingNode(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name))
    {
        mobile = true;
    }
    void updatePhysics(float) override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class PhysicsNodeManagerTest : public PhysicsTest {
protected:
    PhysicsNodeManagerTest() : manager(SmartPtr<PhysicsNodeManager>::adopt(new PhysicsNodeManager)) {}

    LoggingNode& listed(const std::string& name)
    {
        Body& b = body();
        LoggingNode* n = b.giveNode(new LoggingNode(log, name));
        manager->addPhysicsNode(n);
        return *n;
    }

    std::vector<std::string> log;
    SmartPtr<PhysicsNodeManager> manager;
};

TEST_F(PhysicsNodeManagerTest, StepsTheNewestFirstAndLeavesWhatItShould)
{
    LoggingNode& a = listed("a");
    LoggingNode& b = listed("b");
    LoggingNode& c = listed("c");
    LoggingNode& d = listed("d");
    b.separate = true;
    static_cast<Body*>(c.object)->updateFlags(world::OFDisabled, 0);
    manager->update(c_dt, 0, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"d", "a"}));

    // Alone, a node of a separate update is stepped; one of a disabled object never.
    log.clear();
    manager->update(c_dt, 0, &b);
    manager->update(c_dt, 0, &c);
    EXPECT_EQ(log, std::vector<std::string>{"b"});

    // A removed node is out of the pass; removing it again changes nothing.
    manager->removePhysicsNode(&d);
    manager->removePhysicsNode(&d);
    log.clear();
    manager->update(c_dt, 0, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_EQ(manager->getNodeCount(), 3u);
    (void)a;
}

TEST_F(PhysicsNodeManagerTest, StaticNodesAreNeverListed)
{
    StaticPhysicsNode* still = body().giveNode(new StaticPhysicsNode);
    manager->addPhysicsNode(still);
    EXPECT_EQ(manager->getNodeCount(), 0u);
    manager->removePhysicsNode(still);
    EXPECT_EQ(manager->getNodeCount(), 0u);
}

TEST_F(PhysicsNodeManagerTest, ReportsTheRootsWithAGeometry)
{
    Body& root = body();
    Body& child = body();
    child.m_parent = &root;
    Body& bare = body();
    for (Body* b : {&root, &child, &bare})
        manager->addPhysicsNode(b->giveNode());
    child.giveBox(Vec3(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(manager->listProperties(), "");

    BodyTemplate crate(1, "crate");
    root.m_template = &crate;
    root.giveBox(Vec3(-1.0f, 0.0f, -2.0f), Vec3(1.0f, 1.0f, 2.0f));
    auto* n = static_cast<PhysicsNode*>(root.m_physicsNode);
    n->setDrag(0.5f);
    n->setMass(3.0f);
    n->setInertiaModifier(Vec3(2.0f, 1.0f, 1.0f));
    m_system->setGravity(-14.73f);
    EXPECT_EQ(m_system->listProperties(), ""); // the system reports the global manager's nodes
    IPhysicsNodeManager* previous = physicsNodeManager;
    physicsNodeManager = manager.get();
    const std::string expected = "crate\n"
                                 "size:    X:2.000000 Y:1.000000 Z:4.000000\n"
                                 "drag:    X:1.570000 Y:3.140000 Z:0.785000 (modifier but not mass included)\n"
                                 "inertia: X:11.333334 Y:6.666667 Z:1.666667 (modifier included)\n"
                                 "mass:  3.000000\n";
    EXPECT_EQ(m_system->listProperties(), expected);
    physicsNodeManager = previous;
}

} // namespace
} // namespace vhtest::physicstest
