// The firearm's ammunition: rounds leave the magazine when a shot cycle
// ends, reloads drop or rotate magazines, ejections, refills, heat and the
// overheat lock.
#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "support/FakeArmorHost.h"
#include "support/FakeVehicleObject.h"
#include "support/StubPlayer.h"

namespace vhtest::firearms {
namespace {

using kelv::vh::gameobjects::FireArmsSettings;

// Both ids are handed straight to handleMessage, so these tests cover the input path as well.
// Calls to Fire() and Reload() elsewhere go around it, and the two paths do not accept the same
// states.
constexpr sw::TemplateMessage c_fire{6};
constexpr sw::TemplateMessage c_reload{9};

// Writes into the template the weapon reads from, so a change reaches each weapon made from that
// template. The tests give every rifle its own template name, which keeps a change inside one
// case.
FireArmsSettings& settingsOf(FireArms* f)
{
    return const_cast<FireArmsTemplate*>(f->fireArmsTemplate())->plainSettings();
}

TEST_F(FireArmsTest, TwelveShotsThenAReloadDropOrRotateThePartMagazine)
{
    // Three magazines of 30 make 90 rounds. Twelve shots leave 18 in the front one and 78 in all,
    // the same in both passes; only the reload tells them apart.
    for (bool discard : {true, false}) {
        FireArms* f = rifle(discard ? "drops" : "keeps");
        settingsOf(f).discardPartialMagazines = discard;
        // The counter belongs to the fixture and both rifles report to it, so the second pass must
        // start it again from 0.
        m_shots.shots = 0;
        for (int shot = 0; shot < 12; ++shot) {
            f->handleMessage(c_fire, nullptr);
            // One step of exactly one cycle lets the next trigger through and takes the fired
            // round out of the magazine. With a shorter step the following trigger would come
            // while the cycle still runs.
            step(f, 1, f->getTimeBetweenShots());
        }
        EXPECT_EQ(m_shots.shots, 12);
        EXPECT_EQ(f->getMagazines(), (std::vector<int>{18, 30, 30}));
        EXPECT_EQ(f->getTotalAmmoRecord(), 78);

        f->handleMessage(c_reload, nullptr);
        EXPECT_TRUE(f->startedReloading());
        // startedReloading answers only for the start of a reload: it is false again after this
        // step, although half of the 1 second is still to run. The remaining time is what tells
        // whether a reload is under way.
        step(f, 1, 0.5f);
        EXPECT_FALSE(f->startedReloading());
        // No shot while the reload runs.
        f->handleMessage(c_fire, nullptr);
        EXPECT_EQ(m_shots.shots, 12);
        step(f, 1, 0.5f);
        EXPECT_LE(f->getTimeToReloadFinished(), 0.0f);
        // Dropping loses the 18 rounds and leaves two full magazines. Rotating moves the part
        // magazine to the back, so the 18 come up again last.
        const std::vector<int> expected = discard ? std::vector<int>{30, 30} : std::vector<int>{30, 30, 18};
        EXPECT_EQ(f->getMagazines(), expected) << discard;
        // The thrown-away rounds stay in the record.
        EXPECT_EQ(f->getTotalAmmoRecord(), 78);
    }
}

TEST_F(FireArmsTest, EachCompletedCycleTakesTheRoundsOfItsVolley)
{
    const std::vector<std::string> two = {"ObjectTemplate.addFireArmsPosition 1/0/0 0/0/0",
                                          "ObjectTemplate.addFireArmsPosition -1/0/0 0/0/0"};
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int taken;
    };
    // The last three cases share the same two firing positions. Fired together they take 2 rounds
    // a cycle; a blast count of 1 makes the whole volley cost 1, and firing in turn uses one
    // position a cycle, so it also costs 1.
    std::vector<Case> cases = {{"single", {}, 1}, {"together", two, 2}, {"blast", two, 1}, {"inTurn", two, 1}};
    // The extra lines are added by index, so a case put in before "blast" or "inTurn" must shift
    // these two numbers.
    cases[2].lines.push_back("ObjectTemplate.blastAmmoCount 1");
    cases[3].lines.push_back("ObjectTemplate.asynchronyFire 1");
    for (const Case& c : cases) {
        FireArms* f = rifle(c.name, c.lines);
        f->Fire(nullptr);
        EXPECT_FALSE(f->getBulletInChamber()) << c.name;
        // Nothing is taken until the cycle ends.
        EXPECT_EQ(f->getMagazines().front(), 30) << c.name;
        step(f, 1, f->getTimeBetweenShots());
        EXPECT_EQ(f->getMagazines().front(), 30 - c.taken) << c.name;
        EXPECT_EQ(f->getTotalAmmoRecord(), 90 - c.taken) << c.name;
        EXPECT_TRUE(f->getBulletInChamber()) << c.name;
        EXPECT_EQ(f->getFireTimer(), 0.0f) << c.name;
    }
}

TEST_F(FireArmsTest, RefillsFillMagazinesAndAnswerTheRoundsLeftOver)
{
    // One call and the state after it: leftover is what reloadAmmo returns, partial is what the
    // weapon holds back until it has enough for a whole magazine.
    struct Refill {
        int rounds;
        std::vector<int> magazines;
        int leftover;
        int partial;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> start;
        bool discard;
        std::vector<Refill> refills;
    };
    // In "appends", 50 rounds add one magazine of 30 and hold back 20. The next 50 make 70 with
    // those: one more magazine reaches the limit of three and 40 come back. In "keepsParts" the
    // front magazine stays at 10: 40 rounds put 25 into the second and 15 into a new third, then
    // 100 top up that third with 15 and return 85.
    const Case cases[] = {
        {"single", {"ObjectTemplate.numOfMag 1", "ObjectTemplate.magSize 10"}, {4}, true, {{9, {10}, 3, 0}}},
        {"appends",
         {},
         {30},
         true,
         {{50, {30, 30}, 0, 20}, {50, {30, 30, 30}, 40, 0}, {5, {30, 30, 30}, 5, 0}}},
        {"keepsParts", {}, {10, 5}, false, {{40, {10, 30, 15}, 0, 0}, {100, {10, 30, 30}, 85, 0}}},
        {"unlimited", {"ObjectTemplate.numOfMag -1"}, {30}, true, {{50, {30}, 50, 0}}},
        {"noMagazine", {"ObjectTemplate.magSize 0", "ObjectTemplate.numOfMag 1"}, {0}, true, {{50, {0}, 50, 0}}},
        {"nothing", {}, {30}, true, {{0, {30}, 0, 0}}},
    };
    for (const Case& c : cases) {
        FireArms* f = rifle(c.name, c.lines);
        settingsOf(f).discardPartialMagazines = c.discard;
        // The magazines are set in place through the returned reference, which gives start states
        // that would otherwise take many shots and reloads to reach.
        f->getMagazines() = c.start;
        // Depots refill through the weapon's refill face.
        auto* refill = static_cast<kelv::vh::gameobjects::IAmmoRefill*>(
            f->queryInterface(kelv::vh::gameobjects::IID_IAmmoRefill));
        ASSERT_NE(refill, nullptr);
        // The refills of a case run on one weapon, so magazines and held-back rounds carry over
        // and their order matters.
        for (const Refill& r : c.refills) {
            EXPECT_EQ(refill->reloadAmmo(r.rounds), r.leftover) << c.name << " " << r.rounds;
            EXPECT_EQ(f->getMagazines(), r.magazines) << c.name << " " << r.rounds;
            EXPECT_EQ(f->getPartialRounds(), r.partial) << c.name << " " << r.rounds;
        }
    }
    // A refill raises the record to the new total: 5 shots and a reload
    // leave 60 rounds and a record of 85.
    FireArms* f = rifle("record");
    for (int shot = 0; shot < 5; ++shot) {
        f->Fire(nullptr);
        step(f, 1, f->getTimeBetweenShots());
    }
    ASSERT_TRUE(f->Reload());
    step(f, 1, 1.0f);
    EXPECT_EQ(f->getMagazines(), (std::vector<int>{30, 30}));
    EXPECT_EQ(f->getTotalAmmoRecord(), 85);
    // The record follows the rounds only upwards: 60 and 30 make 90, which is past 85, so it rises
    // to 90.
    EXPECT_EQ(f->reloadAmmo(30), 0);
    EXPECT_EQ(f->getTotalAmmoRecord(), 90);
}

TEST_F(FireArmsTest, ARefillOfAVehiclesWeaponTellsThePlayerInIt)
{
    // The vehicle's occupant hears a refill that takes the rounds past the
    // most the weapon has held, once: 5 shots and a reload leave 60 rounds
    // of a record of 85 (as above).
    struct Rider : StubPlayer {
        int getId() override { return 6; }
    } rider;
    vhtest::FakeVehicleObject vehicle;
    vehicle.occupant = &rider;
    FireArms* f = rifle("turret");
    vehicle.addChild(f);
    for (int shot = 0; shot < 5; ++shot) {
        f->Fire(nullptr);
        step(f, 1, f->getTimeBetweenShots());
    }
    ASSERT_TRUE(f->Reload());
    step(f, 1, 1.0f);
    // Anything noted during the shots and the reload is cleared, so the list below holds only what
    // the refills cause.
    m_game.notices.events.clear();
    // 60 and 20 make 80, still under 85. These 20 are held back as a part magazine, and the next
    // 10 complete it, giving 90 and the one notice.
    EXPECT_EQ(f->reloadAmmo(20), 0);
    EXPECT_TRUE(m_game.notices.events.empty()) << "80 rounds are not past the record";
    EXPECT_EQ(f->reloadAmmo(10), 0);
    // A refill of nothing straight after the record was passed must not tell the player again.
    EXPECT_EQ(f->reloadAmmo(0), 0);
    EXPECT_EQ(m_game.notices.events, (std::vector<std::pair<int, int>>{{0, 6}}));
    // The weapon is destroyed by the fixture, after this local vehicle has gone, so it has to
    // leave the vehicle first.
    vehicle.removeChild(f);
}

TEST_F(FireArmsTest, ReloadsThatAreRefusedOrOnlyEndTheCycle)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> start;
        bool accepted;
    };
    // Reload() is called directly here. With allowReloadOnEmptyClipOnly the front magazine
    // decides: 5 rounds in it refuse the reload, 0 allow it, whatever the spare holds.
    const Case cases[] = {
        {"plain", {}, {20, 30}, true},
        {"noMagazine", {"ObjectTemplate.magSize 0"}, {0, 0}, false},
        {"charge", {"ObjectTemplate.magType 1"}, {5, 30}, false},
        {"emptyOnlyHasRounds", {"ObjectTemplate.allowReloadOnEmptyClipOnly 1"}, {5, 30}, false},
        {"emptyOnlyEmpty", {"ObjectTemplate.allowReloadOnEmptyClipOnly 1"}, {0, 30}, true},
    };
    for (const Case& c : cases) {
        FireArms* f = rifle(c.name, c.lines);
        f->getMagazines() = c.start;
        EXPECT_EQ(f->Reload(), c.accepted) << c.name;
        // A refused reload must leave the timer alone as well as answer false, or the weapon would
        // be blocked for a reload that never happens.
        EXPECT_EQ(f->getTimeToReloadFinished() > 0.0f, c.accepted) << c.name;
    }

    // Message 9 asks only when a reload would change something.
    struct Asked {
        const char* name;
        std::vector<std::string> lines;
        std::vector<int> start;
        bool reloads;
    };
    // A single magazine reloads at 29 of 30 but not at 30. With a spare or with unlimited
    // magazines even a full one reloads, and with no rounds anywhere nothing starts. In the last
    // case the reload input is 8, so message 9 is not its reload.
    const Asked asked[] = {
        {"fullSingle", {"ObjectTemplate.numOfMag 1"}, {30}, false},
        {"partSingle", {"ObjectTemplate.numOfMag 1"}, {29}, true},
        {"fullOfTwo", {}, {30, 30}, true},
        {"unlimited", {"ObjectTemplate.numOfMag -1"}, {30}, true},
        {"allEmpty", {}, {0, 0}, false},
        {"otherInput", {"ObjectTemplate.inputReload 8"}, {10, 30}, false},
    };
    for (const Asked& a : asked) {
        FireArms* f = rifle(std::string("asked") + a.name, a.lines);
        f->getMagazines() = a.start;
        f->handleMessage(c_reload, nullptr);
        EXPECT_EQ(f->startedReloading(), a.reloads) << a.name;
    }

    // Cut short in its cycle, a reload only ends the cycle: the shot's round
    // leaves and no magazine changes.
    FireArms* f = rifle("cut");
    f->Fire(nullptr);
    // Clearing the timer without a step leaves the cycle open: the chamber is still empty and the
    // fired round still counts in the magazine. That is the state the reload then has to close,
    // giving 29 and not a dropped magazine.
    f->setFireTimer(0.0f);
    ASSERT_TRUE(f->Reload());
    step(f, 1, 1.0f);
    EXPECT_EQ(f->getMagazines(), (std::vector<int>{29, 30, 30}));
    EXPECT_TRUE(f->getBulletInChamber());
}

