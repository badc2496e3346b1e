// Projectile templates made by script lines, and projectiles made from them
// in a world with a real object manager and message queue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "base/WorldPref.h"
#include "gameobjects/ModuleFixture.h"
#include "gameobjects/Projectile.h"
#include "gameobjects/ProjectileTemplate.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsComponentPools.h"
#include "support/DebugRecorder.h"
#include "support/FakeArmor.h"
#include "support/FakeArmorHost.h"
#include "support/FakeGame.h"
#include "support/FakeMaterialDamage.h"
#include "support/FakePhysicsNode.h"

namespace vhtest::projectile {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
using kelv::vh::gameobjects::Projectile;
using kelv::vh::gameobjects::ProjectileTemplate;

class ProjectileTest : public vhtest::gameobjects::ModuleTest {
protected:
    ProjectileTest()
    {
        // The projectile pool has to exist before a test creates its first projectile.
        Projectile::initMemory();
        m_templates->registerTemplateClass(sw::CID_ProjectileTemplate, "Projectile");
        registerModuleCommands();
        // The armour host is a global shared with other tests, so the previous one is kept and put
        // back in the destructor. The material damage table is set to null there instead.
        m_savedHost = kelv::vh::rules::armorHost;
        kelv::vh::rules::armorHost = &m_host;
        kelv::vh::gameobjects::materialDamage = &m_damage;
        // World time is static and would carry over from an earlier test. Starting at zero lets
        // tests write absolute times such as 0.4.
        WorldPref::mWorldTime = 0.0;
    }
    ~ProjectileTest() override
    {
        kelv::vh::rules::armorHost = m_savedHost;
        kelv::vh::gameobjects::materialDamage = nullptr;
        WorldPref::mWorldTime = 0.0;
    }

    // Creates the template and leaves it current, so later ObjectTemplate lines in a test still
    // change it. A second call in one test comes after deleteAll, which frees the name shell for a
    // fresh template.
    ProjectileTemplate* shell(const std::vector<std::string>& lines = {})
    {
        run("ObjectTemplate.create Projectile shell");
        script(lines);
        return dynamic_cast<ProjectileTemplate*>(m_templates->getTemplate("shell"));
    }
    // A launched projectile at the position.
    Projectile* launch(ProjectileTemplate* t, const Pos3& at = Pos3(0.0f, 0.0f, 0.0f))
    {
        // The attacker's id 7 and team 2 are what the explosion test expects to find again. The
        // launch position is the point from which damage fall-off is measured.
        auto* p = dynamic_cast<Projectile*>(t->createObject());
        p->init();
        p->setAbsolutePosition(at);
        p->activate();
        p->setLaunchPosition(at);
        p->setAttackerId(7);
        p->setAttackerTeam(2);
        return p;
    }
    // The clock moves before the objects are updated, so they see the time at the end of the step.
    // A step of 1.4 from zero is therefore judged at 1.4.
    void step(float seconds)
    {
        WorldPref::mWorldTime += seconds;
        m_manager->updateObjects(seconds, sw::UFTDefault, 3);
    }
    // The template's own lines, after those of the bundle template.
    static std::string ownLines(const std::string& text)
    {
        // Without a timeToLive line the result is empty, which makes a comparison with expected
        // lines fail instead of matching by chance.
        const std::size_t at = text.find("ObjectTemplate.timeToLive");
        return at == std::string::npos ? std::string() : text.substr(at);
    }

