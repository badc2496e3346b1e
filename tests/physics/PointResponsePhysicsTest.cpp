// The point response reports the first thing a fast object's step path
// reached (another object, the ground or the water surface), once, in the
// solve phase; the static response only stands in the way.
#include "physics/IShotOwners.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponseFixture.h"
#include "physics/StaticResponsePhysics.h"
#include "support/FakePhysicsNode.h"
#include "support/FakeVHSoldier.h"
#include "support/FakeVectorCollider.h"
#include "support/StubPlayer.h"

namespace vhtest::physicstest {
namespace {

// Sends a fake shot past boxes, ground and water and checks which contact lands in the body's
// collisions list. shot() leaves its response in m_point, the check calls on m_point examine one
// step's path, and solve() then delivers what they found, so a test must check before it solves.
// Speeds are written as units per step times 30. The body stands at the end of its path, and hit
// positions are offsets from there. The last test also installs a shot owner, which decides where
// soldiers are met and whom the shot spares.
class PointResponseTest : public ResponseTest {
protected:
    // A shot at the place moving with the speed.
    Body& shot(const Vec3& at, const Vec3& speed)
    {
        Body& b = body(at);
        b.m_flags |= world::OFCollision;
        auto* n = b.giveNode(new FakePhysicsNode);
        n->positionalSpeed = speed;
        // The fake node keeps its own position, so it is set to the same place as the body.
        n->position = at;
        // Each call replaces m_point, so the check and solve calls act for the latest shot only.
        m_point = b.giveResponse(new PointResponsePhysics);
        return b;
    }
    // A still box that only stands in the way.
    Body& wall(const Vec3& at, const Vec3& h, std::uint16_t material)
    {
        Body& b = body(at);
        b.m_flags |= world::OFCollision;
        // The fixture's list holds a reference to the mesh while the box uses it.
        m_shapes.push_back(boxShape(-h, h, material));
        b.giveBox(-h, h, m_shapes.back()->asBase());
        b.giveResponse(new StaticResponsePhysics);
        return b;
    }
    void solve(Body& b) { m_point->solveImpulse(b.m_physicsNode); }