TEST_F(FireArmsTest, AnEmptyMagazineIsEjectedThenReloaded)
{
    FireArms* f = rifle("ejects", {"ObjectTemplate.ejectClipTime 0.5"});
    f->getMagazines() = {0, 30};
    // Without a local user or the networkable's request nothing is ejected.
    step(f);
    EXPECT_TRUE(f->getClipLoaded());

    // The request stays set until a step acts on it. That step starts the ejection, unloads the
    // clip and leaves no eject request behind.
    f->setReloadRequest(true);
    step(f);
    EXPECT_TRUE(f->startedEjecting());
    EXPECT_FALSE(f->getClipLoaded());
    EXPECT_FALSE(f->getEjectRequested());
    // Reload waits for the ejection; the eject timer stops at 0.
    f->handleMessage(c_reload, nullptr);
    EXPECT_FALSE(f->startedReloading());
    // Two steps of 0.3 pass the 0.5 seconds by 0.1, yet the timer must read exactly 0, not -0.1.
    step(f, 2, 0.3f);
    EXPECT_EQ(f->getTimeToEjectClipFinished(), 0.0f);
    f->handleMessage(c_reload, nullptr);
    EXPECT_TRUE(f->startedReloading());
    step(f, 1, 1.0f);
    // The empty magazine is gone for good and the spare has moved to the front.
    EXPECT_EQ(f->getMagazines(), (std::vector<int>{30}));
    EXPECT_TRUE(f->getClipLoaded());

    // A weapon whose template never ejects keeps its empty magazine loaded.
    FireArms* g = rifle("neverEjects");
    g->getMagazines() = {0, 30};
    g->setReloadRequest(true);
    step(g);
    EXPECT_TRUE(g->getClipLoaded());
}

