// The node manager: the newest node first, nodes of disabled objects never,
// nodes of a separate update only when asked for alone, static nodes never
// listed; the pass's batches give what each body's own step gives, bit for
// bit; and its report of the roots with a geometry.
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/PhysicsIds.h"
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

// A body class of its own: the pass steps it through its virtual step, between
// the batches of plain bodies.
class OwnStepNode : public PhysicsNode {};

// Bodies of every kind the step tells apart: boxed, bare, simple drag, under
// water, parts, soldiers, massless, still ones falling asleep, disabled,
// separate, and matrices with skewed, empty or unusable rows.
class BodyScene {
public:
    static constexpr int c_count = 150;

    BodyScene(IPhysicsNodeManager* manager, int count) : m_count(count)
    {
        for (int i = 0; i < m_count; ++i) {
            Body& b = m_bodies.emplace_back();
            const float f = float(i);
            Mat4 m;
            m.setRow(0, Vec3(std::cos(f), 0.1f * f, std::sin(f)) * (1.0f + 0.01f * f));
            m.setRow(1, Vec3(0.0f, 1.0f, 0.2f));
            m.setRow(2, Vec3(-std::sin(f), 0.0f, std::cos(f)));
            m.setTranslation(Vec3(f * 3.0f, 10.0f + f, -f * 2.0f));
            if (i == 20)
                m.setRow(1, Vec3());
            if (i == 33)
                m[0][3] = std::numeric_limits<float>::quiet_NaN();
            if (i == 41)
                m.setTranslation(Vec3(3.4e38f, 0.0f, 0.0f));
            b.m_matrix = m;
            const int kind = i % 10;
            if (kind != 1)
                b.giveBox(Vec3(-1.0f, -0.5f, -2.0f) * (1.0f + 0.1f * float(i % 3)), Vec3(1.0f, 0.5f, 2.0f));
            if (i == 51)
                b.giveBox(Vec3(), Vec3());
            PhysicsNode* n = i % 50 == 9 ? b.giveNode(new OwnStepNode) : b.giveNode();
            n->setPositionalSpeed(Vec3(std::sin(f) * 4.0f, std::cos(f) * 3.0f, float(i % 7)));
            n->setRotationalSpeed(Vec3(0.3f * std::cos(f), 0.5f, -0.2f * float(i % 5)));
            n->setInertiaModifier(Vec3(1.0f + 0.1f * float(i % 4), 1.0f + 0.37f * float(i % 5), 0.5f + 0.29f * float(i % 3)));
            n->setGravityModifier(0.5f + 0.1f * float(i % 6));
            n->setMass(1.0f + f);
            n->setDrag(0.05f * float(1 + i % 4));
            switch (kind) {
            case 2:
                b.updateFlags(c_simpleDragFlag, 0);
                break;
            case 3:
                n->setUnderWater(i % 20 == 3 ? 0.4f : 5.0f);
                break;
            case 4:
                b.m_parent = &m_bodies[static_cast<std::size_t>(i - 1)];
                break;
            case 5:
                b.m_template = &m_soldier;
                break;
            case 6:
                n->setMass(0.0f);
                break;
            case 7:
                n->setDrag(i % 20 == 7 ? 0.0f : 0.1f);
                break;
            case 8:
                n->setPositionalSpeed(Vec3(0.1f, 0.0f, 0.0f));
                n->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.1f));
                n->setGravityModifier(0.0f);
                n->setSleepiness(3);
                break;
            case 9:
                // Bodies of their own class stay stepped.
                if (i % 50 == 9)
                    break;
                if (i % 20 == 9)
                    b.updateFlags(world::OFDisabled, 0);
                else
                    n->setHasSeparatePhysicsUpdate(true);
                break;
            default:
                break;
            }
            manager->addPhysicsNode(n);
        }
    }

    // What touches the bodies between steps, the same in every scene.
    void poke(int step)
    {
        for (int i = 0; i < m_count; ++i) {
            IPhysicsNode* n = node(i);
            const float f = float(i + step);
            if (i % 4 == 0) {
                n->addAccelerationAtRelativePosition(Vec3(0.5f, 0.0f, 1.0f), Vec3(std::sin(f) * 20.0f, 3.0f, 1.0f));
                n->addFrictionAtAbsolutePosition(Vec3(f, 10.0f, 0.0f), Vec3(-1.0f, 0.0f, std::cos(f)));
            }
            if (i % 10 == 7) {
                n->setPositionalAcceleration(Vec3(5000.0f, 0.0f, -f));
                n->setPositionalFriction(Vec3(300.0f, 0.0f, 0.0f));
                n->setRotationalFriction(Vec3(0.0f, 250.0f, 0.0f));
                n->setRotationalAcceleration(Vec3(2000.0f, f, 0.0f));
            }
            if (i == 17 && step % 3 == 0)
                n->setRotationalAcceleration(Vec3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
            if (i == 27 && step % 3 == 1)
                n->setPositionalAcceleration(Vec3(0.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f));
        }
    }

    // Each body's own step, in the pass's order and with its exceptions.
    void stepEachAlone()
    {
        for (int i = m_count; i-- > 0;) {
            IPhysicsNode* n = node(i);
            if (!(m_bodies[static_cast<std::size_t>(i)].m_flags & world::OFDisabled) &&
                !n->getHasSeparatePhysicsUpdate())
                n->updatePhysics(c_dt);
        }
    }

    IPhysicsNode* node(int i) { return m_bodies[static_cast<std::size_t>(i)].m_physicsNode; }
    const Mat4& matrix(int i) const { return m_bodies[static_cast<std::size_t>(i)].m_matrix; }

private:
    int m_count;
    std::deque<Body> m_bodies;
    BodyTemplate m_soldier{world::CID_VHSoldierTemplate};
};

