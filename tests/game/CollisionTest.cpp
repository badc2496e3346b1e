// Contacts: the ground and the water, objects against objects with the
// blame between team mates and bailed-out drivers, and projectiles with
// their direct damage and bursts.
#include <cmath>

#include "game/DamageFakes.h"
#include "physics/IShotOwners.h"

namespace vhtest::game {
namespace {

class CollisionTest : public DamageTest {
protected:
    // Bursts are recorded but not carried out, so the damaged list shows direct contact damage
    // alone.
    CollisionTest() { damageServer->passExplosions = false; }

    // What the contact dealt to the object, or -1 for nothing.
    float dealtTo(const world::IObject* object) const
    {
        // Returns the first entry for the object, so a test that reuses an object, or loops over
        // cases, has to clear the list or it may read an older amount.
        for (const auto& [target, amount] : damageServer->damaged)
            if (target == object)
                return amount;
        return -1.0f;
    }
};

// The collision pass asks the game who fired a shot, for its own-crew and
// lag rules.
TEST_F(CollisionTest, AShotsOwnerIsThePlayerWhoFiredIt)
{
    // An id with no player behind it and the id -1 both have to give null, since a shot may
    // outlast its player or never have had one.
    VHPlayer* shooter = human("shooter", 3);
    Projectile shell;
    shell.attackerId = 3;
    kelv::sarn::physics::IShotOwners* owners = kelv::sarn::physics::shotOwners;
    ASSERT_NE(owners, nullptr);
    EXPECT_EQ(owners->getShotOwner(&shell), static_cast<world::IPlayer*>(shooter));
    shell.attackerId = 4;
    EXPECT_EQ(owners->getShotOwner(&shell), nullptr);
    shell.attackerId = -1;
    EXPECT_EQ(owners->getShotOwner(&shell), nullptr);
}

// A vehicle takes damage only above an impact of 1, a soldier only above 8, and the two differ at
// the edge: a soldier below 8 does not even cause an effect, while a vehicle at exactly 1 does.
TEST_F(CollisionTest, GroundAndWaterDealTheImpactSquaredAboveTheirThresholds)
{
    // Together with a downward speed of 2 this gives a total speed of 4, so the cosine to the
    // upward normal is 0.5. The vehicle case then expects 2 squared times 0.5, which is 2.
    const float side = std::sqrt(12.0f);
    struct Case {
        const char* name;
        bool soldier;
        Vec3 speed;
        float speedMod;
        float fall;
        float damping;
        bool water;
        bool fromWater;
        float expected; // -1: nothing dealt
        bool effect;
    };
    // For soldiers the 8 comes off before squaring: at 9 the remaining 1, squared and times the
    // speedMod of 4, gives 4. Damping acts before squaring too, so 0.5 turns 9 into 2.25. The
    // glancing cases have total speeds of 28 and 40: the first leaves 20 and expects 15 squared,
    // the second leaves 32 and expects the full 32 squared, with nothing taken off for the angle.
    const Case cases[] = {
        {"vehicle, exactly 1", false, {0.0f, -1.0f, 0.0f}, 1.0f, 0.0f, 1.0f, false, false, -1.0f, true},
        {"vehicle, above 1", false, {0.0f, -2.0f, 0.0f}, 1.0f, 0.0f, 1.0f, false, false, 4.0f, true},
        {"vehicle at 60 degrees", false, {side, -2.0f, 0.0f}, 1.0f, 0.0f, 1.0f, false, false, 2.0f, true},
        {"soldier below 8", true, {0.0f, -7.9f, 0.0f}, 4.0f, 0.0f, 1.0f, false, false, -1.0f, false},
        {"soldier at 8", true, {0.0f, -8.0f, 0.0f}, 4.0f, 0.0f, 1.0f, false, false, -1.0f, true},
        {"soldier at 9 lands at 1", true, {0.0f, -9.0f, 0.0f}, 4.0f, 0.0f, 1.0f, false, false, 4.0f, true},
        {"soldier falling 3", true, {0.0f, -9.0f, 0.0f}, 1.0f, 3.0f, 1.0f, false, false, 9.0f, true},
        {"soldier falling 1.5", true, {3.0f * side, -6.0f, 0.0f}, 1.0f, 1.5f, 1.0f, false, false, 20.25f, true},
        {"soldier falling 3, damped kit", true, {0.0f, -9.0f, 0.0f}, 1.0f, 3.0f, 0.5f, false, false, 2.25f, true},
        {"soldier glancing at 20", true, {14.0f * std::sqrt(3.0f), -14.0f, 0.0f}, 1.0f, 0.0f, 1.0f, false, false,
         225.0f, true},
        {"soldier glancing above 30", true, {20.0f * std::sqrt(3.0f), -20.0f, 0.0f}, 1.0f, 0.0f, 1.0f, false, false,
         1024.0f, true},
        {"water, tiny", false, {0.0f, -0.5f, 0.0f}, 1.0f, 0.0f, 1.0f, true, true, 0.25f, true},
        {"water, armour that floats", false, {0.0f, -5.0f, 0.0f}, 1.0f, 0.0f, 1.0f, true, false, -1.0f, true},
    };
    human("shooter", 3, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        materials.effects.clear();
        damageServer->damaged.clear();
        ai.calls.clear();
        Part root;
        Armor armor;
        armoured(root, armor, c.soldier ? soldierTemplate : vehicleTemplate, 10000.0f);
        root.soldierFace = c.soldier;
        root.damping = c.damping;
        armor.speedMod = c.speedMod;
        armor.fromWater = c.fromWater;
        // A fall of 3 is set up as a collision height of 4, and no fall as a height of 1.
        armor.collisionHeight = c.fall + 1.0f;
        armor.lastHitPlayer = 3;
        armor.lastHitType = 12;
        // The wheel has no armour of its own here, so a contact on it must find its way to the
        // root, where the damage is checked.
        Part wheel;
        root.attach(wheel);
        wheel.m_template = &crateTemplate;

        // A soldier touches as itself, a vehicle with a part.
        world::IObject* touching = c.soldier ? root.self() : wheel.self();
        // A null hitter means the ground or the water, and the material argument tells them apart:
        // 1 for water, 4 for ground. In water even 0.5 deals its square, 0.25, but only to armour
        // with fromWater set.
        server->handleCollision(nullptr, touching, c.speed, Vec3(0.0f, 1.0f, 0.0f), Vec3(), c.water ? 1 : 4, 6);
        EXPECT_NEAR(dealtTo(&root), c.expected, 1e-3f);
        EXPECT_EQ(!materials.effects.empty(), c.effect);
        if (c.expected > 0.0f) {
            // Credited to whoever hit the object last; a vehicle is its own
            // wreck, a soldier falls to the last hit's weapon.
            ASSERT_EQ(ai.calls.size(), 1u);
            EXPECT_TRUE(ai.calls[0].ends_with(c.soldier ? " 3 12" : " 3 7")) << ai.calls[0];
        }
    }
}

// Blame goes by the length of each object's own velocity, not by who is reported as the hitter. If
// the one hit was faster, nobody is credited and the damage is not scaled down.
TEST_F(CollisionTest, OfTwoTeamMatesTheFasterIsToBlame)
{
    VHPlayer* fast = human("fast", 3, 1);
    VHPlayer* slow = human("slow", 4, 1);
    struct Case {
        const char* name;
        Vec3 hitterSpeed;
        Vec3 hitSpeed;
        int credited;
        float dealt; // a team mate's hit is scaled by the vehicle ratio
    };
    // The contact speed passed below is 8 in both cases, so the base is 64 each time: scaled by
    // 0.8 it is 51.2. The node speeds settle only the blame, and -12 counts as 12 against 2.
    const Case cases[] = {
        {"the hitter is faster", {10.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 3, 64.0f * 0.8f},
        {"the one hit is faster", {2.0f, 0.0f, 0.0f}, {-12.0f, 0.0f, 0.0f}, -1, 64.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        damageServer->damaged.clear();
        Part jeep;
        Armor jeepArmor;
        armoured(jeep, jeepArmor, vehicleTemplate, 10000.0f);
        seat(jeep, 1, fast);
        Part tank;
        Armor tankArmor;
        armoured(tank, tankArmor, vehicleTemplate, 10000.0f);
        seat(tank, 1, slow);
        Node jeepNode;
        Node tankNode;
        jeepNode.positionalSpeed = c.hitterSpeed;
        tankNode.positionalSpeed = c.hitSpeed;
        jeep.m_physicsNode = &jeepNode;
        tank.m_physicsNode = &tankNode;
        server->handleCollision(&jeep, &tank, Vec3(8.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(), 4, 6);
        // The nodes are declared after the parts and so are destroyed before them. Clearing the
        // pointers keeps the parts from holding dead nodes while they are torn down.
        jeep.m_physicsNode = tank.m_physicsNode = nullptr;
        EXPECT_FLOAT_EQ(dealtTo(&tank), c.dealt);
        EXPECT_EQ(tankArmor.lastHitPlayer, c.credited);
    }
}

// The jeep's seat is empty, so the blame must come from its last occupant. Left 1.5 seconds ago,
// player 3 is credited; at 2.5 seconds the window is over and the credit stays with player 9, who
// hit the soldier before.
TEST_F(CollisionTest, ADriverWhoBailedOutIsBlamedForTwoSeconds)
{
    human("driver", 3, 1);
    human("shooter", 9, 1);
    struct Case {
        double leftAgo;
        int credited;
    };
    for (const Case& c : {Case{1.5, 3}, Case{2.5, 9}}) {
        SCOPED_TRACE(c.leftAgo);
        damageServer->damaged.clear();
        Part jeep;
        Armor jeepArmor;
        armoured(jeep, jeepArmor, vehicleTemplate);
        seat(jeep, 1);
        jeep.lastOccupant = 3;
        // Set back from the current world time, as the age of the departure is what counts.
        jeep.lastOccupiedTime = WorldPref::mWorldTime - c.leftAgo;
        Part soldier;
        Armor soldierArmor;
        armoured(soldier, soldierArmor, soldierTemplate, 10000.0f);
        soldierArmor.lastHitPlayer = 9;
        server->handleCollision(&jeep, &soldier, Vec3(10.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(), 4, 6);
        EXPECT_FLOAT_EQ(dealtTo(&soldier), 100.0f);
        EXPECT_EQ(soldierArmor.lastHitPlayer, c.credited);
        // Whoever is to blame, the jeep is what ran him over.
        EXPECT_EQ(soldierArmor.lastHitType, 7);
    }
}

TEST_F(CollisionTest, ObjectContactsScaleByTheHitterAndSkipWhatCannotTakeDamage)
{
    Part truck;
    Armor truckArmor;
    armoured(truck, truckArmor, vehicleTemplate);
    truckArmor.damageMod = 2.0f;
    Part crate;
    Armor crateArmor;
    armoured(crate, crateArmor, crateTemplate, 10000.0f);
    crateArmor.angleMod = 0.5f;
    Part soldier;
    Armor soldierArmor;
    armoured(soldier, soldierArmor, soldierTemplate, 10000.0f);
    Part bolt;
    truck.attach(bolt);
    bolt.m_template = &crateTemplate;
    // The normal points up while the first two contacts move along x, so their cosine is 0 and
    // only the angle modifier is left of the angle factor.
    const Vec3 normal(0.0f, 1.0f, 0.0f);

    // Along the surface the angle factor is the armour's angle modifier.
    server->handleCollision(&truck, &crate, Vec3(5.0f, 0.0f, 0.0f), normal, Vec3(), 4, 6);
    // The hitter's damageMod of 2, the crate's angleMod of 0.5 and 5 squared give 25.
    EXPECT_FLOAT_EQ(dealtTo(&crate), 2.0f * 0.5f * 25.0f);
    // A soldier brushed at less than 8 takes nothing.
    server->handleCollision(&truck, &soldier, Vec3(7.9f, 0.0f, 0.0f), normal, Vec3(), 4, 6);
    EXPECT_EQ(dealtTo(&soldier), -1.0f);
    // Parts of one object never hurt each other.
    materials.effects.clear();
    // At a speed of 50 straight into the surface this would deal heavy damage between separate
    // objects. Here the bolt hangs on the truck, so neither damage nor an effect may follow.
    server->handleCollision(&bolt, &truck, Vec3(0.0f, -50.0f, 0.0f), normal, Vec3(), 4, 6);
    EXPECT_EQ(dealtTo(&truck), -1.0f);
    EXPECT_TRUE(materials.effects.empty());
    // A wreck only shows the effect.
    crateArmor.destroyed = true;
    // The crate was damaged earlier in this test, so the list has to be emptied before it can
    // prove that the wreck took nothing.
    damageServer->damaged.clear();
    server->handleCollision(&truck, &crate, Vec3(0.0f, -50.0f, 0.0f), normal, Vec3(), 4, 6);
    EXPECT_TRUE(damageServer->damaged.empty());
    EXPECT_EQ(materials.effects.size(), 1u);
}

class ProjectileTest : public CollisionTest {
protected:
    // The launch position lies far from the shell's present one, so a test can tell which of the
    // two a hit reports. The tank's seat is left without a player, so no occupant's team comes
    // into play.
    ProjectileTest()
    {
        human("shooter", 3, 2);
        shell.attackerId = 3;
        shell.attackerTeam = 2;
        shell.launchPosition = Pos3(0.0f, 0.0f, -100.0f);
        shell.m_position = Pos3(1.0f, 2.0f, 3.0f);
        armoured(tank, armor, vehicleTemplate, 10000.0f);
        seat(tank, 1);
    }
    // The default speed runs straight against the normal, a head-on hit. Passing null as the
    // target means the ground.
    void fire(world::IObject* at, Vec3 speed = Vec3(0.0f, 0.0f, 10.0f))
    {
        server->handleCollisionForProjectile(&shell, at, speed, Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 1.0f), 3,
                                             6);
    }

    Projectile shell;
    Part tank;
    Armor armor;
};

TEST_F(ProjectileTest, ADirectHitDamagesFromTheFiringPositionThenBursts)
{
    fire(&tank);
    EXPECT_FLOAT_EQ(dealtTo(&tank), 50.0f);
    // The place recorded is where the shell was launched, not where it struck, so it points back
    // to the shooter.
    EXPECT_EQ(armor.lastHitPlace, Vec3(0.0f, 0.0f, -100.0f));
    ASSERT_EQ(damageServer->explosions.size(), 1u);
    const DamageServer::Explosion& burst = damageServer->explosions[0];
    EXPECT_EQ(burst.position.x, 1.0f);
    EXPECT_EQ(burst.position.y, 2.0f);
    // The shell's z of 3 plus the contact offset of 1, moved 0.1 along the normal, which points
    // down z: 3.9, just short of the surface.
    EXPECT_NEAR(burst.position.z, 3.9f, 1e-5f);
    EXPECT_EQ(burst.radius, 4.0f);
    EXPECT_EQ(burst.material, 9);
    EXPECT_EQ(burst.damage, 80.0f);
    EXPECT_EQ(burst.own, &armor);
    // The indicated hit was counted once; the burst does not count it again.
    EXPECT_TRUE(burst.noStatistics);
    // The order matters: the direct damage is reported to the AI first, then the collision.
    EXPECT_EQ(ai.calls, (Log{"damage 50 3 5", "collision"}));
}

// Each case rules out direct damage in its own way, but the burst still comes. As no hit was
// counted beforehand, the burst has to count its own, hence noStatistics is false. Only the ground
// is reported to the AI as a miss, with the shooter's id.
TEST_F(ProjectileTest, WhatTakesNoDirectDamageStillSeesTheBurst)
{
    struct Case {
        const char* name;
        float damage;
        bool wreck;
        bool ground;
        Log ai;
    };
    // A damage of exactly 0.01 already counts as none.
    const Case cases[] = {
        {"damage of 0.01", 0.01f, false, false, {"collision"}},
        {"a wreck", 50.0f, true, false, {"collision"}},
        {"the ground", 50.0f, false, true, {"miss 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        damageServer->explosions.clear();
        damageServer->damaged.clear();
        materials.effects.clear();
        ai.calls.clear();
        shell.damage = c.damage;
        armor.destroyed = c.wreck;
        // This speed runs along the surface, so the cosine for the tank is 0. The ground is given
        // 1 in spite of the same speed.
        fire(c.ground ? nullptr : &tank, Vec3(0.0f, 10.0f, 0.0f));
        EXPECT_TRUE(damageServer->damaged.empty());
        ASSERT_EQ(damageServer->explosions.size(), 1u);
        EXPECT_FALSE(damageServer->explosions[0].noStatistics);
        EXPECT_EQ(damageServer->explosions[0].own, c.ground ? nullptr : &armor);
        ASSERT_EQ(materials.effects.size(), 1u);
        // The ground's effect is asked as a straight hit.
        EXPECT_EQ(materials.effects[0].cosine, c.ground ? 1.0f : 0.0f);
        EXPECT_EQ(ai.calls, c.ai);
    }
}

TEST_F(ProjectileTest, AProjectileNeverHitsItselfAndBurstsOnlyByItsTemplate)
{
    Part fin;
    shell.attach(fin);
    // The fin borrows the tank's armour so that it could take damage. Without armour the test
    // would pass even if the shell did hit its own part.
    fin.armor = &armor;
    armor.object = &fin;
    fire(&fin);
    EXPECT_TRUE(damageServer->damaged.empty());
    EXPECT_TRUE(damageServer->explosions.empty());
    EXPECT_TRUE(ai.calls.empty());

    armor.object = &tank;
    // The fin is local to this test while the shell belongs to the fixture, so the link is cut
    // before the fin goes away.
    shell.firstChild = nullptr;
    // Either setting is enough to stop the burst: damage type 0 with the collision effect on, or
    // type 1 with it off.
    for (const auto& [type, effect] : {std::pair{0, true}, std::pair{1, false}}) {
        shell.damageType = type;
        shell.collisionEffect = effect;
        fire(&tank);
    }
    // Two shots, two entries: the direct damage is still dealt when there is no burst.
    EXPECT_EQ(damageServer->damaged.size(), 2u);
    EXPECT_TRUE(damageServer->explosions.empty());
}

} // namespace
} // namespace vhtest::game