TEST_F(FireArmsTest, HeatLocksTheWeaponAndCoolsOnlyWhileIdle)
{
    FireArms* f = rifle("hot", {"ObjectTemplate.heatAddWhenFire 0.5", "ObjectTemplate.coolDownPerSec 3",
                                "ObjectTemplate.timeDelayOnOverHeat 1"});
    EXPECT_TRUE(f->getHasHeat());
    const float cycle = f->getTimeBetweenShots();
    // Each shot adds 0.5; the step that ends its cycle cools by 0.1.
    const float expected[] = {0.4f, 0.8f, 1.2f};
    for (float heat : expected) {
        f->handleMessage(c_fire, nullptr);
        step(f, 1, cycle);
        EXPECT_NEAR(f->getHeat(), heat, 1e-5f);
    }
    EXPECT_EQ(m_shots.shots, 3);
    // At 1 or more the trigger starts the lock instead of a shot.
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 3);
    // The lock starts with the refused trigger, not when the heat passes 1, so its full second is
    // still ahead here.
    EXPECT_FLOAT_EQ(f->getTimeToOverHeatFinished(), 1.0f);
    // While the lock runs the trigger is refused and the heat stays.
    step(f, 5, 0.1f);
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 3);
    EXPECT_NEAR(f->getHeat(), 1.2f, 1e-5f);
    // Half a second of the lock is left, so it ends midway through these ten steps and the later
    // ones cool the weapon from 1.2 to below 1.
    step(f, 10, 0.1f);
    EXPECT_LE(f->getTimeToOverHeatFinished(), 0.0f);
    // Cooled below 1, it fires again.
    EXPECT_LT(f->getHeat(), 1.0f);
    f->handleMessage(c_fire, nullptr);
    EXPECT_EQ(m_shots.shots, 4);

    // A shot here adds no more than the 0.1 that its cycle cools, so heat cannot build up from
    // shot to shot.
    FireArms* cold = rifle("cold", {"ObjectTemplate.heatAddWhenFire 0.1", "ObjectTemplate.coolDownPerSec 3"});
    EXPECT_FALSE(cold->getHasHeat());
}