    FakeArmorHost m_host;
    FakeMaterialDamage m_damage;
    kelv::vh::rules::IArmorHost* m_savedHost = nullptr;
};

TEST_F(ProjectileTest, AShotFliesUnderItsShareOfGravityUntilItsLifeEnds)
{
    // The real pools and physics system have to be in place before a projectile is made, since its
    // physics node is created from them. The globals are put back at the end because both objects
    // are local to this test.
    physics::PhysicsComponentPools pools;
    physics::IPhysicsComponentPools* savedPools = physics::physicsComponentPools;
    physics::physicsComponentPools = &pools;
    auto system = SmartPtr<physics::IPhysicsSystem>::adopt(new physics::BasicPhysicsSystem);
    physics::IPhysicsSystem* savedSystem = physics::basicPhysicsSystem;
    physics::basicPhysicsSystem = system.get();
    constexpr float dt = 1.0f / 30.0f;
    float drop[2] = {};
    const char* modifiers[2] = {"1", "0.5"};
    for (int i = 0; i < 2; ++i) {
        // Both passes use the name shell, so the template of the first has to go before the second
        // is created.
        m_templates->deleteAll();
        ProjectileTemplate* t = shell({std::string("ObjectTemplate.gravityModifier ") + modifiers[i],
                                       "ObjectTemplate.timeToLive CRD_NONE/1.5/0/0"});
        Projectile* p = launch(t, Pos3(0.0f, 100.0f, 0.0f));
        ASSERT_NE(p->m_physicsNode, nullptr);
        p->m_physicsNode->setPositionalSpeed(Vec3(30.0f, 0.0f, 0.0f));
        // Thirty steps of 1/30 s make one second, so 30 units per second along x ends at x = 30.
        // The node is stepped directly and world time stays where it was, so none of the 1.5 s of
        // life is used up here.
        for (int n = 0; n < 30; ++n)
            p->m_physicsNode->updatePhysics(dt);
        const Pos3 at = p->getAbsolutePosition();
        EXPECT_NEAR(at.x, 30.0f, 0.01f);
        drop[i] = 100.0f - at.y;
        // Its life ends at 1.5 s, not before.
        step(1.4f);
        EXPECT_FALSE(p->getIsFinished());
        EXPECT_TRUE(p->isActive());
        // 1.4 + 0.2 = 1.6, which is past the 1.5 s of life.
        step(0.2f);
        // A local projectile ends destroyed; it is freed by the next step.
        EXPECT_TRUE(p->isObjectDestroyed());
        step(0.1f);
    }
    // Close to g t^2 / 2 after one second, and half of it at half gravity.
    EXPECT_NEAR(drop[0], 0.5f * -physics::basicPhysicsSystem->getGravity(), 0.5f);
    // Both passes take the same steps, so their errors scale alike and the ratio can be held to a
    // much tighter tolerance than the drop itself.
    EXPECT_NEAR(drop[1], 0.5f * drop[0], 1e-3f);
    physics::basicPhysicsSystem = savedSystem;
    physics::physicsComponentPools = savedPools;
    m_templates->deleteAll();
}

TEST_F(ProjectileTest, ScriptLinesOfFreshAndSetTemplates)
{
    // Settings at their defaults are left out of the script, except for the time to live and the
    // two materials, which are written even when untouched.
    EXPECT_EQ(ownLines(scriptOf(shell())),
              "ObjectTemplate.timeToLive CRD_UNIFORM/3/0/0\nObjectTemplate.material -1\nObjectTemplate.material2 -1\n");
    m_templates->deleteAll();
    ProjectileTemplate* t = shell({"ObjectTemplate.radius 5", "ObjectTemplate.gravityModifier 0.5",
                                   "ObjectTemplate.explodeNearEnemyDistance 0", "ObjectTemplate.damageType 1",
                                   "ObjectTemplate.dieAfterColl 0", "ObjectTemplate.minDamage 0.5",
                                   "ObjectTemplate.distToStartLoseDamage 100", "ObjectTemplate.distToMinDamage 200",
                                   "ObjectTemplate.isSticky 1", "ObjectTemplate.timeToRemoveTK 10"});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->settings.radius, 5.0f);
    EXPECT_EQ(run("ObjectTemplate.radius"), "5");
    // The lines come out in the writer's own order, not the order of setting: radius was set first
    // but follows gravityModifier, damageType and the materials.
    EXPECT_EQ(ownLines(scriptOf(t)), "ObjectTemplate.timeToLive CRD_UNIFORM/3/0/0\n"
                                     "ObjectTemplate.gravityModifier 0.5\n"
                                     "ObjectTemplate.damageType 1\n"
                                     "ObjectTemplate.material -1\n"
                                     "ObjectTemplate.material2 -1\n"
                                     "ObjectTemplate.radius 5\n"
                                     "ObjectTemplate.dieAfterColl 0\n"
                                     "ObjectTemplate.explodeNearEnemyDistance 0\n"
                                     "ObjectTemplate.minDamage 0.5\n"
                                     "ObjectTemplate.distToStartLoseDamage 100\n"
                                     "ObjectTemplate.distToMinDamage 200\n"
                                     "ObjectTemplate.isSticky 1\n"
                                     "ObjectTemplate.timeToRemoveTK 10\n");
}