template <class T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Three bodies take their own steps in the pass; the full scene goes in batches.
TEST_F(PhysicsNodeManagerTest, ThePassGivesEveryBodyBitForBitWhatItsOwnStepGives)
{
    m_system->setWind(Vec3(1.5f, 0.0f, -2.0f));
    m_system->setGravity(-9.81f);
    for (const int count : {3, BodyScene::c_count}) {
        SCOPED_TRACE(std::to_string(count) + " bodies");
        BodyScene passed(manager.get(), count);
        auto aloneManager = SmartPtr<PhysicsNodeManager>::adopt(new PhysicsNodeManager);
        BodyScene alone(aloneManager.get(), count);
        for (int step = 0; step < 40; ++step) {
            passed.poke(step);
            alone.poke(step);
            manager->update(c_dt, 0, nullptr);
            alone.stepEachAlone();
            for (int i = 0; i < count; ++i) {
                SCOPED_TRACE("body " + std::to_string(i) + ", step " + std::to_string(step));
                IPhysicsNode* a = passed.node(i);
                IPhysicsNode* b = alone.node(i);
                ASSERT_TRUE(sameBits(passed.matrix(i), alone.matrix(i)));
                ASSERT_TRUE(sameBits(a->getPositionalSpeed(), b->getPositionalSpeed()));
                ASSERT_TRUE(sameBits(a->getRotationalSpeed(), b->getRotationalSpeed()));
                ASSERT_TRUE(sameBits(a->getPositionalAcceleration(), b->getPositionalAcceleration()));
                ASSERT_TRUE(sameBits(a->getRotationalAcceleration(), b->getRotationalAcceleration()));
                ASSERT_TRUE(sameBits(a->getPositionalFriction(), b->getPositionalFriction()));
                ASSERT_TRUE(sameBits(a->getRotationalFriction(), b->getRotationalFriction()));
                ASSERT_EQ(a->getSleepiness(), b->getSleepiness());
            }
        }
        // The scene moved and turned; the full one also slept: the comparison saw every path.
        EXPECT_NE(passed.matrix(0).getRow(0).x, std::cos(0.0f));
        if (count > 18) {
            EXPECT_TRUE(passed.node(18)->isSleeping());
        }
        for (int i = 0; i < count; ++i)
            manager->removePhysicsNode(passed.node(i));
    }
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