    PointResponsePhysics* m_point = nullptr;
    FakeVectorCollider ground;
};

// A step of 4 units down that ends at 68 began at 72, so the path crosses the surface at 70.
TEST_F(PointResponseTest, AShotFallingThroughTheWaterSurfaceReportsTheWaterOnce)
{
    terrain.water = 70.0f;
    terrain.height = 60.0f;
    // The ground never answers with a hit, which leaves the water as the only thing to meet.
    ground.hits = [](const Vec3&, const Vec3&) { return false; };
    terrain.collider = &ground;
    Body& b = shot(Vec3(5, 68, 5), Vec3(0, -4 * 30.0f, 0));
    m_point->checkVsTerrain(c_dt);
    // The depth, 70 - 68 = 2, is already set by the check, while the contact waits for
    // solveImpulse.
    EXPECT_FLOAT_EQ(b.m_physicsNode->getUnderWater(), 2.0f);
    EXPECT_TRUE(b.collisions.empty()) << "reported before the solve phase";
    solve(b);
    // The second solve has no new check before it and must not report the hit again.
    solve(b);
    ASSERT_EQ(b.collisions.size(), 1u);
    EXPECT_EQ(b.collisions[0].other, nullptr);
    EXPECT_NEAR(b.collisions[0].position.y, 2.0f, 1e-4f); // the hit at 70, from 68
    EXPECT_EQ(b.collisions[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(b.collisions[0].material2, 1);
}

// The path runs level from x 4 to 5 inside the surface, so there is no single crossing point. The
// end of the path is taken, which is a zero offset.
TEST_F(PointResponseTest, AShotInTheWaterPlaneCrossesWhereItsPathEnds)
{
    terrain.water = 70.0f;
    Body& b = shot(Vec3(5, 70, 5), Vec3(30, 0, 0));
    m_point->checkVsTerrain(c_dt);
    solve(b);
    ASSERT_EQ(b.collisions.size(), 1u);
    EXPECT_EQ(b.collisions[0].position, Vec3());
}

// The path runs from z 0 to 10 and the wall's near face is at 2.5 - 0.5 = 2, so the expected
// offset is 2 - 10 = -8. Had the ground won, it would be 5 - 10 = -5.
TEST_F(PointResponseTest, TheNearerOfAWallAndTheGroundIsReported)
{
    terrain.water = -100.0f;
    // The ground is met 5 units along the path, the wall 2.
    ground.distance = 5.0f;
    terrain.collider = &ground;
    Body& target = wall(Vec3(0, 20, 2.5f), Vec3(4, 4, 0.5f), 7);
    Body& b = shot(Vec3(0, 20, 10), Vec3(0, 0, 10 * 30.0f));
    m_point->checkObjectVsObject(&b, &target, c_dt, 1.0f);
    // The ground is checked after the wall, so a later but farther hit must not replace the nearer
    // one.
    m_point->checkVsTerrain(c_dt);
    solve(b);
    ASSERT_EQ(b.collisions.size(), 1u);
    EXPECT_EQ(b.collisions[0].other, &target);
    EXPECT_EQ(b.collisions[0].material2, 7);
    EXPECT_NEAR(b.collisions[0].position.z, -8.0f, 1e-4f);
}

// Places and speed are those of the wall test above, where the shot does hit. Only the material
// differs, 90 instead of 7, so the empty list is due to the material and not to a miss.
TEST_F(PointResponseTest, AShotPassesThroughTheMaterialItIsLetThrough)
{
    Body& glass = wall(Vec3(0, 20, 2.5f), Vec3(4, 4, 0.5f), 90);
    Body& b = shot(Vec3(0, 20, 10), Vec3(0, 0, 10 * 30.0f));
    m_point->checkObjectVsObject(&b, &glass, c_dt, 1.0f);
    solve(b);
    EXPECT_TRUE(b.collisions.empty());
}

TEST_F(PointResponseTest, AStaticResponseNeverCountsAsCheckedAndCorrectsNothing)
{
    Body& w = wall(Vec3(), Vec3(1, 1, 1), 3);
    IResponsePhysics* r = w.m_responsePhysics;
    // The mark is written as 7 but must read back as 0.
    r->setCollisionChecked(7);
    // On a rigid response a depth of -1 along this normal would give an upward correction of 1;
    // here it must stay zero.
    r->impulseOn(Vec3(), Vec3(1, 1, 1), Vec3(0, 1, 0), -1.0f, 0, 0);
    EXPECT_EQ(r->getCollisionChecked(), 0u);
    EXPECT_EQ(r->getPositionalAdjusts()[0], Vec3());
    EXPECT_TRUE(r->shouldCheckCollision());
    EXPECT_EQ(r->getClassID(), CID_StaticResponsePhysics);
}

class Shooter : public StubPlayer {
public:
    // Null until the test seats the player in a vehicle.
    world::IPlayerObject* getVehicle() override { return vehicle; }
    world::IPlayerObject* vehicle = nullptr;
};

class Soldier : public FakeVHSoldier {
public:
    // The soldier lives on the test's stack, so reference counts are ignored and release never
    // deletes it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
};

// Every shot is the owner's while it is installed.
class OneOwner : public IShotOwners {
public:
    OneOwner() { shotOwners = this; }
    // Clears the global instead of restoring an earlier value, so two of these must not be alive
    // at once.
    ~OneOwner() override { shotOwners = nullptr; }
    world::IPlayer* getShotOwner(world::IObject*) override { return owner; }
    world::IPlayer* owner = nullptr;
};

TEST_F(PointResponseTest, AShotMeetsOtherSoldiersWhereItsOwnerSawThemAndNeverItsOwnCrew)
{
    BodyTemplate soldiers(world::CID_VHSoldierTemplate, "soldier");
    BodyTemplate shells(world::CID_ProjectileTemplate, "shell");
    OneOwner owners;
    Shooter player;
    owners.owner = &player;
    Soldier seen;
    // The soldier stands aside now; the owner's client saw him in the path.
    Body& target = wall(Vec3(50, 20, 2.5f), Vec3(0.5f, 1, 0.5f), 3);
    target.m_template = &soldiers;
    target.interfaces[kelv::vh::gameobjects::IID_IVHSoldier] = &seen;
    // The body stands at x 50, far from the path at x 0, so only this position can bring about a
    // hit.
    seen.latencyPosition = Vec3(0, 20, 2.5f);
    Body& b = shot(Vec3(0, 20, 10), Vec3(0, 0, 10 * 30.0f));
    b.m_template = &shells;
    m_point->checkObjectVsObject(&b, &target, c_dt, 1.0f);
    solve(b);
    ASSERT_EQ(b.collisions.size(), 1u);
    EXPECT_EQ(b.collisions[0].other, &target);
    EXPECT_EQ(seen.latencyAskedBy, &player);
    // Testing at the seen position must leave the soldier's real place as it was.
    EXPECT_EQ(target.getAbsolutePosition(), Vec3(50, 20, 2.5f));

    // The owner's own vehicle carries the soldier: no hit.
    Body& vehicle = body();
    // The shot and the seen position are unchanged, so the parent link alone must keep the count
    // at 1.
    target.m_parent = &vehicle;
    player.vehicle = &vehicle;
    m_point->checkObjectVsObject(&b, &target, c_dt, 1.0f);
    solve(b);
    EXPECT_EQ(b.collisions.size(), 1u);
    target.m_parent = nullptr;
}

} // namespace
} // namespace vhtest::physicstest