TEST_F(ProjectileTest, ScriptReadBackGivesTheSameTemplate)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.timeToLive CRD_NORMAL/2/0.5/1", "ObjectTemplate.radius 3",
                                   "ObjectTemplate.material 12", "ObjectTemplate.material2 44",
                                   "ObjectTemplate.endEffectTemplate boom", "ObjectTemplate.invisible 1",
                                   "ObjectTemplate.hasOnTimeEffect 1", "ObjectTemplate.hasCollisionEffect 1",
                                   "ObjectTemplate.detonateOnWaterCollision 0", "ObjectTemplate.stopAtEndEffect 1",
                                   "ObjectTemplate.ProximityFusePrimer 0.5", "ObjectTemplate.minDamage 0.25",
                                   "ObjectTemplate.distToStartLoseDamage 50", "ObjectTemplate.distToMinDamage 80"});
    // The text is taken before deleteAll, because t must not be used after that call.
    const std::string text = scriptOf(t);
    m_templates->deleteAll();
    std::string line;
    // A line is run when its newline is reached, so this counts on the script ending with one. The
    // create line is part of the text, which is how shell comes back.
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        run(line);
        line.clear();
    }
    auto* again = dynamic_cast<ProjectileTemplate*>(m_templates->getTemplate("shell"));
    ASSERT_NE(again, nullptr);
    // Equal texts alone would not show a setting that the writer leaves out, since it would be
    // absent from both. The two fields below are therefore read directly as well.
    EXPECT_EQ(scriptOf(again), text);
    EXPECT_EQ(again->settings.distToMinDamage, 80.0f);
    EXPECT_EQ(again->settings.proximityFusePrimer, 0.5f);
}

