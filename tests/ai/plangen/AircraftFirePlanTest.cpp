// The aircraft's fire plan: the attack it classes from the target and the
// weapon, the manoeuvre tree of each class with its firing statements, the
// bombing run that would leave the map, and the plan run step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ai/plangen/BBPFire3d.h"
#include "ai/plan/BAPWrappers.h"
#include "support/DebugRecorder.h"

#include "AircraftPlanFixture.h"
#include "PlanText.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// Adds a generator with id 7 and helpers that arm the vehicle and place a target. Changes to own,
// the weapons and the generator last for the whole test, so tests that go through several cases
// must undo them.
class AircraftFireTest : public AircraftPlanFixture {
protected:
    // A gun of range 300 firing on PIFire, active in slot 0.
    FakeAIWeapon& gun(bool burst = false, bool indirect = false)
    {
        FakeAIWeapon& w = weapon(5, -1, 300.0f);
        // templates.back() is the template of the weapon just added, so these lines must come
        // before another weapon is made.
        templates.back()->m_weaponFire = io::PIFire;
        templates.back()->m_burst = burst;
        templates.back()->m_indirect = indirect;
        // Slot 0 is this gun only if no weapon was added before it, which is why repeated use goes
        // through onlyGun.
        own.armament.active = 0;
        own.armament.weapon = &w;
        return w;
    }
    // A target 200 ahead whose box has the given extents.
    TestRecord& target(Vec3 size, bool ground, Pos3 at = Pos3(1200, 300, 500))
    {
        TestRecord& t = enemy(at);
        t.physical.box.m_max = size;
        // Adds the ground bit to the types the enemy already has instead of replacing them.
        if (ground)
            t.information.types |= bit(ITGround);
        return t;
    }
    // The same, in place of every weapon before.
    FakeAIWeapon& onlyGun(bool burst = false, bool indirect = false)
    {
        dropGuns();
        return gun(burst, indirect);
    }
    BotScript* planAt(TestRecord& t, bool flag = false)
    {
        // Each call inits the generator again before asking it, so the target and the flag are the
        // ones given here and not those of an earlier call.
        fire.init(bot.get(), t.handle(), -1, flag, false);
        return decide(fire);
    }

    BBPFire3d fire{7};
};

TEST_F(AircraftFireTest, TheAttackAndItsToleranceFollowTheTargetAndTheWeapon)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A box with no size and one with a NaN side both end at 0.5, so the tolerance is never zero
    // or NaN. The same 6x3x3 ground box gets 5 from a direct weapon and 10 from an indirect one.
    const struct {
        const char* what;
        Vec3 size;
        bool ground, indirect, mobile;
        int type;
        float tolerance;
    } cases[] = {
        {"air 1x2x3", Vec3(1, 2, 3), false, false, true, 0, 2.4f},
        {"air, a point", Vec3(0, 0, 0), false, false, true, 0, 0.5f},
        {"air, no number", Vec3(nan, 1, 1), false, false, true, 0, 0.5f},
        {"ground 30x3x3 direct", Vec3(30, 3, 3), true, false, true, 1, 12.0f},
        {"ground 6x3x3 direct", Vec3(6, 3, 3), true, false, true, 1, 5.0f},
        {"ground 6x3x3 indirect", Vec3(6, 3, 3), true, true, true, 2, 10.0f},
        {"ground 15x15x15, exactly the floor", Vec3(15, 15, 15), true, false, true, 1, 15.0f},
        // A weapon that cannot move aims as at an air target, whatever it is.
        {"fixed at a ground target", Vec3(1, 2, 3), true, true, false, 3, 2.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh single gun per row keeps the weapon index at 0 and stops the previous row's
        // indirect flag from leaking in.
        onlyGun(false, c.indirect);
        // Set both ways because own lives through all the rows; otherwise a row would inherit the
        // plug-in state of the one before.
        if (c.mobile)
            own.withMobile();
        else
            own.information.plugIns.erase(IPKMobile);
        TestRecord& t = target(c.size, c.ground);
        fire.init(bot.get(), t.handle(), -1, false, false);
        BBPFire3d::FireData data;
        ASSERT_TRUE(fire.fillFireData(bot.get(), data));
        EXPECT_EQ(data.weaponIndex, 0);
        EXPECT_EQ(data.attackType, c.type);
        EXPECT_FLOAT_EQ(data.hitTolerance, c.tolerance);
    }
}

