// The firearm object: magazines and tracer counter at construction, barrels
// and dummy rounds at init, the pool of replicated rounds, and the shot:
// barrel patterns, launch velocity and spread, fire callbacks.
#include <cmath>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "gameobjects/Projectile.h"

namespace vhtest::firearms {
namespace {

using kelv::vh::gameobjects::pairedSpreadIndex;
using kelv::vh::gameobjects::spreadSeeds;

// Builds weapons from script lines and checks what they hold, what they ask the spawner for and
// what leaves them when they fire. A test that fires writes the round's template first, then the
// weapon's, lets weaponOf make the weapon, and calls Fire or createProjectile by hand. No clock
// runs between shots, so counts and timers show what the calls alone did. The fake spawner, the
// debug log and the input index are shared within a test, so they are cleared or set before the
// step whose effect is read.
TEST_F(FireArmsTest, MagazinesAndTracerCounterAtConstruction)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<int> magazines;
        int total;
        int tracerCounter;
    };
    // Three magazines of 30 make 90. Starting unloaded puts an empty magazine in front and leaves
    // the total at 90. A magazine count of -1 gives one magazine and a total of -1, while
    // weaponLink 2 gives a lone -1. The tracer counter starts at 1 without a tracer, at the
    // interval of 3 with one, and at 3 * 2 = 6 when two barrels share it.
    const Case cases[] = {
        {{}, {30, 30, 30}, 90, 1},
        {{"ObjectTemplate.startUnloaded 1"}, {0, 30, 30, 30}, 90, 1},
        {{"ObjectTemplate.numOfMag -1", "ObjectTemplate.magSize 8"}, {8}, -1, 1},
        {{"ObjectTemplate.weaponLink 2"}, {-1}, -1, 1},
        {{"ObjectTemplate.numOfMag 0"}, {}, 0, 1},
        {{"ObjectTemplate.setTracerTemplate tracer CRD_NONE/3/0/0"}, {30, 30, 30}, 90, 3},
        {{"ObjectTemplate.setTracerTemplate tracer CRD_NONE/3/0/0", "ObjectTemplate.addFireArmsPosition 1/0/0 0/0/0",
          "ObjectTemplate.addFireArmsPosition -1/0/0 0/0/0"},
         {30, 30, 30},
         90,
         6},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number keeps the template names apart. It is raised here, before the checks, so a
        // failure message prints the case's index plus one.
        FireArms* f = weaponOf(weaponTemplate("gun" + std::to_string(n++), c.lines));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getMagazines(), c.magazines) << n;
        EXPECT_EQ(f->getTotalAmmo(), c.total) << n;
        EXPECT_EQ(f->getTracerCounter(), c.tracerCounter) << n;
        EXPECT_FLOAT_EQ(f->getTimeBetweenShots(), 0.1f);
    }
}