TEST_F(ProjectileTest, NonFiniteAndNegativeSizesAreRefusedWithAWarning)
{
    ProjectileTemplate* t = shell();
    const std::string before = scriptOf(t);
    for (const std::string line :
         {"ObjectTemplate.distToMinDamage -5", "ObjectTemplate.distToStartLoseDamage -0.5", "ObjectTemplate.radius -3"}) {
        // A new recorder for each line keeps the warning of an earlier line from satisfying the
        // check.
        DebugRecorder recorder;
        run(line);
        EXPECT_TRUE(recorder.contains(c_DTWarning, "refused")) << line;
        EXPECT_EQ(scriptOf(t), before) << line;
    }
    // Words that are no number never reach the template; direct callers are
    // refused the same way.
    for (const char* word : {"nan", "inf", "-inf"})
        for (const char* command : {"gravityModifier", "tracerScaler", "minDamage", "timeToRemoveTK"})
            run(std::string("ObjectTemplate.") + command + " " + word);
    // These script lines run before the next recorder exists, so the count of three warnings below
    // covers the three direct calls alone.
    run("ObjectTemplate.timeToLive CRD_UNIFORM/inf/nan/0");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    DebugRecorder recorder;
    EXPECT_FALSE(t->setFloat(&kelv::vh::gameobjects::ProjectileSettings::gravityModifier, nan, "gravityModifier"));
    EXPECT_FALSE(t->setSize(&kelv::vh::gameobjects::ProjectileSettings::distToMinDamage, inf, "distToMinDamage"));
    // A copy of the current distribution with one bad member: a single non-finite parameter is
    // enough to have the whole refused.
    RandomDistribution endless = t->settings.timeToLive;
    endless.a = inf;
    EXPECT_FALSE(t->setTimeToLive(endless));
    EXPECT_EQ(recorder.texts(c_DTWarning).size(), 3u);
    const auto& s = t->settings;
    // Whichever way a bad value was offered, by script or by direct call, the settings still hold
    // finite numbers.
    for (float v : {s.gravityModifier, s.tracerScaler, s.minDamage, s.timeToRemoveTK, s.distToMinDamage,
                    s.timeToLive.a, s.timeToLive.b})
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ProjectileTest, DamageFallsOffWithTheDistanceFromTheLaunchPosition)
{
    // Material 12 is the projectile's own, and it is used although the hits below name material 3.
    m_damage.damage[12] = 80.0f;
    ProjectileTemplate* t = shell({"ObjectTemplate.material 12", "ObjectTemplate.minDamage 0.5",
                                   "ObjectTemplate.distToStartLoseDamage 100", "ObjectTemplate.distToMinDamage 200"});
    Projectile* p = launch(t, Pos3(10.0f, 0.0f, 0.0f));
    // Full damage up to 100, then a straight line down to the minimum share at 200. At 150 the
    // factor is halfway between 1 and 0.5, so 80 * 0.75 = 60. Beyond 200 it stays at 80 * 0.5 =
    // 40.
    const struct {
        float distance;
        float damage;
    } cases[] = {{0.0f, 80.0f}, {100.0f, 80.0f}, {150.0f, 60.0f}, {200.0f, 40.0f}, {500.0f, 40.0f}};
    // The hit shares the launch position's x of 10, so the distance is the z value alone. Measured
    // from the world origin, the results would differ.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(p->getDamage(3, Pos3(10.0f, 0.0f, c.distance)), c.damage) << c.distance;
    // Without a material of its own the hit material's damage counts, and
    // a minimum of 1 turns the fall-off off.
    run("ObjectTemplate.material -1");
    // The projectile is already in flight, yet the new values count, so getDamage reads the
    // template's settings at the time of the hit.
    run("ObjectTemplate.minDamage 1");
    m_damage.damage[3] = 20.0f;
    EXPECT_FLOAT_EQ(p->getDamage(3, Pos3(10.0f, 0.0f, 500.0f)), 20.0f);
    p->resetProjectile();
}

TEST_F(ProjectileTest, ACollisionEndsTheFlightOnceAndNeverExplodesTwice)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.damageType 1", "ObjectTemplate.material2 44"});
    // With damage set for material2, an explosion would have something to deal, so the empty list
    // below comes from the flight ending without one.
    m_damage.damage[44] = 30.0f;
    Projectile* p = launch(t);
    EXPECT_TRUE(p->isActive());
    // A null object stands for a contact with no object behind it, and it ends the flight too. The
    // result is true both for the hit that ends it and for one on a finished projectile.
    EXPECT_TRUE(p->handleCollision(nullptr, Vec3(), Vec3(), Vec3(), 0, 5));
    EXPECT_TRUE(p->getIsFinished());
    EXPECT_FALSE(p->getIsDetonated());
    // Dead: later collisions and the detonation change nothing.
    EXPECT_TRUE(p->handleCollision(nullptr, Vec3(), Vec3(), Vec3(), 0, 5));
    p->detonate();
    EXPECT_TRUE(m_host.explosions.empty());
    // Four seconds run past the default life of 3, and the finished projectile is freed along the
    // way.
    step(4.0f);
}

TEST_F(ProjectileTest, WaterIsPassedWhenTheTemplateSaysSo)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.detonateOnWaterCollision 0"});
    Projectile* p = launch(t);
    // False means the contact was not taken as a hit, and the flight goes on.
    EXPECT_FALSE(p->handleCollision(nullptr, Vec3(), Vec3(), Vec3(), 0, 1));
    EXPECT_FALSE(p->getIsFinished());
    // Nothing else in this test ends the flight, so the projectile is reset by hand.
    p->resetProjectile();
}

