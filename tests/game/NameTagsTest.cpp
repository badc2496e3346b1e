// Name tags: the fade of every other player's values, the one pass, and the
// scope test along the local viewer's aim against objects and the terrain.
#include "game/GameFixture.h"
#include "game/NameTags.h"
#include "support/FakeTerrain.h"
#include "support/FakeVectorCollider.h"
#include "support/NullRenderView.h"
#include "world/ObjectManager.h"
#include "world/NullPlayerControlObject.h"

namespace vhtest::game {
namespace {

// Whatever lies on the aim is the object given, at the distance given.
class AimManager : public world::ObjectManager {
public:
    // The hit point is laid along +z from the ray's origin whatever the ray's direction, which
    // fits a viewer looking along +z. Each ray is kept so that a test can check how many were cast
    // and how long they were.
    bool intersectLine(world::IObject*& hit, Vec3& point, Vec3&, int&, const Pos3& origin, const Vec3& ray,
                       world::ObjectPredicator*) override
    {
        rays.push_back(ray);
        hit = target;
        point = Vec3{origin.x, origin.y, origin.z + distance};
        return target != nullptr;
    }
    world::IObject* target = nullptr;
    float distance = 20.0f;
    std::vector<Vec3> rays;
};

// The terrain lies the collider's distance ahead along the aim.
class Hill : public FakeTerrain {
public:
    // The collider points into this same object, so a Hill must stay in place and outlive its use
    // as terrain. A test may change line.distance at any time, as the pointer sees the new value.
    Hill()
    {
        line.distance = 15.0f;
        collider = &line;
    }
    FakeVectorCollider line;
};

// A template reduced to its class id, which is what tells a soldier from a vehicle here. The
// reference counts are constants because the tests keep these templates on the stack, where no
// release may delete them.
template <u32 ClassId>
class KindTemplate : public StubTemplate<> {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    u32 getClassID() const override { return ClassId; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return 1; }
    const world::IObjectTemplate* queryImplementation(u32) const override { return nullptr; }

private:
    std::string m_name = "kind";
};

// A soldier or a vehicle: a controllable object with an occupant, and seats.
class Seat : public StubObject, public world::NullPlayerControlObject {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // Both interfaces are bases of this one object and may lie at different addresses, so each id
    // needs its own cast before the result is turned into an IBase pointer. Other ids get null.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_IPlayerControlObject)
            return static_cast<world::IPlayerControlObject*>(this);
        return iid == world::IID_IObject ? static_cast<world::IObject*>(this) : nullptr;
    }
    int getPcoId() override { return 0; }
    bool isOccupied() override { return occupant != nullptr; }
    world::IPlayer* getOccupingPlayer() override { return occupant; }
    std::map<int, world::IPlayerControlObject*>& getPcos() override { return seats; }
    world::IPlayer* occupant = nullptr;
    std::map<int, world::IPlayerControlObject*> seats;
};

class Viewer : public NullRenderView {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    const Mat4& getTransformation() const override { return m; }
    Mat4 m; // looking along +z from the origin
};

class NameTagsTest : public GameTest {
protected:
    // The local viewer is player 1 and looks through view; players 2 and 3 are those whose tags
    // can fade or rise. The object manager is global, so the destructor has to take it back.
    NameTagsTest()
    {
        world::objectManager = &aim;
        me = human("Me", 1);
        players.setLocalHumanPlayer(me);
        me->setRenderView(&view);
        other = human("Other", 2);
        gunner = human("Gunner", 3);
    }
    // A test may leave terrainBase pointing at a Hill on its own stack, and aim goes with the
    // fixture, so both globals are cleared here.
    ~NameTagsTest() override
    {
        world::objectManager = nullptr;
        collision::terrainBase = nullptr;
    }