TEST_F(FireArmsTest, InitShowsOneDummyRoundPerBarrelAndMakesTheBarrels)
{
    // Both parts are made before the weapon template names them, so they exist when the weapon's
    // init looks for them.
    script({"ObjectTemplate.create SimpleObject pipe", "ObjectTemplate.create SimpleObject dummy"});
    FireArms* single = weaponOf(weaponTemplate(
        "single", {"ObjectTemplate.visibleBarrelTemplate pipe", "ObjectTemplate.visibleDummyProjectileTemplate dummy"}));
    // A barrel template alone makes no barrel: the weapon has no added position, so the list stays
    // empty and the single dummy round sits at the weapon's own origin.
    EXPECT_TRUE(single->barrelObjects().empty());
    ASSERT_EQ(single->dummyRounds().size(), 1u);
    EXPECT_EQ(single->dummyRounds()[0]->getRelativeTransformation().getTranslation(), Vec3(0, 0, 0));

    FireArms* twin = weaponOf(weaponTemplate(
        "twin", {"ObjectTemplate.visibleBarrelTemplate pipe", "ObjectTemplate.visibleDummyProjectileTemplate dummy",
                 "ObjectTemplate.addFireArmsPosition 0.5/0/0 0/0/0", "ObjectTemplate.addFireArmsPosition -0.5/0/0 0/0/0"}));
    ASSERT_EQ(twin->barrelObjects().size(), 2u);
    ASSERT_EQ(twin->dummyRounds().size(), 2u);
    // Both lists follow the order in which the positions were added: index 0 is at x 0.5 and index
    // 1 at x -0.5.
    for (int b = 0; b < 2; ++b) {
        const Vec3 at(b == 0 ? 0.5f : -0.5f, 0, 0);
        sw::IObject* barrel = twin->barrelObjects()[static_cast<std::size_t>(b)];
        sw::IObject* dummy = twin->dummyRounds()[static_cast<std::size_t>(b)];
        EXPECT_EQ(barrel->getRelativeTransformation().getTranslation(), at);
        EXPECT_EQ(dummy->getRelativeTransformation().getTranslation(), at);
        EXPECT_EQ(static_cast<sw::IObject*>(barrel->m_parent), twin);
        EXPECT_TRUE(dummy->m_flags & sw::OFVisible);
    }
}