TEST_F(ProjectileTest, TheTimeToLiveDetonatesAtOnceOrWhenItRunsOut)
{
    m_damage.damage[44] = 30.0f;
    // A life of 0 has no time before it, so the first step of 0.1 already detonates. With a life
    // of 2, nothing has happened at 1.0, and 1.0 + 1.1 = 2.1 is past the end.
    const struct {
        std::string life;
        float before;
        float after;
    } cases[] = {{"CRD_NONE/0/0/0", 0.0f, 0.1f}, {"CRD_NONE/2/0/0", 1.0f, 1.1f}};
    for (const auto& c : cases) {
        m_templates->deleteAll();
        // The host outlives both cases, so the first explosion is dropped before the second is
        // counted. World time is not reset: the second launch happens at 3.1, and its life counts
        // from there.
        m_host.explosions.clear();
        ProjectileTemplate* t =
            shell({"ObjectTemplate.timeToLive " + c.life, "ObjectTemplate.hasOnTimeEffect 1",
                   "ObjectTemplate.damageType 4", "ObjectTemplate.material2 44", "ObjectTemplate.radius 6",
                   "ObjectTemplate.timeToRemoveTK 10"});
        Projectile* p = launch(t, Pos3(1.0f, 2.0f, 3.0f));
        p->setFiringTemplateId(99);
        if (c.before > 0.0f) {
            step(c.before);
            EXPECT_TRUE(m_host.explosions.empty()) << c.life;
        }
        step(c.after);
        // This has to stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(m_host.explosions.size(), 1u) << c.life;
        const FakeArmorHost::Explosion& e = m_host.explosions[0];
        EXPECT_EQ(e.position, Pos3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(e.radius, 6.0f);
        EXPECT_EQ(e.material, 44);
        // The damage comes from the entry for material2, 44, and not from the hit of a surface, as
        // there was none.
        EXPECT_EQ(e.damage, 30.0f);
        EXPECT_EQ(e.attackerId, 7);
        EXPECT_EQ(e.attackerTeam, 2);
        EXPECT_EQ(e.weaponId, 99);
        EXPECT_EQ(e.source, p);
        // At most 2.1 s have passed since the launch, well inside the 10 s of timeToRemoveTK.
        EXPECT_TRUE(e.canTeamKill);
        // Further updates after the detonation must not add a second explosion.
        step(3.0f);
        EXPECT_EQ(m_host.explosions.size(), 1u) << c.life;
    }
}

TEST_F(ProjectileTest, AStickyProjectileHoldsWhatItHitByIdAndLeavesItAtReset)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.isSticky 1"});
    sw::IObject* wall = make();
    wall->setAbsolutePosition(Pos3(5.0f, 0.0f, 0.0f));
    Projectile* p = launch(t, Pos3(4.0f, 0.0f, 0.0f));
    // The wall is at x = 5 and the projectile at 4, so its offset would be -1. Moved by the last
    // vector it is 4 + 0.5 - 5 = -0.5, the relative position checked below.
    EXPECT_TRUE(p->handleCollision(wall, Vec3(), Vec3(), Vec3(0.5f, 0.0f, 0.0f), 0, 5));
    EXPECT_TRUE(p->isStuck());
    EXPECT_EQ(p->getStuckToId(), wall->m_id);
    // Sticking makes the projectile a child of the wall without finishing it. The id is kept
    // beside the parent link.
    EXPECT_EQ(p->m_parent, wall);
    EXPECT_FALSE(p->getIsFinished());
    EXPECT_NEAR(p->getRelativePosition().x, -0.5f, 1e-5f);
    // A later collision follows the reset rules, and the reset lets go.
    p->handleCollision(wall, Vec3(), Vec3(), Vec3(), 0, 5);
    EXPECT_TRUE(p->getIsFinished());
    // The link is undone at both ends: the projectile has no parent, and the wall no longer lists
    // it as a child.
    EXPECT_EQ(p->m_parent, nullptr);
    EXPECT_EQ(wall->getChild(), nullptr);
    wall->destroy();
    step(0.1f);
}

