// The point node (four sub-steps, sphere drag, no sleep of its own) and the
// static node (an immovable body at rest that ignores every change).
#include "physics/PhysicsFixture.h"
#include "physics/PointPhysicsNode.h"
#include "physics/StaticPhysicsNode.h"

namespace vhtest::physicstest {
namespace {

using LighterNodesTest = PhysicsTest;

TEST_F(LighterNodesTest, APointIntegratesInFourSubSteps)
{
    // Without gravity the acceleration set below is the only one, so the distances can be worked
    // out by hand.
    m_system->setGravity(0.0f);
    Body& b = body(Vec3(0.0f, 10.0f, 0.0f));
    PointPhysicsNode* p = b.giveNode(new PointPhysicsNode);
    p->setPositionalAcceleration(Vec3(0.0f, 16.0f, 0.0f));
    // After sub-step k the speed is a·k·dt/4, kept for dt/4. With a = 16 the four add up to
    // 10·dt²; a single step would give 16·dt².
    p->updatePhysics(c_dt);
    // Speed a·dt; the way a·dt²·(1+2+3+4)/16, not the a·dt² of one step.
    EXPECT_NEAR(p->getPositionalSpeed().y, 16.0f * c_dt, 1e-5f);
    EXPECT_NEAR(b.y() - 10.0f, 10.0f * c_dt * c_dt, 1e-5f);
    // A speed alone moves v·dt; a sleeping point still moves.
    p->setIsSleeping();
    p->setPositionalSpeed(Vec3(3.0f, 0.0f, 0.0f));
    p->updatePhysics(c_dt);
    EXPECT_NEAR(b.getAbsoluteTransformation().getTranslation().x, 0.1f, 1e-6f);
}

TEST_F(LighterNodesTest, APointFallsUnderGravityAndIgnoresWhereItIsPushed)
{
    PointPhysicsNode* p = body().giveNode(new PointPhysicsNode);
    for (int k = 1; k <= 4; ++k)
        p->updatePhysics(c_dt);
    // Four updates show the gravity of three: the first has none to integrate yet and leaves it
    // for the next.
    EXPECT_NEAR(p->getPositionalSpeed().y, -14.73f * 3.0f / 30.0f, 1e-4f);
    p->reset();
    // Off the centre, this push would also spin a rigid body; a point takes the whole speed and
    // never turns.
    p->addSpeedAtAbsolutePosition(Pos3(5.0f, 5.0f, 5.0f), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(p->getPositionalSpeed(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(p->getRotationalSpeed(), Vec3());
}

TEST_F(LighterNodesTest, APointUnderWaterDragsWithTwentyFiveTimesItsSpeed)
{
    m_system->setGravity(0.0f);
    // Returns the speed lost in one step, on a new body each time so that runs do not add up.
    const auto change = [&](float underWater) {
        Body& b = body();
        b.m_radius = 0.5f;
        PointPhysicsNode* p = b.giveNode(new PointPhysicsNode);
        p->setDrag(0.2f);
        p->setUnderWater(underWater);
        p->setPositionalSpeed(Vec3(2.0f, 0.0f, 0.0f));
        p->updatePhysics(c_dt);
        return 2.0f - p->getPositionalSpeed().x;
    };
    const float air = change(0.0f);
    // Speed times the sphere's cross-section (pi · 0.5²) times drag times the step, about 0.0105.
    EXPECT_NEAR(air, 2.0f * 3.1415927f * 0.25f * 0.2f * c_dt, 1e-5f);
    EXPECT_NEAR(change(0.5f) / air, 25.0f, 1e-3f);
    // The factor grows evenly with the depth: for this radius 1 + 48 · 0.25 = 13 and 1 + 48 · 0.5
    // = 25.
    EXPECT_NEAR(change(0.25f) / air, 13.0f, 1e-3f);
}

TEST_F(LighterNodesTest, AStaticNodeIsAnImmovableBodyAtRest)
{
    Body& b = body(Vec3(1.0f, 2.0f, 3.0f));
    StaticPhysicsNode* s = b.giveNode(new StaticPhysicsNode);
    // These setters must have no effect: the getters below still give the fixed values, and the
    // update leaves the body in its place.
    s->setPositionalSpeed(Vec3(9.0f, 9.0f, 9.0f));
    s->setMass(1.0f);
    s->setSleepiness(5);
    s->updatePhysics(c_dt);
    // The float nearest to 10^12, which is why it is not a round number.
    EXPECT_EQ(s->getMass(), 999999995904.0f);
    EXPECT_EQ(s->getPositionalSpeed(), Vec3());
    EXPECT_EQ(s->getTangentSpeed(Pos3()), Vec3());
    EXPECT_EQ(s->getInertiaModifier(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(s->isSleeping());
    EXPECT_EQ(s->getSleepiness(), -1);
    EXPECT_FALSE(s->getIsMobile());
    // The node is its own root.
    EXPECT_EQ(s->getRootNode(), s);
    EXPECT_EQ(b.getAbsoluteTransformation().getTranslation(), Vec3(1.0f, 2.0f, 3.0f));
}

} // namespace
} // namespace vhtest::physicstest