TEST_F(FireArmsTest, PoolSizeFollowsRateReloadLifeAndMagazines)
{
    struct Case {
        const char* weapon;
        std::vector<std::string> lines;
        RandomDistribution life;
        int requested;
    };
    // The need is shots per second times life, plus one; it is limited to the rounds carried, and
    // one more is added. Life 3 gives 10 * 3 + 1 + 1 = 32. Two magazines of 4 limit the need of 21
    // to 8, so 9. With unlimited magazines the request stops at 256 instead of 2002. A reload time
    // of 0 falls back on the full load, 90 + 1, and magType 2 asks for a single round.
    const Case cases[] = {
        {"rifle", {}, {CRD_NONE, 2, 0, false, {}}, 22},                            // 10 / 1 * 2 + 1, + 1
        {"rifle", {}, {CRD_UNIFORM, 3, 0, false, {}}, 32},                         // the longer of a and b
        {"rifle", {}, {CRD_EXPONENTIAL, 1, 0, false, {}}, 91},                     // 16 s, limited to 90 rounds
        {"rifle", {"ObjectTemplate.numOfMag 2", "ObjectTemplate.magSize 4"}, {CRD_NONE, 2, 0, false, {}}, 9},
        {"rifle", {"ObjectTemplate.numOfMag -1"}, {CRD_NONE, 200, 0, false, {}}, 256},
        {"rifle", {"ObjectTemplate.reloadTime 0"}, {CRD_NONE, 2, 0, false, {}}, 91},
        {"rifle", {"ObjectTemplate.magType 2"}, {CRD_NONE, 2, 0, false, {}}, 1},
        {"ExpPack", {"ObjectTemplate.magSize 5"}, {CRD_NONE, 2, 0, false, {}}, 11},
    };
    int n = 0;
    for (const Case& c : cases) {
        TestProjectileTemplate* round = roundTemplate("round" + std::to_string(n));
        // The life belongs to the round's template and has to be set before the weapon is made,
        // because that is when the pool is sized.
        round->timeToLive = c.life;
        std::vector<std::string> lines = c.lines;
        lines.push_back("ObjectTemplate.projectileTemplate round" + std::to_string(n));
        // Making the weapon sends the request, so the list is emptied just before and must then
        // hold exactly one entry.
        m_spawner.requests.clear();
        // ExpPack must keep its bare name. Its expected 11 is not the 3 * 5 + 1 = 16 that the
        // magazine limit would give, so a number added to the name would test something else.
        const std::string name = c.weapon == std::string("ExpPack") ? c.weapon : c.weapon + std::to_string(n);
        FireArms* f = weaponOf(weaponTemplate(name, lines));
        ++n;
        ASSERT_EQ(m_spawner.requests.size(), 1u) << n;
        EXPECT_EQ(m_spawner.requests[0], c.requested) << n;
        // A pool that was filled counts as many rounds as were requested, and none is alive before
        // the first shot.
        EXPECT_EQ(f->getNumProjectiles(), c.requested) << n;
        EXPECT_EQ(f->getNumAliveProjectiles(), 0) << n;
    }

    // The module's own projectile template tells the weapon its life.
    kelv::vh::gameobjects::Projectile::initMemory();
    // The class has to be registered before the script can create a Projectile template. Its life
    // of 2 then comes from the script line and must lead to the same 22 as in the first case.
    m_templates->registerTemplateClass(sw::CID_ProjectileTemplate, "Projectile");
    script({"ObjectTemplate.create Projectile shell", "ObjectTemplate.timeToLive CRD_NONE/2/0/0"});
    m_templates->getTemplate("shell")->setNetworkableInfo("ShellInfo");
    m_spawner.requests.clear();
    // Drops whatever loading the templates logged, so the last check speaks for the making of the
    // weapon alone.
    m_debug.clear();
    FireArms* cannon = weaponOf(weaponTemplate("cannon", {"ObjectTemplate.projectileTemplate shell"}));
    EXPECT_EQ(m_spawner.requests, std::vector<int>{22});
    EXPECT_EQ(cannon->getNumProjectiles(), 22);
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

TEST_F(FireArmsTest, AWeaponSpawnedInPlayWithoutItsNetworkableGoesOnWithAWarning)
{
    FireArmsTemplate* t = weaponTemplate("rifle");
    // The template names networkable info that nobody registered, which makes the creation of the
    // networkable fail.
    t->setNetworkableInfo("NoSuchInfo");
    FireArms* f = weaponOf(t);
    // Cleared after the weapon is made, so the warning can only come from the call below. It has
    // to be a warning and not an error, since the weapon stays in use.
    m_debug.clear();
    f->initNetworkableComp();
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Failed to create FireArmsNetworkable"));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

TEST_F(FireArmsTest, APoolTheGameCannotFillIsAWarningOncePerTemplate)
{
    roundTemplate("round");
    FireArmsTemplate* t = weaponTemplate("rifle", {"ObjectTemplate.projectileTemplate round"});
    m_spawner.fail = true;
    m_debug.clear();
    // Two weapons of one template both fail to fill their pools, yet the log must hold one warning
    // for the pair.
    FireArms* first = weaponOf(t);
    FireArms* second = weaponOf(t);
    EXPECT_EQ(first->getNumProjectiles(), 0);
    EXPECT_EQ(second->getNumProjectiles(), 0);
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "Failed to spawn projectile"));
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
    // Firing an empty pool launches nothing and still runs the cycle.
    CountingCallback callback;
    // The callback joins before the shot; a shot that finds no round in the pool still has to
    // reach it.
    Joined joined(first, callback);
    first->Fire(nullptr);
    EXPECT_EQ(callback.shots, 1);
}

TEST_F(FireArmsTest, TheSeedTableAndItsSecondIndex)
{
    const auto& seeds = spreadSeeds();
    EXPECT_EQ(seeds[0], 41);
    EXPECT_EQ(seeds[1], 18467);
    EXPECT_EQ(seeds[2], 6334);
    EXPECT_EQ(seeds[3], 26500);
    // The second index lies 512 further on and wraps at 1024: 100 gives 612, and 600 + 512 = 1112
    // wraps to 88. The last index, 1023, checks that the result never leaves the table.
    for (auto [i, j] : {std::pair{512, 0}, {100, 612}, {600, 88}, {0, 512}, {1023, 511}})
        EXPECT_EQ(pairedSpreadIndex(i), j) << i;
}