// A weapon pools the rounds of a replicated template; one whose networkable
// could not be made (its info names none) still waits in the pool for its
// next shot, where destroying itself would leave the pool a freed round.
TEST_F(ProjectileTest, APooledRoundWithoutItsNetworkableOutlivesItsFlight)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.timeToLive CRD_NONE/1/0/0"});
    // The name has to be set before the launch, since the projectile looks for its networkable
    // when it is made.
    t->setNetworkableInfo("NoSuchInfo");
    Projectile* p = launch(t);
    step(2.0f);
    // A destroyed object is freed by the step after its end, so this second step would free the
    // round if it had destroyed itself. The calls below would then touch freed memory.
    step(0.1f);
    EXPECT_FALSE(p->isActive());
    p->activate();
    EXPECT_TRUE(p->isActive());
    p->resetProjectile();
    step(0.1f);
    EXPECT_FALSE(p->isActive());
    // The test plays the part of the weapon's pool as the owner of the round, so it frees the
    // round itself.
    p->immediateDestroy();
}

TEST_F(ProjectileTest, ProjectilesComeFromTheirOwnPoolAndItGrows)
{
    // The long life keeps time from ending a projectile while all of them are in use.
    ProjectileTemplate* t = shell({"ObjectTemplate.timeToLive CRD_NONE/100/0/0"});
    std::vector<Projectile*> many;
    // All 1100 are held at once, which is more than the pool's first chunk can take. It has to
    // chain another, and both the first and the last projectile must still belong to it.
    for (int i = 0; i < 1100; ++i)
        many.push_back(launch(t));
    auto* pool = dynamic_cast<MemoryPool*>(Projectile::mMemoryPool);
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->owns(many.front()));
    EXPECT_TRUE(pool->owns(many.back()));
    EXPECT_GE(pool->getChainLength(), 2u);
    // Reset ends each flight, and the step after it is what returns the memory to the pool.
    for (Projectile* p : many)
        p->resetProjectile();
    step(0.1f);
    // A freed block serves the next projectile.
    Projectile* again = launch(t);
    EXPECT_TRUE(pool->owns(again));
    again->resetProjectile();
    step(0.1f);
}

TEST_F(ProjectileTest, TheFuseFiresForArmouredMovingThingsOfItsMassRange)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    // In the air the target may weigh up to 100000, limit included, and needs a speed of 2.5, also
    // included. Under water it has to weigh at least 50000, and speed does not matter: 0 fires,
    // while 9 does not help one of 49999. Without armour nothing fires.
    const struct {
        float mass;
        float speed;
        bool armoured;
        float underWater;
        bool fires;
    } cases[] = {
        {100000.0f, 2.5f, true, 0.0f, true},  {100001.0f, 2.5f, true, 0.0f, false},
        {1000.0f, 2.4f, true, 0.0f, false},   {1000.0f, 3.0f, false, 0.0f, false},
        {50000.0f, 0.0f, true, 1.0f, true},   {49999.0f, 9.0f, true, 1.0f, false},
    };
    // The target is 3 away along z, inside the distance of 5, so the outcome depends on mass,
    // speed, armour and water alone.
    ProjectileTemplate* t = shell({"ObjectTemplate.explodeNearEnemyDistance 5", "ObjectTemplate.damageType 1",
                                   "ObjectTemplate.timeToLive CRD_NONE/100/0/0"});
    for (const auto& c : cases) {
        m_host.explosions.clear();
        sw::IObject* target = make(sw::OFCollision);
        target->setAbsolutePosition(Vec3(10.0f, 1.0f, 13.0f));
        auto* node = new FakePhysicsNode;
        node->mass = c.mass;
        node->positionalSpeed = Vec3(c.speed, 0.0f, 0.0f);
        target->setComponent(sw::IID_IPhysicsNode, node);
        // The target keeps its own reference to the component, so the one from new is given up
        // here.
        node->release();
        if (c.armoured) {
            auto* armor = new FakeArmor;
            target->setComponent(kelv::vh::rules::IID_IArmor, armor);
            armor->release();
        }
        // The grid still reflects the previous case until this call, and the fuse looks for its
        // target there.
        m_manager->updateObjectsInGrid();
        Projectile* p = launch(t, Pos3(10.0f, 1.0f, 10.0f));
        // This test installs no physics system of its own, so the projectile gets the fake node,
        // whose values can be set directly.
        auto* own = dynamic_cast<FakePhysicsNode*>(p->m_physicsNode);
        ASSERT_NE(own, nullptr);
        own->mass = 1.0f;
        // It is the projectile's own node that decides whether the under-water rule applies, not
        // the target's.
        own->underWater = c.underWater;
        // Called directly so that the fuse is tested once, without moving the clock.
        p->handleUpdate(0.1f, 0);
        EXPECT_EQ(m_host.explosions.size(), c.fires ? 1u : 0u) << c.mass << " " << c.speed;
        EXPECT_EQ(p->getIsFinished(), c.fires);
        // A round that fired has already finished. The others are still flying and are reset, so
        // that the step below can free them before the next case.
        if (!c.fires)
            p->resetProjectile();
        target->destroy();
        step(0.1f);
    }
}