TEST_F(AircraftFireTest, TheApproachCountsTheTargetsRadiusOnlyWhenItMoves)
{
    gun();
    own.physical.radius = 3.0f;
    TestRecord& t = target(Vec3(1, 1, 1), false);
    t.physical.radius = 2.0f;
    fire.init(bot.get(), t.handle(), -1, false, false);
    BBPFire3d::FireData data;
    ASSERT_TRUE(fire.fillFireData(bot.get(), data));
    // The target has no mobile plug-in yet, so only the vehicle's radius counts: 2 * 3 = 6. With
    // the plug-in it becomes 2 * (3 + 2) = 10.
    EXPECT_FLOAT_EQ(data.approachDistance, 6.0f);
    t.withMobile();
    ASSERT_TRUE(fire.fillFireData(bot.get(), data));
    EXPECT_FLOAT_EQ(data.approachDistance, 10.0f);
}

TEST_F(AircraftFireTest, NoPlanWithoutAUsableWeaponOrWhatThePlanReads)
{
    TestRecord& t = target(Vec3(1, 1, 1), false);
    {
        SCOPED_TRACE("no weapon with ammunition");
        gun().ammo = 0;
        EXPECT_EQ(planAt(t), nullptr);
    }
    // Swaps the empty gun for a loaded one. From here each block takes away one thing and puts it
    // back, so a null plan has a single cause.
    onlyGun();
    {
        SCOPED_TRACE("no strength against the target");
        t.physical.strengthType = 6;
        EXPECT_EQ(planAt(t), nullptr);
        // Put back at once, or the blocks below would get their null from the strength and prove
        // nothing.
        t.physical.strengthType = 0;
    }
    {
        SCOPED_TRACE("the target is gone");
        fire.init(bot.get(), t.handle() + 1000, -1, false, false);
        EXPECT_EQ(decide(fire), nullptr);
    }
    {
        SCOPED_TRACE("the vehicle lacks its control plug-in");
        own.information.plugIns.erase(IPKControlInfo);
        EXPECT_EQ(planAt(t), nullptr);
        own.information.plugIns[IPKControlInfo] = &controlInfo;
    }
    // The counterpart of the null results above: with everything restored the same target does get
    // a plan. It also gives the bot a plan for the next check to drop.
    ASSERT_NE(planAt(t), nullptr) << "with everything in place";
    fire.unInit(bot.get());
    EXPECT_EQ(decide(fire), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "not initiated: the plan is dropped";
}

TEST_F(AircraftFireTest, APlanIsKeptForTheSameTargetAndFirstFlag)
{
    gun();
    TestRecord& t = target(Vec3(1, 2, 3), false);
    TestRecord& other = target(Vec3(1, 2, 3), false, Pos3(1100, 300, 500));
    BotScript* first = planAt(t);
    ASSERT_NE(first, nullptr);
    // The root records what the plan was built from, namely the generator id, target, weapon and
    // flag. The checks below change the flag, the target and the id in turn, and each change must
    // give a new plan.
    auto* root = dynamic_cast<BAPIWFire*>(first);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_planId, 7);
    EXPECT_EQ(root->m_target, t.handle());
    EXPECT_EQ(root->m_valueA, 0) << "the weapon";
    EXPECT_EQ(root->m_valueB, -1);
    EXPECT_EQ(ask(fire), first);
    // The first flag is the generator's: any bot's init changes it.
    fire.init(bot.get(), t.handle(), -1, true, false);
    BotScript* flagged = decide(fire);
    EXPECT_NE(flagged, first);
    EXPECT_TRUE(dynamic_cast<BAPIWFire*>(flagged)->m_flagA);
    EXPECT_EQ(ask(fire), flagged);
    fire.init(bot.get(), other.handle(), -1, true, false);
    EXPECT_NE(decide(fire), flagged) << "another target";
    BotScript* held = bot->getPlan();
    // Same target and same flag as the held plan, so only the generator id, 8 against 7, can make
    // the difference.
    BBPFire3d byId{8};
    byId.init(bot.get(), other.handle(), -1, true, false);
    EXPECT_NE(decide(byId), held) << "another generator's plan";
}