// Rounds launched by one weapon, with their launch speeds.
TEST_F(FireArmsTest, BarrelsFireTogetherInTurnOrAsFarAsTheRoundsGo)
{
    roundTemplate("round");
    const std::vector<std::string> fourBarrels = {
        "ObjectTemplate.projectileTemplate round", "ObjectTemplate.addFireArmsPosition 1/0/0 0/0/0",
        "ObjectTemplate.addFireArmsPosition 2/0/0 0/0/0", "ObjectTemplate.addFireArmsPosition 3/0/0 0/0/0",
        "ObjectTemplate.addFireArmsPosition 4/0/0 0/0/0", "ObjectTemplate.addRootSpeed 0"};
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        int rounds;
        std::vector<float> launchX; // per shot, the barrels' x in launch order
    };
    // Three rounds in the magazine feed barrels 1 to 3 and leave the fourth silent. With a blast
    // count of 1 the same three rounds serve all four barrels, because the shot is paid for as a
    // whole. A magazine of -1 limits nothing.
    const Case cases[] = {
        {"together", {}, 30, {1, 2, 3, 4}},
        {"threeLeft", {}, 3, {1, 2, 3}},
        {"blast", {"ObjectTemplate.blastAmmoCount 1"}, 3, {1, 2, 3, 4}},
        {"unlimited", {"ObjectTemplate.weaponLink 1"}, -1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = fourBarrels;
        lines.insert(lines.end(), c.extra.begin(), c.extra.end());
        // The pool is filled while the weapon is made, so the list is cleared before that.
        // Clearing it between weaponOf and Fire would lose the very rounds to be checked.
        m_spawner.made.clear();
        FireArms* f = weaponOf(weaponTemplate(c.name, lines));
        // Overwrites the loaded magazine through the returned reference, which sets the rounds for
        // this shot without a template of its own.
        f->getMagazines().front() = c.rounds;
        f->Fire(nullptr);
        const Launches l = launchedFrom(m_spawner);
        ASSERT_EQ(l.rounds.size(), c.launchX.size()) << c.name;
        // The pool hands its rounds out in turn.
        EXPECT_EQ(f->nextPoolIndex(), static_cast<int>(c.launchX.size())) << c.name;
        for (std::size_t i = 0; i < l.rounds.size(); ++i)
            EXPECT_FLOAT_EQ(l.rounds[i]->getAbsoluteTransformation().getTranslation().x, c.launchX[i]) << c.name;
        EXPECT_FALSE(f->getBulletInChamber());
    }

    // In turn: 0, 1, 2, 3, 0, one round each.
    {
        std::vector<std::string> lines = fourBarrels;
        lines.push_back("ObjectTemplate.asynchronyFire 1");
        m_spawner.made.clear();
        FireArms* f = weaponOf(weaponTemplate("inTurn", lines));
        std::vector<int> barrels;
        for (int shot = 0; shot < 5; ++shot) {
            // The barrel is read before Fire moves on to the next one. The modulo keeps the value
            // in 0 to 3 even if the counter runs on past the last barrel.
            barrels.push_back(f->getActiveBarrel() % 4);
            f->Fire(nullptr);
        }
        EXPECT_EQ(barrels, (std::vector<int>{0, 1, 2, 3, 0}));
        EXPECT_EQ(launchedFrom(m_spawner).rounds.size(), 5u);
    }
}

