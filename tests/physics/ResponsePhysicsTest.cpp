// The rigid collision response: how contacts fold into corrections, how the
// step's corrections move and slow the body, the chain of parts, friction,
// the ground and the water, and contacts between two bodies.
#include <cmath>
#include <tuple>

#include "physics/ResponseFixture.h"
#include "physics/ResponseSupport.h"
#include "physics/IEngine.h"
#include "support/FakeEngine.h"
#include "support/FakePhysicsNode.h"

namespace vhtest::physicstest {
namespace {

// Gives the body a node that records what it is given in place of its own.
FakePhysicsNode* fakeNode(Body& b)
{
    auto* n = new FakePhysicsNode;
    b.m_physicsNode->release();
    b.giveNode(n);
    return n;
}

TEST(SetAdjustTest, PushesTheSameWayGiveTheStrongestAndOppositePushesCancel)
{
    const std::tuple<float, float, float> rows[] = {
        {0.3f, 0.5f, 0.5f}, {0.3f, -0.5f, -0.2f}, {-0.3f, -0.5f, -0.5f}, {0.0f, -0.5f, -0.5f},
        {0.5f, 0.3f, 0.5f}, {-0.3f, 0.5f, 0.2f},  {0.3f, 0.0f, 0.3f},
    };
    for (auto [a, v, expected] : rows)
        EXPECT_FLOAT_EQ(setAdjust(a, v), expected) << a << " " << v;
}

TEST_F(ResponseTest, ContactsKeepTheStrongestPushAndTheMeanNormal)
{
    ResponsePhysics& r = responseOf(box(Vec3(0, 20, 0), Vec3(1, 1, 1)));
    const Vec3 up(0, 1, 0);
    r.impulseOn(Vec3(1, 0, 0), Vec3(0, -2, 0), up, -0.2f, 0, 0);
    r.impulseOn(Vec3(-1, 0, 0), Vec3(0, -4, 0), up, -0.3f, 0, 0);
    r.impulseOn(Vec3(0, 0, 3), Vec3(), Vec3(1, 0, 0), 0.0f, 0, 0);
    const Vec3* adjusts = r.getPositionalAdjusts();
    EXPECT_EQ(adjusts[0], Vec3(0, 0.3f, 0));
    // The approach speed along each normal is taken back, the strongest.
    EXPECT_EQ(adjusts[2], Vec3(0, 4, 0));
    EXPECT_EQ(r.getContactCount(), 3);
    EXPECT_NEAR(r.getContactNormal().x, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(r.getContactNormal().y, 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(r.getContactPosition(), Vec3(0, 0, 1));
}

TEST_F(ResponseTest, ARootMovesOutOfWhatItTouchedOnlyWhenThePushesDoNotCancel)
{
    Body& b = box(Vec3(0, 20, 0), Vec3(1, 1, 1));
    ResponsePhysics& r = responseOf(b);
    PhysicsNode& n = *static_cast<PhysicsNode*>(b.m_physicsNode);
    r.impulseOn(Vec3(), Vec3(0, -3, 0), Vec3(0, 1, 0), -0.2f, 0, 0);
    r.impulseOn(Vec3(), Vec3(), Vec3(0, -1, 0), -0.2f, 0, 0);
    r.solveImpulse(&n);
    EXPECT_FLOAT_EQ(b.y(), 20.0f);
    EXPECT_EQ(n.getPositionalAcceleration(), Vec3());

    r.impulseOn(Vec3(), Vec3(0, -3, 0), Vec3(0, 1, 0), -0.2f, 0, 0);
    r.solveImpulse(&n);
    EXPECT_FLOAT_EQ(b.y(), 20.2f);
    // Without a material table the contact is fully elastic: the whole
    // approach speed goes within the step.
    EXPECT_NEAR(n.getPositionalAcceleration().y, 3.0f * 30.0f, 1e-3f);
    EXPECT_EQ(r.getPositionalAdjusts()[0], Vec3());
}

TEST_F(ResponseTest, ASpringPartTakesWhatTheBodyDoesNotAtMostAUnitAStep)
{
    BodyTemplate springs(CID_SpringTemplate, "wheel");
    Body& hull = box(Vec3(0, 20, 0), Vec3(2, 1, 2));
    // Pushes of the part and of the root, and how far the part moves.
    const std::tuple<float, float, float> rows[] = {{1.5f, 0.2f, 1.0f}, {0.5f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.0f}};
    for (auto [part, root, moved] : rows) {
        Body& wheel = box(Vec3(2, 19, 0), Vec3(0.5f, 0.5f, 0.5f), 10.0f, &springs);
        wheel.m_parent = &hull;
        FakePhysicsNode* node = fakeNode(wheel);
        node->position = Vec3(2, 19, 0);
        responseOf(hull).impulseOn(Vec3(), Vec3(), Vec3(0, 1, 0), -root, 0, 0);
        responseOf(wheel).impulseOn(Vec3(), Vec3(), Vec3(0, 1, 0), -part, 0, 0);
        responseOf(wheel).solveImpulse(node);
        EXPECT_NEAR(node->position.y - 19.0f, moved, 1e-5f) << part << " " << root;
        responseOf(hull).reset();
        wheel.m_parent = nullptr;
    }
}

TEST_F(ResponseTest, TheChainRunsFromTheRootThroughSiblingsBeforeTheirChildren)
{
    Body& root = box(Vec3(0, 20, 0), Vec3(1, 1, 1));
    Body& a = box(Vec3(), Vec3(1, 1, 1));
    Body& b = box(Vec3(), Vec3(1, 1, 1));
    Body& c = box(Vec3(), Vec3(1, 1, 1));
    Body& a1 = box(Vec3(), Vec3(1, 1, 1));
    Body& b1 = box(Vec3(), Vec3(1, 1, 1));
    Body& quiet = box(Vec3(), Vec3(1, 1, 1));
    quiet.m_flags &= ~world::OFCollision; // does not collide: left out
    root.firstChild = &a;
    a.m_nextSibling = &b;
    b.m_nextSibling = &quiet;
    quiet.m_nextSibling = &c;
    a.firstChild = &a1;
    b.firstChild = &b1;
    for (Body* part : {&a, &b, &c, &quiet})
        part->m_parent = &root;
    a1.m_parent = &a;
    b1.m_parent = &b;

    std::vector<IResponsePhysics*> chain;
    for (IResponsePhysics* q = &responseOf(root); q; q = q->getNextToCheck())
        chain.push_back(q);
    const std::vector<IResponsePhysics*> expected{&responseOf(root), &responseOf(a), &responseOf(b),
                                                  &responseOf(c),    &responseOf(b1), &responseOf(a1)};
    EXPECT_EQ(chain, expected);

    responseOf(root).setDirtyNextToCheck();
    for (IResponsePhysics* r : expected)
        EXPECT_EQ(r->getSimpleNextToCheck(), nullptr);
    // A part's own query does not rebuild.
    EXPECT_EQ(responseOf(a).getNextToCheck(), nullptr);
}

// One friction step of a body touching flat ground, sliding at the speed,
// with the grip; the change of velocity it was given.
// The node at the top of the hierarchy takes it, n itself unless given.
Vec3 frictionStep(ResponsePhysics& r, FakePhysicsNode& n, const Vec3& slide, FakePhysicsNode* top = nullptr)
{
    FakePhysicsNode& taker = top ? *top : n;
    taker.frictions.clear();
    r.impulseOn(Vec3(), slide, Vec3(0, 1, 0), -0.01f, 0, 0);
    r.addFriction(&n, 0.45f, 0.9f, 0.45f, 2.0f, 0.0f, 0.0f);
    return taker.frictions.empty() ? Vec3() : taker.frictions.back().second / 30.0f;
}

TEST_F(ResponseTest, FrictionSticksBelowTheDynamicLimitAndBreaksLooseAboveTheStaticOne)
{
    Body& b = box(Vec3(0, 10, 0), Vec3(1, 1, 1));
    FakePhysicsNode* n = fakeNode(b);
    ResponsePhysics& r = responseOf(b);
    // Friction 1 on flat ground at 30 steps a second: static 0.7365, dynamic 0.491.
    EXPECT_NEAR(frictionStep(r, *n, Vec3(2, 0, 0)).x, -0.491f, 1e-4f);
    EXPECT_FALSE(r.getGripFlags() & PGFStaticFriction);
    EXPECT_NEAR(frictionStep(r, *n, Vec3(0.4f, 0, 0)).x, -0.4f, 1e-5f);
    EXPECT_TRUE(r.getGripFlags() & PGFStaticFriction);
    // Sticking holds up to the static limit, then the body slides again.
    EXPECT_NEAR(frictionStep(r, *n, Vec3(0, 0, 0.7f)).z, -0.7f, 1e-5f);
    EXPECT_NEAR(frictionStep(r, *n, Vec3(0, 0, 1.0f)).z, -0.491f, 1e-4f);
    EXPECT_FALSE(r.getGripFlags() & PGFStaticFriction);
    // The contact state is cleared for the next step.
    EXPECT_EQ(r.getContactCount(), 0);

    // Without a grip nothing is applied and the contacts stay.
    r.setPermanentGrip(0);
    EXPECT_EQ(frictionStep(r, *n, Vec3(2, 0, 0)), Vec3());
    EXPECT_EQ(r.getContactCount(), 1);
    EXPECT_EQ(r.getGripFlags(), 0);
}

TEST_F(ResponseTest, ARollingWheelResistsOnlySlidingAlongItsAxle)
{
    Body& b = box(Vec3(0, 10, 0), Vec3(0.5f, 0.5f, 0.5f));
    FakePhysicsNode* n = fakeNode(b);
    ResponsePhysics& r = responseOf(b);
    r.setPermanentGrip(PGFRollGrip);
    EXPECT_EQ(frictionStep(r, *n, Vec3(0, 0, 10)), Vec3());
    const Vec3 sideways = frictionStep(r, *n, Vec3(0.3f, 0, 10));
    EXPECT_NEAR(sideways.x, -0.3f, 1e-5f);
    EXPECT_NEAR(sideways.z, 0.0f, 1e-5f);
}

class Engine : public FakeEngine {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
};

TEST_F(ResponseTest, ADrivenWheelIsDraggedTowardsTheEnginesSpeedAndABrakingOneGripsFully)
{
    BodyTemplate engines(CID_EngineTemplate, "engine");
    Body& hull = body(Vec3(0, 11, 0));
    hull.m_template = &engines;
    Engine engine;
    hull.interfaces[IID_IEngine] = &engine;
    auto* hullNode = hull.giveNode(new FakePhysicsNode);
    Body& wheel = box(Vec3(0, 10, 0), Vec3(0.5f, 0.5f, 0.5f));
    FakePhysicsNode* n = fakeNode(wheel);
    n->parent = hullNode;
    ResponsePhysics& r = responseOf(wheel);
    r.setPermanentGrip(PGFEngineGrip);
    engine.physicsEngine.differentialRpm = 0.3f;
    // A standing wheel is pulled forward (the hull's z axis) to the engine's
    // speed, and the change is fed back to the engine.
    EXPECT_EQ(frictionStep(r, *n, Vec3(), hullNode), Vec3(0, 0, 0.3f));
    ASSERT_FALSE(engine.physicsEngine.fedBack.empty());
    EXPECT_EQ(engine.physicsEngine.fedBack.back(), Vec3(0, 0, 0.3f));
    engine.physicsEngine.braking = true;
    EXPECT_EQ(frictionStep(r, *n, Vec3(0.2f, 0, 0.1f), hullNode), Vec3(-0.2f, 0, -0.1f));
}

TEST_F(ResponseTest, TwoSoldiersCloserThanOneApartStepAsideTheOneWithoutAParentAlone)
{
    BodyTemplate soldiers(world::CID_VHSoldierTemplate, "soldier");
    Body& vehicle = body();
    // B's place relative to A, whether A rides in something, and how far
    // each moves.
    const std::tuple<Vec3, bool, Vec3, Vec3> rows[] = {
        {Vec3(0.6f, 0, 0), false, Vec3(-0.2f, 0, 0), Vec3(0.2f, 0, 0)},
        {Vec3(1.2f, 0, 0), false, Vec3(), Vec3()},
        {Vec3(), false, Vec3(0, 0, -0.5f), Vec3(0, 0, 0.5f)},
        {Vec3(0.5f, 0, 0), true, Vec3(), Vec3(0.5f, 0, 0)},
    };
    for (const auto& [offset, rides, movedA, movedB] : rows) {
        Body& a = box(Vec3(5, 11, 5), Vec3(0.3f, 0.9f, 0.3f), 80.0f, &soldiers);
        Body& b = box(Vec3(5, 11, 5) + offset, Vec3(0.3f, 0.9f, 0.3f), 80.0f, &soldiers);
        a.m_parent = rides ? &vehicle : nullptr;
        FakePhysicsNode* na = fakeNode(a);
        FakePhysicsNode* nb = fakeNode(b);
        na->position = a.getAbsolutePosition();
        nb->position = b.getAbsolutePosition();
        responseOf(a).checkObjectVsObject(&a, &b, c_dt, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(na->position[axis] - a.getAbsolutePosition()[axis], movedA[axis], 1e-5f) << offset.x;
            EXPECT_NEAR(nb->position[axis] - b.getAbsolutePosition()[axis], movedB[axis], 1e-5f) << offset.x;
        }
        a.m_parent = nullptr;
    }
}

TEST_F(ResponseTest, AWheelSpinsByItsRollingSpeedOverItsRadiusWrappedAt360)
{
    Body& b = box(Vec3(0, 10, 0), Vec3(0.5f, 0.5f, 0.5f));
    ResponsePhysics& r = responseOf(b);
    r.spinWheel(2.0f);
    EXPECT_FLOAT_EQ(r.getWheelAngle(), 0.0f); // contact grip: no wheel
    r.setPermanentGrip(PGFRollGrip);
    r.spinWheel(2.0f);
    EXPECT_FLOAT_EQ(r.getWheelAngle(), 4.0f);
    r.spinWheel(20000.0f);
    EXPECT_FLOAT_EQ(r.getWheelAngle(), 4.0f);
    r.spinWheel(355.0f * 0.5f);
    EXPECT_FLOAT_EQ(r.getWheelAngle(), 359.0f);
    r.spinWheel(2.5f);
    EXPECT_FLOAT_EQ(r.getWheelAngle(), 4.0f);
}

// Steps a body: its node, then the tests and corrections of the collision
// pass against the ground.
void settle(Body& b, int steps)
{
    auto& r = *b.m_responsePhysics;
    for (int i = 0; i < steps; ++i) {
        b.m_physicsNode->updatePhysics(c_dt);
        if (!b.m_physicsNode->isSleeping())
            r.checkVsTerrain(c_dt);
        r.solveImpulse(b.m_physicsNode);
        r.addFriction(b.m_physicsNode, 0.45f, 0.9f, 0.45f, 2.0f, 0.0f, 0.0f);
    }
}

TEST_F(ResponseTest, ABoxDroppedOnTheGroundComesToRestOnIt)
{
    terrain.height = 10.0f;
    terrain.water = -100.0f;
    Body& b = box(Vec3(3, 16, 5), Vec3(0.5f, 0.5f, 0.5f), 2.5f);
    float lowest = 100.0f;
    for (int i = 0; i < 300; ++i) {
        settle(b, 1);
        lowest = std::min(lowest, b.y());
    }
    EXPECT_NEAR(b.y(), 10.5f, 0.05f);
    EXPECT_GE(lowest, 10.5f - 0.05f) << "sank into the ground";
    const Vec3& spin = b.m_physicsNode->getRotationalSpeed();
    EXPECT_LT(spin.lengthSqr(), 1e-6f) << "a flat landing turns the box";
    Vec3 contact;
    EXPECT_TRUE(responseOf(b).getIsIntersectingTerrain(contact));
    EXPECT_NEAR(contact.y, 10.0f, 1e-5f);
}

TEST_F(ResponseTest, TheGroundTestSamplesTheFirstVertexOfTinyMeshesAndMeasuresTheWater)
{
    terrain.height = 10.0f;
    terrain.water = 70.0f;
    Body& b = box(Vec3(0, 12, 0), Vec3(1, 1, 1));
    ResponsePhysics& r = responseOf(b);
    r.checkVsTerrain(c_dt);
    EXPECT_FLOAT_EQ(b.m_physicsNode->getUnderWater(), 70.0f - 11.0f);
    Vec3 contact;
    EXPECT_FALSE(r.getIsIntersectingTerrain(contact));
    EXPECT_EQ(contact, Vec3());

    // Lowered until its bottom lies 0.25 in the ground: four corners touch.
    b.setAbsolutePosition(Vec3(0, 10.75f, 0));
    r.checkVsTerrain(c_dt);
    EXPECT_EQ(r.getContactCount(), 4);
    EXPECT_TRUE(r.getIsIntersectingTerrain(contact));
    EXPECT_NEAR(contact.y, 10.0f, 1e-5f);
    EXPECT_NEAR(r.getPositionalAdjusts()[0].y, 0.25f, 1e-5f);
    r.reset();

    // Group bit 0 leaves out the ground and the water.
    b.m_physicsNode->setUnderWater(3.0f);
    r.addToCollisionGroup(1);
    r.checkVsTerrain(c_dt);
    EXPECT_EQ(r.getContactCount(), 0);
    EXPECT_FLOAT_EQ(b.m_physicsNode->getUnderWater(), 3.0f);
}

TEST_F(ResponseTest, TwoBodiesShareACorrectionByTheirMasses)
{
    // The tester's corner 0.1 inside the top face of the other; masses of
    // the tester and the other, the share, and what each takes.
    const std::tuple<float, float, float, float, float> rows[] = {
        {1000, 3000, 1.0f, 0.75f, -0.25f}, {1000, 3000, 0.5f, 0.375f, -0.125f},
        {100, 3000, 1.0f, 1.0f, 0.0f},     {3000, 100, 1.0f, 0.0f, -1.0f},
    };
    for (auto [massA, massB, share, kA, kB] : rows) {
        Body& a = box(Vec3(0, 12.9f, 0), Vec3(1, 1, 1), massA);
        Body& b = box(Vec3(0.5f, 10, 0.5f), Vec3(2, 2, 2), massB);
        responseOf(a).checkObjectVsObject(&a, &b, c_dt, share);
        EXPECT_NEAR(responseOf(a).getPositionalAdjusts()[0].y, 0.1f * kA, 1e-4f) << massA << " " << share;
        EXPECT_NEAR(responseOf(b).getPositionalAdjusts()[0].y, 0.1f * kB, 1e-4f) << massA << " " << share;
    }
}

TEST_F(ResponseTest, TwoStackedBoxesSettleWithoutPassingThroughEachOther)
{
    terrain.height = 10.0f;
    terrain.water = -100.0f;
    Body& lower = box(Vec3(0, 10.5f, 0), Vec3(0.5f, 0.5f, 0.5f), 2.5f);
    Body& upper = box(Vec3(0.0f, 13.0f, 0.0f), Vec3(0.5f, 0.5f, 0.5f), 2.5f);
    float closest = 10.0f;
    for (int i = 0; i < 300; ++i) {
        for (Body* b : {&lower, &upper})
            b->m_physicsNode->updatePhysics(c_dt);
        // Comparable bodies test each other with half the correction each.
        responseOf(lower).checkObjectVsObject(&lower, &upper, c_dt, 0.5f);
        responseOf(upper).checkObjectVsObject(&upper, &lower, c_dt, 0.5f);
        for (Body* b : {&lower, &upper}) {
            b->m_responsePhysics->checkVsTerrain(c_dt);
            b->m_responsePhysics->solveImpulse(b->m_physicsNode);
            b->m_responsePhysics->addFriction(b->m_physicsNode, 0, 0, 0, 0, 0, 0);
        }
        closest = std::min(closest, upper.y() - lower.y());
    }
    // Each body takes a quarter of the pair's correction a contact, so the
    // upper one rests a little inside the lower one, but never through it.
    EXPECT_GT(closest, 0.5f) << "the upper box passed into the lower one";
    EXPECT_NEAR(lower.y(), 10.5f, 0.05f);
    EXPECT_NEAR(upper.y() - lower.y(), 1.0f, 0.3f);
}

} // namespace
} // namespace vhtest::physicstest