    AimManager aim;
    Viewer view;
    VHPlayer* me = nullptr;
    VHPlayer* other = nullptr;
    VHPlayer* gunner = nullptr;
    Nametags tags{50.0f, 50.0f};
};

TEST_F(NameTagsTest, OnePassFadesEveryOtherPlayerAndLaterUpdatesOnlyGatherTime)
{
    for (VHPlayer* p : {me, other}) {
        p->m_nameTagFade = 0.3f;
        p->m_nameTagScopeFade = 0.3f;
    }
    // The scope fade falls by 0.1 a second: 0.3 - 0.2 * 0.1 = 0.28. The plain fade drops straight
    // to 0, while the local viewer's own two values are no part of the pass.
    tags.Update(0.2f);
    EXPECT_EQ(other->m_nameTagFade, 0.0f);
    EXPECT_FLOAT_EQ(other->m_nameTagScopeFade, 0.28f);
    EXPECT_EQ(me->m_nameTagFade, 0.3f);
    EXPECT_FALSE(tags.getPassDue());
    EXPECT_EQ(tags.getTaggedPlayer(), -1);
    // The pass is no longer due, so the fade stays at 0.28 and no second ray is cast. The elapsed
    // time reads 0.2 and not 0.4, since the first pass used up its own share.
    tags.Update(0.2f);
    EXPECT_FLOAT_EQ(other->m_nameTagScopeFade, 0.28f);
    EXPECT_FLOAT_EQ(tags.getElapsed(), 0.2f);
    // The aim is one unit ahead of the eye and as long as the scope.
    ASSERT_EQ(aim.rays.size(), 1u);
    EXPECT_EQ(aim.rays[0].z, 50.0f);
}

TEST_F(NameTagsTest, TheAimRaisesItsSoldierUnlessTheTerrainIsNearer)
{
    KindTemplate<Nametags::c_soldierTemplateClass> soldierTemplate;
    Seat soldier;
    soldier.m_template = &soldierTemplate;
    soldier.occupant = other;
    aim.target = &soldier;
    Hill hill;
    // The soldier is hit 20 units along the aim. Terrain at 15 hides him, terrain at 25 lies
    // behind him, and at exactly 20 the tie goes to the soldier.
    const struct {
        bool terrain;
        float hillAt;
        bool raised;
    } cases[] = {{false, 0.0f, true}, {true, 15.0f, false}, {true, 20.0f, true}, {true, 25.0f, true}};
    for (const auto& c : cases) {
        collision::terrainBase = c.terrain ? &hill : nullptr;
        hill.line.distance = c.hillAt;
        other->m_nameTagScopeFade = 0.9f;
        // A new object is needed for each case because a pass is due at the first update and not
        // at the next one.
        Nametags pass(50.0f, 50.0f);
        pass.Update(0.25f);
        // Being aimed at raises the fade by one a second, capped at 1: 0.9 + 0.25 would be 1.15.
        // Otherwise it falls by a tenth of the time, 0.9 - 0.025 = 0.875.
        EXPECT_FLOAT_EQ(other->m_nameTagScopeFade, c.raised ? 1.0f : 0.875f) << c.hillAt;
        EXPECT_EQ(pass.getTaggedPlayer(), -1);
    }
}

TEST_F(NameTagsTest, AVehicleRaisesEveryOccupiedSeat)
{
    // This class id sends the pass through the seats of the object hit instead of to its own
    // occupant, which is null here.
    KindTemplate<world::CID_PlayerControlObjectTemplate> vehicleTemplate;
    Seat vehicle;
    Seat driver;
    Seat gun;
    Seat empty;
    vehicle.m_template = &vehicleTemplate;
    driver.occupant = other;
    gun.occupant = gunner;
    // The third seat has no occupant and must be passed over without a null player being touched.
    vehicle.seats = {{0, &driver}, {1, &gun}, {2, &empty}};
    aim.target = &vehicle;
    tags.Update(0.25f);
    // Both start from 0 and gain one a second, so a quarter of a second gives 0.25 to each
    // occupant, not just to the driver.
    EXPECT_FLOAT_EQ(other->m_nameTagScopeFade, 0.25f);
    EXPECT_FLOAT_EQ(gunner->m_nameTagScopeFade, 0.25f);
}

TEST_F(NameTagsTest, DistancesKeepTheirReciprocalsAndRefuseUnusableValues)
{
    tags.setNameTagDistance(25.0f, 200.0f);
    EXPECT_EQ(tags.getInverseDistance(), 1.0f / 25.0f);
    EXPECT_EQ(tags.getInverseScope(), 1.0f / 200.0f);
    // A pair is taken or refused as a whole. The zero distance also discards the good scope of
    // 100, and the infinite scope discards the good distance of 10, so 25 and 200 remain.
    tags.setNameTagDistance(0.0f, 100.0f);
    tags.setNameTagDistance(10.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(tags.getDistance(), 25.0f);
    EXPECT_EQ(tags.getScope(), 200.0f);
    EXPECT_TRUE(debug.contains(c_DTWarning, "name tag distances"));
    // A dedicated server has no local viewer: the pass ends at once.
    players.setLocalHumanPlayer(static_cast<world::IPlayer*>(nullptr));
    tags.Update(0.1f);
    EXPECT_TRUE(aim.rays.empty());
}

} // namespace
} // namespace vhtest::game