TEST_F(FireArmsTest, EachShotTellsTheCallbacksAndSetsTheCycle)
{
    roundTemplate("round");
    FireArms* f = weaponOf(weaponTemplate("rifle", {"ObjectTemplate.projectileTemplate round", "ObjectTemplate.roundOfFire 5",
                                                    "ObjectTemplate.setFireDev 1 0.3 0.1", "ObjectTemplate.heatAddWhenFire 0.25",
                                                    "ObjectTemplate.recoilSpeed 10"}));
    // Two callbacks on one weapon show that a shot reaches each of them. Both counters are kept
    // for the later weapons, so the checks below carry on from 4.
    CountingCallback a, b;
    Joined aJoined(f, a), bJoined(f, b);
    for (int shot = 0; shot < 4; ++shot)
        f->Fire(nullptr);
    EXPECT_EQ(a.shots, 4);
    EXPECT_EQ(b.shots, 4);
    // Five rounds a second make 1 / 5 = 0.2 seconds. Four shots add 4 * 0.3 = 1.2 of spread, which
    // is cut to 1.0, and 4 * 0.25 = 1.0 of heat, which is just enough to block the fifth shot.
    EXPECT_FLOAT_EQ(f->getFireTimer(), 0.2f);
    EXPECT_FLOAT_EQ(f->getFireSpread(), 1.0f); // limited to the maximum
    EXPECT_FLOAT_EQ(f->getHeat(), 1.0f);
    EXPECT_FLOAT_EQ(f->getKickTimeLeft(), 0.314f);

    // Overheated: the trigger starts the lock and nothing leaves.
    f->Fire(nullptr);
    EXPECT_EQ(a.shots, 4);

    // Fake fire runs the cycle without a projectile.
    FireArms* fake = weaponOf(weaponTemplate("fake", {"ObjectTemplate.projectileTemplate round"}));
    fake->setFakeFire(true);
    // Callback a now listens to a second weapon, so one fake shot takes its count from 4 to 5.
    Joined aJoinedFake(fake, a);
    m_spawner.made.clear();
    fake->Fire(nullptr);
    EXPECT_EQ(a.shots, 5);
    EXPECT_TRUE(launchedFrom(m_spawner).rounds.empty());

    // An empty magazine fires nothing and tells nobody.
    FireArms* empty = weaponOf(weaponTemplate("empty", {"ObjectTemplate.projectileTemplate round"}));
    // Only the loaded magazine is emptied. The full ones behind it must not feed the shot, so b
    // stays at 4.
    empty->getMagazines().front() = 0;
    Joined bJoinedEmpty(empty, b);
    empty->Fire(nullptr);
    EXPECT_EQ(b.shots, 4);
}

TEST_F(FireArmsTest, LaunchVelocityIsForwardTimesSpeedPlusASpreadTheInputStepFixes)
{
    roundTemplate("round");
    const std::vector<std::string> lines = {"ObjectTemplate.projectileTemplate round", "ObjectTemplate.addRootSpeed 0",
                                            "ObjectTemplate.projectilePosition 0/0.5/2"};
    FireArms* still = weaponOf(weaponTemplate("still", lines));
    still->Fire(nullptr);
    Launches l = launchedFrom(m_spawner);
    ASSERT_EQ(l.rounds.size(), 1u);
    // The weapon is not turned and the root speed is left out, so the whole speed of 200 lies
    // along z, and the projectile position appears unchanged as the launch point.
    EXPECT_EQ(l.speeds[0], Vec3(0, 0, 200));
    EXPECT_EQ(l.rounds[0]->getAbsoluteTransformation().getTranslation(), Vec3(0, 0.5f, 2));

    // Spread 2 at speed 200: offsets within 4 along up and right, the same
    // for the same input step, another for the next.
    std::vector<std::string> spread = lines;
    spread.push_back("ObjectTemplate.setMinDev 2");
    std::vector<Vec3> speeds;
    // Each pass uses a new weapon, so equal results for the two sevens can only come from the
    // input step and not from a weapon's earlier shots.
    for (int step : {7, 7, 8}) {
        m_game.currentInputIndex = step;
        m_spawner.made.clear();
        FireArms* f = weaponOf(weaponTemplate("spread" + std::to_string(speeds.size()), spread));
        f->Fire(nullptr);
        l = launchedFrom(m_spawner);
        ASSERT_EQ(l.rounds.size(), 1u);
        speeds.push_back(l.speeds[0]);
        EXPECT_FLOAT_EQ(speeds.back().z, 200.0f);
        // The limit of 4 is 2 percent of the speed of 200. The offsets lie across the line of
        // fire, which is why z stays at 200.
        EXPECT_LE(std::fabs(speeds.back().x), 4.0f);
        EXPECT_LE(std::fabs(speeds.back().y), 4.0f);
    }
    EXPECT_EQ(speeds[0], speeds[1]);
    EXPECT_NE(speeds[0], speeds[2]);

    // At 0.005 no spread at all.
    m_spawner.made.clear();
    std::vector<std::string> tiny = lines;
    tiny.push_back("ObjectTemplate.setMinDev 0.005");
    weaponOf(weaponTemplate("tiny", tiny))->Fire(nullptr);
    // The comparison is exact: a spread this small must be skipped altogether, not merely give a
    // small offset.
    EXPECT_EQ(launchedFrom(m_spawner).speeds.at(0), Vec3(0, 0, 200));
}