TEST_F(ProjectileTest, TheFuseArmsAfterItsPrimerAndIgnoresUpdatesWithFlag4)
{
    m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    sw::IObject* target = make(sw::OFCollision);
    target->setAbsolutePosition(Vec3(10.0f, 1.0f, 12.0f));
    auto* node = new FakePhysicsNode;
    // The target is 2 away, armoured and moving at 3, so apart from the time everything the fuse
    // asks for is met.
    node->mass = 500.0f;
    node->positionalSpeed = Vec3(0.0f, 0.0f, 3.0f);
    target->setComponent(sw::IID_IPhysicsNode, node);
    node->release();
    auto* armor = new FakeArmor;
    target->setComponent(kelv::vh::rules::IID_IArmor, armor);
    armor->release();
    m_manager->updateObjectsInGrid();
    ProjectileTemplate* t = shell({"ObjectTemplate.explodeNearEnemyDistance 5", "ObjectTemplate.ProximityFusePrimer 0.5",
                                   "ObjectTemplate.timeToLive CRD_NONE/100/0/0"});
    Projectile* p = launch(t, Pos3(10.0f, 1.0f, 10.0f));
    // A fuse distance above zero makes the projectile ask for updates. Without the flag, the
    // manager would have no reason to call handleUpdate.
    EXPECT_TRUE(p->m_flags & sw::OFHasUpdate);
    // The clock is set without a step, so no update other than the ones written here can fire the
    // fuse. 0.4 is still before the primer of 0.5.
    WorldPref::mWorldTime = 0.4;
    p->handleUpdate(0.1f, 0);
    EXPECT_FALSE(p->getIsFinished());
    WorldPref::mWorldTime = 0.6;
    // At 0.6 the fuse is armed, and flag 4 alone holds it back: the same call with 0 detonates at
    // once.
    p->handleUpdate(0.1f, 4);
    EXPECT_FALSE(p->getIsFinished());
    p->handleUpdate(0.1f, 0);
    EXPECT_TRUE(p->getIsDetonated());
    target->destroy();
    step(0.1f);
}

TEST_F(ProjectileTest, APlacedCameraLeavesTheGamesListWhenItsFlightEnds)
{
    FakeGame game;
    kelv::sarn::IBase* saved = kelv::vh::game;
    // The global is an IBase pointer, and the cast through IGame fixes which base of the fake it
    // points to.
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&game);
    ProjectileTemplate* t = shell({"ObjectTemplate.damageType 3", "ObjectTemplate.timeToLive CRD_NONE/100/0/0"});
    Projectile* p = launch(t);
    game.placeScoutCamera(p);
    // Ending the flight is enough to take the camera off the list. The projectile does not have to
    // be freed first.
    p->resetProjectile();
    EXPECT_TRUE(game.scoutCameras.empty());
    step(0.1f);
    // Put back after the last step, because the fake is local to this test and the projectile may
    // still ask for the game until it is freed.
    kelv::vh::game = saved;
}

TEST_F(ProjectileTest, TeamKillWindowCloses)
{
    ProjectileTemplate* t = shell({"ObjectTemplate.timeToRemoveTK 10", "ObjectTemplate.timeToLive CRD_NONE/100/0/0"});
    Projectile* p = launch(t);
    EXPECT_TRUE(p->canTK());
    // Exactly 10 s after the launch the window is already closed, so the limit itself does not
    // count as inside.
    WorldPref::mWorldTime += 10.0;
    EXPECT_FALSE(p->canTK());
    p->resetProjectile();
}

} // namespace vhtest::projectile