TEST_F(AircraftFireTest, TheTreeOfEachAttack)
{
    // Each golden text is the whole tree, with indentation as depth. The point flown home to,
    // (1000 200 500), is the middle of a map 2000 by 1000. The fixed weapon has no While and no
    // flying, only the aim and the trigger.
    const struct {
        const char* what;
        int shape; // 0 air, 1 attack run, 2 bombing run, 3 fixed
        const char* golden;
    } cases[] = {
        {"chase, a single-shot gun", 0,
         "FireInfo\n"
         "  While And(Exists, Not(Health 0))\n"
         "    If each Zone 150\n"
         "      If once And(Distance 0.9..300, LineOfFire 0)\n"
         "        Serial\n"
         "          Reset look buttons\n"
         "          If once MagEmpty\n"
         "            Press 24 when True until False\n"
         "            -\n"
         "          Parallel\n"
         "            Aim above 75 150 until False\n"
         "            Press 8 when And(Distance 0..300, Precision 2.4 wait) until False\n"
         "        Fly at target within 2 at 40/20 above 50 until And(Distance 0.8..300, LineOfFire 0)\n"
         "      Fly to (1000 200 500) at 40/40 above 200 until Zone 200\n"},
        {"attack runs, a burst gun that reloads by itself and is switched on", 1,
         "FireInfo\n"
         "  Serial\n"
         "    While And(Exists, Not(Health 0))\n"
         "      If each Zone 150\n"
         "        If each And(InFront 10)\n"
         "          Parallel\n"
         "            Lock\n"
         "            Serial\n"
         "              Parallel\n"
         "                Reset look buttons\n"
         "                Press 23 when True until False\n"
         "              Parallel\n"
         "                Aim above 50 150 until False\n"
         "                Hold 8 while And(Distance 0..300, BombPrecision 12) until False\n"
         "          Parallel\n"
         "            Unlock\n"
         "            Serial\n"
         "              Fly ahead 450 at 40/40 above 200 until Not(FlatDistance 0..450)\n"
         "              Fly at target within 2 at 40/40 above 200 until InFront 0\n"
         "        Fly to (1000 200 500) at 40/40 above 200 until Zone 200\n"
         "    Unlock\n"},
        {"bombing runs at an occupied target, a weapon that heats", 2,
         "FireInfo\n"
         "  Serial\n"
         "    While And(Exists, Occupied, Not(Health 0), Heat 0.8)\n"
         "      If each Zone 150\n"
         "        If each And(InFront 10)\n"
         "          Parallel\n"
         "            Lock\n"
         "            Serial\n"
         "              Reset look buttons\n"
         "              If once MagEmpty\n"
         "                Press 24 when True until False\n"
         "                -\n"
         "              Parallel\n"
         "                Aim above 75 150 until False\n"
         "                Press 8 when And(BombPrecision 10 wait) until False\n"
         "          Parallel\n"
         "            Unlock\n"
         "            Serial\n"
         "              Fly ahead 450 at 40/40 above 100 until Not(FlatDistance 0..130)\n"
         "              Fly at target within 2 at 40/40 above 100 until InFront 0\n"
         "        Fly to (1000 200 500) at 40/40 above 200 until Zone 200\n"
         "    Unlock\n"},
        {"a weapon that cannot move", 3,
         "FireInfo\n"
         "  Serial\n"
         "    Reset look buttons\n"
         "    If once MagEmpty\n"
         "      Press 24 when True until False\n"
         "      -\n"
         "    Parallel\n"
         "      Aim above 75 150 until False\n"
         "      Press 8 when And(Distance 0..300, Precision 2.4 wait) until False\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAIWeapon& w = onlyGun(c.shape == 1, c.shape == 2);
        // The attack run row differs in two places: a weapon that reloads by itself gets no
        // MagEmpty branch, and the activate channel adds the Press 23 line before the aim.
        if (c.shape == 1) {
            w.autoReload = true;
            templates.back()->m_weaponActivate = io::PIAltFire;
        }
        // Only the heated weapon gets the Heat 0.8 condition in its While, next to the Occupied
        // that goes with the crewed target.
        w.heated = c.shape == 2;
        TestRecord* t = nullptr;
        if (c.shape == 2) {
            t = &crewed(Pos3(1200, 0, 500), 1.0f, unitObject(true));
            // The crewed record does not come from target(), so the ground bit and the box are set
            // by hand here.
            t->information.types |= bit(ITGround);
            t->physical.box.m_max = Vec3(6, 3, 3);
        } else {
            t = &target(c.shape == 1 ? Vec3(30, 3, 3) : Vec3(1, 2, 3), c.shape == 1);
        }
        // Taken away after the gun and the target are set up but before the plan is built, since
        // the plan is classed while it is being made.
        if (c.shape == 3)
            own.information.plugIns.erase(IPKMobile);
        BotScript* plan = planAt(*t);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(planText(plan), c.golden);
        const std::vector<BAPStatement*> all = statementsOf(plan);
        for (BAPStatement* s : all) {
            if (s->getId() == BAPSTMoveTo || s->getId() == BAPSTMoveToDirection || s->getId() == BAPSTMoveToObject) {
                EXPECT_EQ(s->m_controls, c_flightControls) << statementLine(s);
            }
            if (s->getId() == BAPSTAimAt) {
                // 48 is 16 + 32, so the aim claims channels 4 and 5.
                EXPECT_EQ(s->m_controls, 48u);
            }
            // Every statement but the turn lock must carry the generator's id, inner ones
            // included, not just the root.
            if (s->getId() != BAPSTICTurnLock) {
                EXPECT_EQ(s->m_planId, 7) << statementLine(s);
            }
        }
        // The MagEmpty branch goes with two variables and heat with one more: 2 for the plain
        // guns, 2 + 1 = 3 for the heated one, and 0 for the gun that reloads by itself.
        EXPECT_EQ(variables(), c.shape == 1 ? 0u : (c.shape == 2 ? 3u : 2u)) << "heat, then count and weapon";
        // Gives back the plug-in that the fixed row removed, so a row added after it starts with a
        // mobile vehicle.
        own.withMobile();
    }
}

TEST_F(AircraftFireTest, ABombingRunThatWouldLeaveTheMapTurnsAtItsBorder)
{
    wings->m_turnRadius = 100.0f; // a run-out of 130
    gun(false, true);
    TestRecord& t = target(Vec3(6, 3, 3), true, Pos3(1900, 0, 500));
    auto runOut = [&]() -> std::string {
        // A plan is kept for the same target and flag even if the vehicle has moved. Without
        // dropping it first, the second call would return the line built for the first place.
        fire.unInit(bot.get());
        decide(fire); // drops the plan built for the last place
        fire.init(bot.get(), t.handle(), -1, false, false);
        for (BAPStatement* s : statementsOf(decide(fire)))
            if (s->getId() == BAPSTMoveToDirection)
                return statementLine(s);
        // Returned when the tree has no run-out statement, so the comparison fails with readable
        // text.
        return "none";
    };
    // 1950 + 130 = 2080 lies past the edge at 2000, so the run-out is replaced by a point on the
    // border. Heading the other way it ends at 1950 - 130 = 1820, on the map, and stays as it is.
    place(Pos3(1950, 300, 500), Vec3(1, 0, 0));
    EXPECT_EQ(runOut(), "Fly towards (2000 100 500) along (1 0 0) at 40/40 above 100 until Not(FlatDistance 0..130)")
        << "50 from the edge x = 2000, heading for it";
    place(Pos3(1950, 300, 500), Vec3(-1, 0, 0));
    EXPECT_EQ(runOut(), "Fly ahead 450 at 40/40 above 100 until Not(FlatDistance 0..130)") << "heading away";
}

TEST_F(AircraftFireTest, TheBorderPointLiesOnTheCrossedBorderInsideTheMap)
{
    const float s = 0.70710677f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The slanted row is a right triangle: 50 to the border x = 0 and 120 along it make 50² + 120²
    // = 130², so the point lies one run-out away, at z = 620. A heading straight at a border gets
    // no sideways shift.
    const struct {
        const char* what;
        Pos3 at;
        Vec3 forward;
        Pos3 expected;
    } cases[] = {
        {"across x = X, straight", Pos3(1950, 300, 500), Vec3(1, 0, 0), Pos3(2000, 100, 500)},
        {"across x = 0, to the +z side", Pos3(50, 300, 500), Vec3(-s, 0, s), Pos3(0, 100, 500 + 120)},
        {"across z = 0", Pos3(1000, 300, 20), Vec3(0, 0, -1), Pos3(1000, 100, 0)},
        {"across both: the z border, clamped into the map", Pos3(1950, 300, 980), Vec3(s, 0, s),
         Pos3(2000, 100, 1000)},
        {"a vehicle off the map counts from the map's edge", Pos3(-40, 300, 500), Vec3(-1, 0, 0),
         Pos3(0, 100, 500)},
        {"a heading that is no number stays on the map", Pos3(nan, 300, 500), Vec3(nan, 0, nan),
         Pos3(2000, 100, 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The run-out is 130 and the map 2000 by 1000. The function is static, so the rows need no
        // weapon, target or plan.
        const Pos3 p = BBPFire3d::borderPoint(c.at, c.forward, 130.0f, 2000.0f, 1000.0f);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        // The height is a fixed 100 whatever the vehicle's own, here 300, so it is compared
        // exactly, unlike x and z.
        EXPECT_EQ(p.y, 100.0f);
        EXPECT_NEAR(p.z, c.expected.z, 0.01f);
    }
}

// The chase run by the shared interpreter: flying entries and the aim
// stand in and report what ran.
TEST_F(AircraftFireTest, AChaseFiresOnlyInsideItsWindowAndFliesHomeFromTheEdge)
{
    gun();
    TestRecord& t = target(Vec3(1, 2, 3), false, Pos3(1000.5f, 300, 500));
    bot->event_SpottedEnemyObject(t.handle(), Vec3(), 0, &t.information); // in sight: the line of fire holds
    BotScript* plan = planAt(t);
    ASSERT_NE(plan, nullptr);
    int flewAt = 0, aimed = 0, flewHome = 0;
    // Makes an entry that counts its calls and reports success at once, so the plan moves on
    // without real flying or aiming. It holds the counter by reference.
    const auto count = [](int& n) {
        return [&n](BAPStatement*, Bot*, bool& ok, bool& done) {
            ++n;
            ok = true;
            done = true;
            return true;
        };
    };
    int pressed = 0;
    // Replaces the handlers by statement id, while the While, If and distance conditions of the
    // plan stay real and decide which counter goes up.
    interpreter.entries[BAPSTMoveToObject] = count(flewAt);
    interpreter.entries[BAPSTAimAt] = count(aimed);
    interpreter.entries[BAPSTMoveTo] = count(flewHome);
    interpreter.entries[BAPSTTrigger] = count(pressed);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            // Fresh flags for every step, so a failure or an end reported by one step cannot carry
            // over into the next.
            bool ok = true, done = false;
            interpreter.execute(plan, bot.get(), ok, done);
        }
    };
    steps(4);
    EXPECT_GE(flewAt, 2) << "0.5 away is short of the window's 0.9: it keeps chasing";
    // The line of fire already holds, so only the distance of 0.5 keeps the aim from running.
    EXPECT_EQ(aimed, 0);
    // Moves the target in place without a new plan: the running tree must notice that 100 is
    // inside 0.9..300.
    t.information.position = Pos3(1100, 300, 500);
    steps(4);
    EXPECT_GE(aimed, 1) << "100 away, in range";

    // No flight home so far, so the count below comes from the change of place alone.
    EXPECT_EQ(flewHome, 0);
    place(Pos3(1000, 300, 900), Vec3(1, 0, 0));
    steps(4);
    EXPECT_GE(flewHome, 1) << "z = 900 is within 150 of the edge z = 1000";
    // The entries hold references to counters local to this test, so they must be cleared before
    // those go out of scope.
    for (auto& entry : interpreter.entries)
        entry = nullptr;
}

TEST_F(AircraftFireTest, AFireChannelThatIsNoChannelAimsWithoutATrigger)
{
    // Must exist before the plan is made, because the warning checked at the end is raised while
    // the tree is built.
    DebugRecorder debug;
    gun();
    // Overrides the PIFire that gun() has just set. The plan is still made, with the aim but
    // without the "Press 8" line of the usual fire channel.
    templates.back()->m_weaponFire = -1;
    BotScript* plan = planAt(target(Vec3(1, 2, 3), false));
    ASSERT_NE(plan, nullptr);
    const std::string text = planText(plan);
    EXPECT_NE(text.find("Aim above"), std::string::npos) << text;
    EXPECT_EQ(text.find("Press 8"), std::string::npos) << text;
    // The whole list is compared, so the bad channel must be reported exactly once.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning), std::vector<std::string>{"setInput out of range: -1. Max is: 55"});
}

TEST_F(AircraftFireTest, TheTableMakesTheAircraftFirePlanByItsName)
{
    // this-> is needed because the new variable hides the fixture's function of the same name
    // within its own initializer.
    auto made = this->made("BBPFire3d", 6);
    // The cast checks that the name led to this very class. made keeps the ownership; byName only
    // looks at it.
    auto* byName = dynamic_cast<BBPFire3d*>(made.get());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getImplementationType(), 4);
    EXPECT_EQ(byName->getGeneratorId(), 6);
    EXPECT_EQ(byName->createPlan(bot.get()), nullptr) << "not initiated";
}

} // namespace
} // namespace vhtest::ai