TEST_F(FireArmsTest, ATracerIntervalOfThreeMakesEveryFourthRoundATracer)
{
    roundTemplate("round");
    script({"ObjectTemplate.create SimpleObject tracer"});
    FireArms* f = weaponOf(weaponTemplate("rifle", {"ObjectTemplate.projectileTemplate round",
                                                    "ObjectTemplate.setTracerTemplate tracer CRD_NONE/3/0/0"}));
    std::vector<bool> tracers;
    for (int shot = 0; shot < 8; ++shot) {
        // Rounds are taken straight from createProjectile, which also advances the tracer counter.
        // It starts at 3, so three plain rounds pass before the first tracer, and the same count
        // follows each tracer.
        sw::IObject* o = f->createProjectile(f->getProjectileTemplate());
        ASSERT_NE(o, nullptr);
        const bool tracer = o->m_template == m_templates->getTemplate("tracer");
        tracers.push_back(tracer);
        if (tracer)
            o->immediateDestroy();
        else // plain rounds faster than 150 fly hidden and out of the grid
            EXPECT_FALSE(o->m_flags & (sw::OFVisible | sw::OFInGrid));
    }
    EXPECT_EQ(tracers, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

} // namespace
} // namespace vhtest::firearms

namespace vhtest::firearms {
namespace {

// A weapon holds what it fires: deleting the round's and the tracer's
// templates while it lives leaves it firing them, and they go with it.
TEST_F(FireArmsTest, TemplatesDeletedUnderALiveWeaponStayUntilItGoes)
{
    // An interval of 1 makes plain rounds and tracers alternate, so four rounds use both deleted
    // templates twice.
    run("ObjectTemplate.create TestRound plainRound");
    script({"ObjectTemplate.create SimpleObject tracer"});
    FireArms* f = weaponOf(weaponTemplate("rifle", {"ObjectTemplate.projectileTemplate plainRound",
                                                    "ObjectTemplate.setTracerTemplate tracer CRD_NONE/1/0/0",
                                                    "ObjectTemplate.addRootSpeed 0"}));
    m_templates->deleteTemplate("plainRound");
    m_templates->deleteTemplate("tracer");
    // The name no longer finds the template, so whatever is fired below must come from the
    // weapon's own hold on it.
    ASSERT_EQ(m_templates->getTemplate("plainRound"), nullptr);
    // The step that takes away the objects the weapon's precaching made, the
    // last other holders of the templates.
    m_manager->updateObjects(1.0f / 30.0f, sw::UFTDefault, 3);
    std::vector<std::string> fired;
    for (int shot = 0; shot < 4; ++shot) {
        sw::IObject* o = f->createProjectile(f->getProjectileTemplate());
        ASSERT_NE(o, nullptr);
        // The name is copied out before the object is destroyed, because the object is the way to
        // its template here.
        fired.push_back(o->m_template->getName());
        o->immediateDestroy();
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"plainRound", "tracer", "plainRound", "tracer"}));
    // A shot through the weapon's own path, too.
    f->Fire(nullptr);
}

} // namespace
} // namespace vhtest::firearms
