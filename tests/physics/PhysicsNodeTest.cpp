// The rigid node's step: the gravity of a step acting in the next, the
// limits on what it integrates, drag from the box with the water factor,
// turning, the sleep counter and impulses that reach a hierarchy's root.
#include <cmath>
#include <limits>

#include "base/ClassFactory.h"
#include "base/math/MatrixFunctions.h"
#include "physics/NodeMath.h"
#include "physics/PhysicsFixture.h"
#include "support/DebugRecorder.h"
#include "world/WorldIds.h"

namespace vhtest::physicstest {
namespace {

constexpr float c_nan = std::numeric_limits<float>::quiet_NaN();
constexpr float c_inf = std::numeric_limits<float>::infinity();

using PhysicsNodeTest = PhysicsTest;

TEST_F(PhysicsNodeTest, FallsWithTheGravityOfEachStepActingInTheNext)
{
    // A step integrates the acceleration left by the step before and leaves gravity for the next
    // one, so k steps carry k - 1 shares of it: 1 step gives 0, 2 give -0.491 and 30 give -14.239.
    for (int k : {1, 2, 5, 30}) {
        PhysicsNode& n = node(Vec3(0.0f, 100.0f, 0.0f));
        n.setDrag(0.0f);
        steps(n, k);
        EXPECT_NEAR(n.getPositionalSpeed().y, -14.73f * float(k - 1) / 30.0f, 1e-4f) << k;
    }
    // Without gravity a falling body keeps its speed.
    m_system->setGravity(0.0f);
    PhysicsNode& n = node(Vec3(0.0f, 100.0f, 0.0f));
    n.setPositionalSpeed(Vec3(0.0f, -3.0f, 0.0f));
    steps(n, 10);
    EXPECT_FLOAT_EQ(n.getPositionalSpeed().y, -3.0f);
    // Ten steps of 1/30 at -3 make a fall of 1. The last body in the deque is the one node() has
    // just made.
    EXPECT_NEAR(m_bodies.back().y(), 100.0f - 1.0f, 1e-4f);
}

TEST_F(PhysicsNodeTest, LimitsWhatOneStepIntegrates)
{
    // The fixture makes a new system for each test, so this setting ends with the test. With
    // gravity on, the step would leave an acceleration behind and the check for zero below would
    // fail.
    m_system->setGravity(0.0f);
    struct Case {
        const char* what;
        Vec3 acceleration;
        Vec3 friction;
        Vec3 speedAfter; // from rest, one step
    };
    // The two limits differ: too large an acceleration is cut to 1000 and gives 33.3, while too
    // large a friction is thrown away whole and gives 0. A value that is not finite costs its
    // whole vector, so the NaN in y also loses the 3 in x. Acceleration and friction are judged
    // apart: the infinite friction goes, and the acceleration of 30 still gives 1.
    const Case cases[] = {
        {"acceleration 5000 acts as 1000", Vec3(5000.0f, 0.0f, 0.0f), Vec3(), Vec3(1000.0f * c_dt, 0.0f, 0.0f)},
        {"acceleration at the limit", Vec3(0.0f, 1000.0f, 0.0f), Vec3(), Vec3(0.0f, 1000.0f * c_dt, 0.0f)},
        {"friction 300 is dropped", Vec3(), Vec3(0.0f, 0.0f, 300.0f), Vec3()},
        {"friction 240 acts", Vec3(), Vec3(0.0f, 0.0f, 240.0f), Vec3(0.0f, 0.0f, 240.0f * c_dt)},
        {"a NaN component clears the acceleration", Vec3(3.0f, c_nan, 0.0f), Vec3(), Vec3()},
        {"an infinite friction is cleared", Vec3(30.0f, 0.0f, 0.0f), Vec3(c_inf, 0.0f, 0.0f),
         Vec3(30.0f * c_dt, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        // A new node for each case starts from rest, so the speed read afterwards is what this one
        // step added.
        PhysicsNode& n = node();
        n.setPositionalAcceleration(c.acceleration);
        n.setPositionalFriction(c.friction);
        n.updatePhysics(c_dt);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(n.getPositionalSpeed()[i], c.speedAfter[i], 1e-3f) << c.what;
        // The step uses up the acceleration even when it cut or refused it, so no remainder acts
        // later.
        EXPECT_EQ(n.getPositionalAcceleration(), Vec3()) << c.what;
    }
}

TEST_F(PhysicsNodeTest, ATransformationOrPositionThatIsNotFiniteLeavesTheObject)
{
    Body& b = body(Vec3(1.0f, 2.0f, 3.0f));
    PhysicsNode* n = b.giveNode();
    Mat4 bad = b.getAbsoluteTransformation();
    // One bad element is enough to refuse the whole matrix; the setter does not take over the good
    // ones.
    bad[1][2] = c_nan;
    n->setAbsoluteTransformation(bad);
    n->setAbsolutePosition(Pos3(c_inf, 0.0f, 0.0f));
    // One check covers both calls, as either of them would have moved the body from here.
    EXPECT_EQ(b.getAbsoluteTransformation().getTranslation(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.getAbsoluteTransformation()[1][2], 0.0f);
}

// Drag along the right axis grows with the square of the water factor.
TEST_F(PhysicsNodeTest, DragsFromTheBoxWithTheWaterFactor)
{
    m_system->setGravity(0.0f);
    // Gives the speed lost in one step. Each call takes a new body, so every measurement starts at
    // 0.5. One step is enough because drag, unlike gravity, already acts in the step that computes
    // it.
    const auto dragChange = [&](float underWater) {
        Body& b = body();
        b.giveBox(Vec3(-1.0f, -1.0f, -1.0f), Vec3(1.0f, 1.0f, 1.0f));
        PhysicsNode* n = b.giveNode();
        n->setDrag(0.1f);
        n->setUnderWater(underWater);
        n->setPositionalSpeed(Vec3(0.5f, 0.0f, 0.0f));
        n->updatePhysics(c_dt);
        return 0.5f - n->getPositionalSpeed().x;
    };
    // The expected loss is 0.1 * 3.14 * 0.25 / 30, about 0.0026.
    const float air = dragChange(0.0f);
    // In air: drag × area facing the right axis (H·D·π/4) × v² / mass, for dt.
    EXPECT_NEAR(air, 0.1f * (2.0f * 2.0f * 3.14f * 0.25f) * 0.25f * c_dt, 1e-6f);
    struct Case {
        float underWater;
        float factor;
    };
    // Dividing by the loss in air cancels drag, area, speed and time and leaves the square of the
    // factor: 169 for 1, 625 for 2. The value 8 gives 625 as well, so the factor stops growing at
    // 25.
    for (const Case& c : {Case{1.0f, 13.0f}, Case{2.0f, 25.0f}, Case{8.0f, 25.0f}})
        EXPECT_NEAR(dragChange(c.underWater) / air, c.factor * c.factor, 0.01f) << c.underWater;
}

TEST_F(PhysicsNodeTest, MassZeroIsToldOnceAndItsDragSkipped)
{
    // The recorder has to be there before the first step, or the warning would pass unseen.
    DebugRecorder debug;
    m_system->setGravity(0.0f);
    Body& b = body();
    b.giveBox(Vec3(-1.0f, -1.0f, -1.0f), Vec3(1.0f, 1.0f, 1.0f));
    PhysicsNode* n = b.giveNode();
    n->setMass(0.0f);
    n->setDrag(0.1f);
    n->setPositionalSpeed(Vec3(1.0f, 0.0f, 0.0f));
    // All three steps meet the zero mass, but the text may appear only once. The speed must stay
    // at 1, which a division by that mass would not leave.
    steps(*n, 3);
    EXPECT_EQ(debug.texts(c_DTWarning), std::vector<std::string>{"Mass 0 when calculating drag."});
    EXPECT_TRUE(debug.texts(c_DTError).empty());
    EXPECT_FLOAT_EQ(n->getPositionalSpeed().x, 1.0f);
}

TEST(NodeTurn, TurnsTheAxesAsATurnAboutTheAxisLineDoes)
{
    // Axes along, near and away from the helper axes the line's basis picks.
    const Vec3 axes[] = {Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), Vec3(0.05f, 0.02f, 1.0f),
                         Vec3(1.0f, -2.0f, 0.5f), Vec3(-0.3f, 0.9f, -0.7f)};
    // Taken by value because normalize changes the axis in place.
    for (Vec3 axis : axes) {
        axis.normalize();
        // The angles cover both directions, a very small turn, a quarter turn and one beyond a
        // full circle.
        for (float degrees : {-170.0f, -6.0f, 0.01f, 3.0f, 90.0f, 400.0f}) {
            Mat4 m;
            // Starting from a matrix that is already turned makes the order of the two rotations
            // matter; from an identity matrix a swapped order would give the same rows.
            rotateAboutLine(m, Vec3(0.3f, 0.4f, 0.5f) * (1.0f / Vec3(0.3f, 0.4f, 0.5f).length()), 37.0f);
            m.setTranslation(Vec3(7.0f, 8.0f, 9.0f));
            Mat4 expected = m;
            rotateAboutLine(expected, axis, degrees);
            // turnRows takes radians, rotateAboutLine degrees.
            turnRows(m, axis, degrees * c_degToRad);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(m[r][c], expected[r][c], 2e-6f) << r << c << " " << degrees;
        }
    }
}

TEST_F(PhysicsNodeTest, TurnsAboutItsSpeedsAxis)
{
    m_system->setGravity(0.0f);
    // Half a turn a second about the up axis is 6 degrees a step, with or
    // without a box; a torque without a box turns as the simple rotation.
    for (bool box : {false, true}) {
        Body& b = body(Vec3(4.0f, 5.0f, 6.0f));
        if (box)
            b.giveBox(Vec3(-1.0f, -1.0f, -1.0f), Vec3(1.0f, 1.0f, 1.0f));
        PhysicsNode* n = b.giveNode();
        // Without this the box could slow the turn, and the two cases would no longer share one
        // expected angle.
        n->setDrag(0.0f);
        n->setRotationalSpeed(Vec3(0.0f, 3.14159265f, 0.0f));
        n->updatePhysics(c_dt);
        const Vec3 right = b.getAbsoluteTransformation().getRow(0);
        // The right axis starts as (1, 0, 0), so after the turn its x is the cosine of the angle.
        EXPECT_NEAR(std::acos(right.x), 6.0f * 3.14159265f / 180.0f, 1e-3f) << box;
        EXPECT_NEAR(right.y, 0.0f, 1e-6f) << box;
        EXPECT_EQ(b.getAbsoluteTransformation().getTranslation(), Vec3(4.0f, 5.0f, 6.0f));
    }
    PhysicsNode& n = node();
    n.setRotationalAcceleration(Vec3(0.0f, 0.0f, 0.5f));
    n.updatePhysics(c_dt);
    // The bare body's torque is divided by 0.0314: 0.5 / 30 / 0.0314 is about 0.53.
    EXPECT_NEAR(n.getRotationalSpeed().z, 0.5f * c_dt / 0.0314f, 1e-5f);
}

TEST_F(PhysicsNodeTest, SleepsAfterAHundredQuietStepsAndWakesOnMotion)
{
    m_system->setGravity(0.0f);
    PhysicsNode& n = node();
    // The counter starts at 100 and loses one at each quiet step, so step 99 is the last one
    // awake.
    steps(n, 99);
    EXPECT_FALSE(n.isSleeping());
    steps(n, 1);
    EXPECT_TRUE(n.isSleeping());
    // A speed above the threshold: the next check finds it and restores 100.
    n.setPositionalSpeed(Vec3(0.6f, 0.0f, 0.0f));
    n.updatePhysics(c_dt);
    EXPECT_EQ(n.getSleepiness(), 100);
    // The step that wakes the node also moves it; no step is lost to waking.
    EXPECT_GT(m_bodies.back().getAbsoluteTransformation().getTranslation().x, 0.0f);

    // A soldier is never counted down.
    Body& soldier = body();
    BodyTemplate soldierTemplate(world::CID_VHSoldierTemplate);
    soldier.m_template = &soldierTemplate;
    PhysicsNode* s = soldier.giveNode();
    // More steps than put the plain node to sleep above.
    steps(*s, 150);
    EXPECT_EQ(s->getSleepiness(), 100);

    // Held asleep, a speed neither moves it nor wakes it; awake, it moves.
    PhysicsNode& held = node();
    // A negative count is a hold, not a count that ran out: the speed check that woke the first
    // node leaves it alone.
    held.setSleepiness(-1);
    held.setPositionalSpeed(Vec3(5.0f, 0.0f, 0.0f));
    steps(held, 3);
    EXPECT_EQ(held.getSleepiness(), -1);
    EXPECT_EQ(m_bodies.back().getAbsoluteTransformation().getTranslation(), Vec3());
    // Only this call ends the hold; after it a speed of 3 moves the body by 3 / 30 = 0.1.
    held.setIsAwake();
    held.setPositionalSpeed(Vec3(3.0f, 0.0f, 0.0f));
    held.updatePhysics(c_dt);
    EXPECT_NEAR(m_bodies.back().getAbsoluteTransformation().getTranslation().x, 0.1f, 1e-6f);
}

// A wheel hung under a vehicle: its node answers no speed of its own and
// hands every impulse to the root, whatever the root's mass.
class HierarchyTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        // The base puts the physics system in place and has to run before nodes are made and used.
        PhysicsTest::SetUp();
        // The pointers stay valid when the wheel is added, since a deque does not move its
        // elements when it grows at the end.
        root = &body(Vec3(10.0f, 0.0f, 0.0f));
        wheel = &body(Vec3(12.0f, -1.0f, 0.0f));
        wheel->m_parent = root;
        rootNode = root->giveNode();
        rootNode->setMass(250.0f);
        wheelNode = wheel->giveNode();
    }
    Body* root = nullptr;
    Body* wheel = nullptr;
    PhysicsNode* rootNode = nullptr;
    PhysicsNode* wheelNode = nullptr;
};

TEST_F(HierarchyTest, AnImpulseOnAPartChangesOnlyTheRoot)
{
    const Vec3 dv(0.0f, 0.0f, 1.0f);
    wheelNode->addSpeedAtAbsolutePosition(Pos3(12.0f, -1.0f, 0.0f), dv);
    EXPECT_EQ(rootNode->getPositionalSpeed(), dv);
    // The lever arm runs from the root's position to the point hit: (12, -1, 0) - (10, 0, 0) = (2,
    // -1, 0), which gives a rotational speed of (-1, -2, 0). Neither speed is divided by the mass
    // of 250.
    EXPECT_EQ(rootNode->getRotationalSpeed(), cross(Vec3(2.0f, -1.0f, 0.0f), dv));
    EXPECT_EQ(wheelNode->getPositionalSpeed(), Vec3());
    EXPECT_EQ(wheelNode->getRotationalSpeed(), Vec3());
    EXPECT_EQ(wheelNode->getRootNode(), rootNode);
    // The wheel's contact point moves with the root.
    EXPECT_EQ(wheelNode->getTangentSpeed(Pos3(10.0f, 0.0f, 0.0f)), dv);
}

TEST_F(HierarchyTest, APartNeverIntegratesAndSharesItsRootsSleep)
{
    rootNode->setSleepiness(42);
    wheelNode->setPositionalAcceleration(Vec3(0.0f, 5.0f, 0.0f));
    wheelNode->updatePhysics(c_dt);
    EXPECT_EQ(wheelNode->getSleepiness(), 42);
    // The part's step drops the acceleration without using it, so it cannot pile up.
    EXPECT_EQ(wheelNode->getPositionalAcceleration(), Vec3());
    EXPECT_EQ(wheel->getAbsoluteTransformation().getTranslation(), Vec3(12.0f, -1.0f, 0.0f));
}

TEST_F(HierarchyTest, FrictionAveragesOnTheRootAndIsRefusedOnAPart)
{
    DebugRecorder debug;
    // Repeated friction is averaged, not summed: (3 + 6 + 9) / 3 = 6. Acting at the root's own
    // position, it has no lever arm.
    for (float f : {3.0f, 6.0f, 9.0f})
        rootNode->addFrictionAtAbsolutePosition(Pos3(10.0f, 0.0f, 0.0f), Vec3(f, 0.0f, 0.0f));
    EXPECT_EQ(rootNode->getPositionalFriction(), Vec3(6.0f, 0.0f, 0.0f));
    wheelNode->addFrictionAtAbsolutePosition(Pos3(12.0f, -1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    // The second refusal shows that the warning is given once, not at every call.
    wheelNode->addFrictionAtAbsolutePosition(Pos3(12.0f, -1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(wheelNode->getPositionalFriction(), Vec3());
    EXPECT_EQ(debug.texts(c_DTWarning), std::vector<std::string>{"addFriction only works on rootParents."});
}

TEST(PhysicsNodeFactoryTest, AnInterfaceTheNodeLacksGivesNullAndNoNode)
{
    EXPECT_EQ(ClassFactory<PhysicsNode>::create(world::IID_IResponsePhysics, nullptr), nullptr);
    IBase* made = ClassFactory<PhysicsNode>::create(IID_IPhysicsNode, nullptr);
    ASSERT_NE(made, nullptr);
    // The caller holds the only reference to a created node, so one release brings the count to 0.
    EXPECT_EQ(made->release(), 0u);
}

} // namespace
} // namespace vhtest::physicstest