TEST_F(FireArmsTest, AVehicleIsDestroyedInTheStepItsLastRoundsCycleEnds)
{
    FakeArmorHost host;
    auto* vehicle = new FakeVehicleObject(m_template);
    vehicle->init();
    // One magazine of 2 rounds, so the second cycle empties the weapon.
    FireArms* f = rifle("cannon", {"ObjectTemplate.destroyVehicleWhenNoAmmo 1", "ObjectTemplate.numOfMag 1",
                                   "ObjectTemplate.magSize 2"});
    vehicle->addChild(f);
    for (int shot = 0; shot < 2; ++shot) {
        f->Fire(nullptr);
        // Checked after each Fire and before its step: even the last shot does no damage to the
        // vehicle until its cycle ends.
        EXPECT_TRUE(host.given.empty()) << shot;
        step(f, 1, f->getTimeBetweenShots());
    }
    ASSERT_EQ(host.given.size(), 1u);
    // Pointers are compared, so the cast to IBase goes through IObject: another path through the
    // bases could give a different address for the same object.
    EXPECT_EQ(host.given[0].object, static_cast<IBase*>(static_cast<sw::IObject*>(vehicle)));
    EXPECT_EQ(host.given[0].amount, 1.0e10f);
    // The cannon is on the fixture's list of objects to destroy, so it is taken off before the
    // vehicle is destroyed.
    vehicle->removeChild(f);
    vehicle->immediateDestroy();
}

} // namespace
} // namespace vhtest::firearms
