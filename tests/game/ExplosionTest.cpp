// Explosions: the falloff, the share of a soldier the blast sees past
// objects and terrain, the push, the enemy statistic, and the queue the
// next playing tick deals.
#include "game/DamageFakes.h"

namespace vhtest::game {
namespace {

class ExplosionTest : public DamageTest {
protected:
    // Sends one explosion through the server with source as the object that exploded. The defaults
    // describe a blast without an attacker, a team or an armour to spare, so a test names just
    // what it varies.
    void blast(const Pos3& at, float radius, float damage, float yScale = 1.0f, int attacker = -1, int team = 0,
               int weapon = 5, kelv::vh::rules::IArmor* own = nullptr, bool noStatistics = false)
    {
        server->handleExplosion(at, radius, 4, damage, attacker, own, team, weapon, 100.0f, &source, yScale, true,
                                noStatistics);
    }
    // Adds up the entries for one object, since several blasts may have queued damage for it. Zero
    // covers an object with no entry at all.
    float queuedFor(u32 id) const
    {
        float total = 0.0f;
        for (const auto& entry : server->getRules().getExplosionRules().getQueuedDamage())
            if (entry.objectId == id)
                total += entry.damage;
        return total;
    }

    Part source;
};

TEST_F(ExplosionTest, DamageFallsOffToNothingAtTheRadius)
{
    // The material halves the damage: 100 becomes 50 at the centre, and half way to the radius of
    // 10 the falloff leaves 25. With a height scale of 0, a crate 50 above counts as being at the
    // centre.
    materials.mod = 0.5f;
    struct Case {
        const char* name;
        Pos3 at;
        float yScale;
        float expected;
    };
    const Case cases[] = {
        {"at the centre", {0.0f, 0.0f, 0.0f}, 1.0f, 50.0f},
        {"half way", {5.0f, 0.0f, 0.0f}, 1.0f, 25.0f},
        {"at the radius", {10.0f, 0.0f, 0.0f}, 1.0f, 0.0f},
        {"beyond", {0.0f, 0.0f, 12.0f}, 1.0f, 0.0f},
        {"above, counted", {0.0f, 5.0f, 0.0f}, 1.0f, 25.0f},
        {"far above, heights ignored", {0.0f, 50.0f, 0.0f}, 0.0f, 50.0f},
    };
    // Nothing deals the queue between the cases, so each crate gets a new id and queuedFor sees
    // that case alone.
    u32 id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part crate;
        Armor armor;
        armoured(crate, armor, crateTemplate);
        crate.m_position = c.at;
        // The crate of the previous case was a local of the loop body and is gone, so its entry
        // must leave the world before the next blast looks for objects.
        worldList.placed.clear();
        worldList.place(crate, ++id);
        blast(Pos3(), 10.0f, 100.0f, c.yScale);
        EXPECT_FLOAT_EQ(queuedFor(id), c.expected);
        // The height scale changes the falloff but not the search, which is made with the plain
        // centre and radius.
        EXPECT_EQ(worldList.queries.back(), (std::pair{Pos3(), 10.0f}));
    }
}

TEST_F(ExplosionTest, ASoldierTakesTheShareOfItselfTheBlastSees)
{
    Part soldier;
    Armor armor;
    armoured(soldier, armor, soldierTemplate);
    soldier.soldierFace = true;
    soldier.m_position = Pos3(0.0f, 0.0f, 5.0f);
    Part wall;
    // The wall, the source and the other soldier all have the collision flag, so it cannot be what
    // makes just the wall cast a shadow.
    wall.m_flags |= world::OFCollision;
    Part otherSoldier;
    otherSoldier.m_template = &soldierTemplate;
    otherSoldier.m_flags |= world::OFCollision;
    source.m_flags |= world::OFCollision;
    enum Blocker { None, LeftWall, Source, OtherSoldier, Ground };
    struct Case {
        const char* name;
        int pose;
        Blocker blocker;
        float share;
    };
    // The shares are counts of rays. A lying soldier is sampled by three, so losing the left one
    // leaves 2/3; a crouching one loses three of nine. Standing in full view gives 9/18, and
    // ground that covers the feet brings that down to 6/18.
    const Case cases[] = {
        {"standing", 0, None, 0.5f},
        {"crouching", 1, None, 1.0f},
        {"lying", 2, None, 1.0f},
        {"crouching, left side behind a wall", 1, LeftWall, 6.0f / 9.0f},
        {"lying, left side behind a wall", 2, LeftWall, 2.0f / 3.0f},
        {"standing, feet under the ground", 0, Ground, 6.0f / 18.0f},
        {"behind what exploded", 1, Source, 1.0f},
        {"behind another soldier", 1, OtherSoldier, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soldier.pose = c.pose;
        // A ground at -1000 lies far below every ray, which takes the terrain out of the cases
        // that do not test it.
        ground.height = c.blocker == Ground ? -0.5f : -1000.0f;
        worldList.blocker = [&](const Pos3& from, const Vec3& ray) -> world::IObject* {
            switch (c.blocker) {
            case LeftWall:
                // from + ray is the far end of the ray, so the wall stops the rays that end on the
                // side with negative x.
                return (from + ray).x < 0.0f ? &wall : nullptr;
            case Source:
                // The source and the other soldier are reported for every ray, yet the expected
                // share stays 1: such hits are passed over.
                return &source;
            case OtherSoldier:
                return &otherSoldier;
            default:
                return nullptr;
            }
        };
        EXPECT_FLOAT_EQ(server->getRules().getExplosionRules().checkForHitOnSoldier(Pos3(0.0f, -0.4f, 0.0f), 10.0f, &soldier, &source), c.share);
    }
    // A soldier the blast cannot see at all takes nothing.
    soldier.pose = 1;
    // This also replaces the loop's function, which refers to a case that is no longer in scope.
    worldList.blocker = [&](const Pos3&, const Vec3&) -> world::IObject* { return &wall; };
    worldList.place(soldier, 20);
    blast(Pos3(), 10.0f, 100.0f);
    // The queue must be empty, not hold an entry with zero damage.
    EXPECT_TRUE(server->getRules().getExplosionRules().getQueuedDamage().empty());
}

TEST_F(ExplosionTest, ARayDownwardIsAskedOfTheTerrainFromItsLowerEnd)
{
    Part soldier;
    soldier.m_template = &soldierTemplate;
    soldier.soldierFace = true;
    soldier.pose = 2;
    ground.height = -1000.0f;
    // The share itself does not matter here; the call is made for the lines it asks of the
    // terrain.
    server->getRules().getExplosionRules().checkForHitOnSoldier(Pos3(0.0f, 5.0f, 0.0f), 10.0f, &soldier, &source);
    // One line for each of the three samples of a lying soldier. ASSERT stops the test before the
    // indexing below if they are missing.
    ASSERT_EQ(ground.line.starts.size(), 3u);
    EXPECT_NEAR(ground.line.starts[0].first.y, -0.7f, 1e-5f);
    // The second value is the way from the start, not the end point: from -0.7 up to the blast at
    // 5 is 5.7.
    EXPECT_NEAR(ground.line.starts[0].second.y, 5.7f, 1e-5f);
}

TEST_F(ExplosionTest, TheBlastPushesRootsWithTheSameStrengthAnywhereInside)
{
    struct Case {
        const char* name;
        bool soldier;
        Pos3 at;
        float forceMax;
        bool underWater;
        Vec3 point;
        Vec3 push;
    };
    // A lifted soldier is pushed along (2, 4, 0), whose length is the root of 20. At strength 5
    // that is about 2.24 sideways and 4.47 up; under water the strength drops to 0.5.
    const float up = 4.0f / std::sqrt(20.0f);
    // The push enters one unit nearer to the blast than the object's position, but never past the
    // blast: 3 gives 2, while 0.5 gives 0. Its strength stays 5 at distance 3 and at 9, unless
    // forceMax caps it.
    const Case cases[] = {
        {"vehicle near", false, {3.0f, 0.0f, 0.0f}, 1e9f, false, {2.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {"vehicle far", false, {0.0f, 0.0f, -9.0f}, 1e9f, false, {0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, -5.0f}},
        {"vehicle capped", false, {3.0f, 0.0f, 0.0f}, 2.0f, false, {2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}},
        {"vehicle at the centre", false, {0.0f, 0.0f, 0.0f}, 1e9f, false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}},
        {"vehicle reaching over it", false, {0.5f, 0.0f, 0.0f}, 1e9f, false, {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {"soldier near is lifted", true, {2.0f, 0.0f, 0.0f}, 1e9f, false, {1.0f, 0.0f, 0.0f},
         {5.0f * 2.0f / std::sqrt(20.0f), 5.0f * up, 0.0f}},
        {"soldier under water", true, {2.0f, 0.0f, 0.0f}, 1e9f, true, {1.0f, 0.0f, 0.0f},
         {0.5f * 2.0f / std::sqrt(20.0f), 0.5f * up, 0.0f}},
        {"soldier beyond the cut", true, {6.0f, 0.0f, 0.0f}, 1e9f, false, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    // An object right at the centre has no direction away from the blast and is pushed along the
    // ground's normal. Pointing it along z keeps that apart from a plain upward push.
    ground.normal = Vec3(0.0f, 0.0f, 1.0f);
    u32 id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part thing;
        Armor armor;
        armoured(thing, armor, c.soldier ? soldierTemplate : vehicleTemplate);
        thing.soldierFace = c.soldier;
        thing.pose = 1;
        thing.m_position = c.at;
        armor.forceMod = 0.5f;
        armor.forceMax = c.forceMax;
        Node node;
        node.underWater = c.underWater;
        thing.m_physicsNode = &node;
        worldList.placed.clear();
        worldList.place(thing, ++id);
        blast(Pos3(), 10.0f, 100.0f);
        // The node is declared after thing and so destroyed before it; clearing the pointer keeps
        // thing from holding a dead node.
        thing.m_physicsNode = nullptr;
        EXPECT_TRUE(node.awake);
        // One push is expected even where its strength is zero, as for the soldier beyond the cut,
        // who is also woken and made to fall.
        ASSERT_EQ(node.pushes.size(), 1u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(node.pushes[0].first[i], c.point[i], 1e-5f) << i;
            EXPECT_NEAR(node.pushes[0].second[i], c.push[i], 1e-5f) << i;
        }
        EXPECT_EQ(thing.falls, c.soldier ? 1 : 0);
        // The damage is queued where the push went in.
        ASSERT_FALSE(server->getRules().getExplosionRules().getQueuedDamage().empty());
        // Earlier cases are still in the queue, so the entry of this one is at the back.
        EXPECT_EQ(server->getRules().getExplosionRules().getQueuedDamage().back().hitPosition, c.point);
        EXPECT_GT(queuedFor(id), 0.0f);
    }
}

TEST_F(ExplosionTest, OnlyAnEnemyReachedCountsOneBulletGivingDamage)
{
    VHPlayer* shooter = human("shooter", 3, 2);
    Part own;
    Armor ownArmor;
    armoured(own, ownArmor, vehicleTemplate);
    seat(own, 2);
    own.m_position = Pos3(1.0f, 0.0f, 0.0f);
    Part mate;
    Armor mateArmor;
    armoured(mate, mateArmor, vehicleTemplate);
    seat(mate, 2);
    Part crate;
    Armor crateArmor;
    armoured(crate, crateArmor, crateTemplate);
    Part enemy;
    Armor enemyArmor;
    armoured(enemy, enemyArmor, vehicleTemplate);
    seat(enemy, 1);
    Part second;
    Armor secondArmor;
    armoured(second, secondArmor, vehicleTemplate);
    seat(second, 1);
    worldList.place(own, 1);
    worldList.place(mate, 2);
    worldList.place(crate, 3);

    // The attacker's own armour is passed and gets nothing. The team mate and the empty crate are
    // damaged, but neither is an enemy, so no bullet is counted.
    blast(Pos3(), 10.0f, 100.0f, 1.0f, 3, 2, 5, &ownArmor);
    EXPECT_EQ(queuedFor(1), 0.0f);
    EXPECT_FLOAT_EQ(queuedFor(2), 100.0f); // splash ratio of team mates is 1
    EXPECT_FLOAT_EQ(queuedFor(3), 100.0f);
    EXPECT_EQ(bulletsGivingDamage(shooter, 5), 0);

    worldList.place(enemy, 4);
    worldList.place(second, 5);
    // Two enemies are reached by this blast and it still counts as one bullet.
    blast(Pos3(), 10.0f, 100.0f, 1.0f, 3, 2, 5);
    EXPECT_EQ(bulletsGivingDamage(shooter, 5), 1);
    // Neither a blast marked as outside the statistics nor one with weapon 0 may change the count.
    blast(Pos3(), 10.0f, 100.0f, 1.0f, 3, 2, 5, nullptr, true);
    blast(Pos3(), 10.0f, 100.0f, 1.0f, 3, 2, 0);
    EXPECT_EQ(bulletsGivingDamage(shooter, 5), 1);
    EXPECT_EQ(bulletsGivingDamage(shooter, 0), 0);
}

TEST_F(ExplosionTest, OccupantsAreReachedThroughTheirVehicle)
{
    Part jeep;
    Armor jeepArmor;
    armoured(jeep, jeepArmor, vehicleTemplate);
    jeep.controllable = true;
    Part driverSeat;
    driverSeat.controllable = true;
    Part gunnerSeat;
    gunnerSeat.controllable = true;
    jeep.positions = {{0, &driverSeat}, {1, &gunnerSeat}};
    Part driver;
    Armor driverArmor;
    armoured(driver, driverArmor, soldierTemplate);
    driver.soldierFace = true;
    driver.pose = 1;
    // The occupants are not placed in the world, so they get their ids by hand; the queue
    // identifies its entries by these.
    driver.m_id = 41;
    Part gunner;
    Armor gunnerArmor;
    armoured(gunner, gunnerArmor, soldierTemplate);
    gunner.m_id = 42;
    // A disabled occupant is left out, while the driver takes full damage like the jeep.
    gunner.m_flags |= world::OFDisabled;
    driverSeat.occupantObject = &driver;
    gunnerSeat.occupantObject = &gunner;
    worldList.place(jeep, 40);
    blast(Pos3(), 10.0f, 100.0f);
    EXPECT_FLOAT_EQ(queuedFor(40), 100.0f);
    EXPECT_FLOAT_EQ(queuedFor(41), 100.0f);
    EXPECT_EQ(queuedFor(42), 0.0f);
}

TEST_F(ExplosionTest, TheQueueIsDealtAtTheNextCallInTheOrderQueued)
{
    Part crate;
    Armor armor;
    // Enough armour to outlast the three hits it takes, so it is there to receive each of them.
    armoured(crate, armor, crateTemplate, 1000.0f);
    Part gone;
    Armor goneArmor;
    armoured(gone, goneArmor, crateTemplate);
    worldList.place(crate, 1);
    worldList.place(gone, 2);
    blast(Pos3(), 10.0f, 100.0f);
    crate.m_position = Pos3(5.0f, 0.0f, 0.0f);
    blast(Pos3(), 10.0f, 100.0f);
    // The object can no longer be found by its id but is still found by a blast. Its entries are
    // therefore queued and then dropped when they are dealt.
    worldList.objects.erase(2);
    EXPECT_TRUE(damageServer->damaged.empty());

    // What the damage sets off waits for the next tick.
    int bursts = 0;
    damageServer->onDamage = [&] {
        // Damage is dealt twice in this call, but just the first hit sets off a blast, which keeps
        // the count of new entries fixed.
        if (bursts++ == 0)
            blast(Pos3(), 10.0f, 100.0f);
    };
    server->dealQueuedDamage();
    ASSERT_EQ(damageServer->damaged.size(), 2u);
    // The first blast met the crate at the centre for 100, the second at distance 5 for 50, and
    // they arrive in that order.
    EXPECT_FLOAT_EQ(damageServer->damaged[0].second, 100.0f);
    EXPECT_FLOAT_EQ(damageServer->damaged[1].second, 50.0f);
    EXPECT_FLOAT_EQ(queuedFor(1), 50.0f);
    EXPECT_FLOAT_EQ(queuedFor(2), 100.0f);
    // The function refers to locals of this test and must not stay behind in the server.
    damageServer->onDamage = nullptr;
    server->dealQueuedDamage();
    EXPECT_EQ(damageServer->damaged.size(), 3u);
    EXPECT_TRUE(server->getRules().getExplosionRules().getQueuedDamage().empty());
    server->dealQueuedDamage();
    EXPECT_EQ(damageServer->damaged.size(), 3u);
}

} // namespace
} // namespace vhtest::game
