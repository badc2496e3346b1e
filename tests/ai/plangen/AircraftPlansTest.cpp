// The aircraft's waypoint plan over its altitude lists and its break-away
// when it takes cover.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "ai/bot/WaypointLists.h"
#include "ai/plangen/BBPGotoWaypoint3d.h"
#include "ai/plangen/BBPTakeCover.h"
#include "base/Random.h"

#include "AircraftPlanFixture.h"
#include "PlanText.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

// Builds the aircraft's waypoint flight and its break-away through the bot and compares the
// resulting plans with expected text. Both suites rely on two calls: decide gives the plan to the
// bot, while ask only returns the generator's answer, so a new plan from ask is the test's to
// delete. The waypoint plan follows the installed list, its kind and its m_targetChanged flag. The
// break-away follows the turn radius, the heading and one draw from the global random generator,
// which is why those tests seed it first.
class AircraftWaypointTest : public AircraftPlanFixture {
protected:
    // Four radii of 6 give the break radius of 24 at the end of the expected plan texts.
    AircraftWaypointTest() { own.physical.radius = 6.0f; }
    // An altitude patrol over the points, 30 above the ground near them.
    WPAltitudePoints& patrol(std::list<Pos3> points)
    {
        auto* list = new WPAltitudePatrol(20.0f, 10.0f, 30.0f, 0, points);
        bot->setWaypoints(list);
        return *list;
    }

    BBPGotoWaypoint3d flight3d{5};
};

TEST_F(AircraftWaypointTest, AnAltitudeListGivesOneFlightToItsGoal)
{
    const struct {
        const char* what;
        unsigned kind;
    } lists[] = {{"altitude patrol", WaypointList::WPKAltitudePatrol},
                 {"altitude move-to", WaypointList::WPKAltitudeMoveTo}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.what);
        const std::list<Pos3> points{Pos3(1500, 80, 500), Pos3(500, 80, 500)};
        if (l.kind == WaypointList::WPKAltitudePatrol)
            bot->setWaypoints(new WPAltitudePatrol(20.0f, 10.0f, 30.0f, 0, points));
        else
            bot->setWaypoints(new WPAltitudeMoveTo(20.0f, 10.0f, 30.0f, 0, points));
        flight3d.init(bot.get());
        BotScript* plan = decide(flight3d);
        ASSERT_NE(plan, nullptr);
        // Only the first of the two points is in the plan; 40 is the fixture's top speed and 30
        // the third number handed to the list.
        EXPECT_EQ(planText(plan), "Fly to (1500 80 500) at 40/40 above 30 until Position (1500 80 500) 24\n");
        auto* move = dynamic_cast<BAPAMoveTo3d*>(plan);
        EXPECT_EQ(move->m_controls, c_flightControls);
        EXPECT_EQ(move->m_planId, 5);
        // The break radius of four physical radii counts in three dimensions.
        place(Pos3(1500, 110, 500), Vec3(1, 0, 0));
        // 110 - 80 = 30 lies outside the radius of 24 although x and z match exactly; a distance
        // taken in the ground plane alone would be 0 and end the flight here.
        EXPECT_FALSE(move->m_breakCondition->evaluate(bot.get())) << "30 straight above";
        place(Pos3(1500, 100, 500), Vec3(1, 0, 0));
        EXPECT_TRUE(move->m_breakCondition->evaluate(bot.get())) << "20 above";
        flight3d.unInit(bot.get());
        EXPECT_EQ(decide(flight3d), nullptr);
    }
}

TEST_F(AircraftWaypointTest, EveryOtherListGivesNoPlanAndDropsTheOld)
{
    patrol({Pos3(1500, 80, 500)});
    flight3d.init(bot.get());
    for (unsigned kind : {WaypointList::WPKMoveTo, WaypointList::WPKPatrol, WaypointList::WPKBeachLanding,
                          WaypointList::WPKEmpty}) {
        SCOPED_TRACE(kind);
        // The previous round left a list of another kind behind, so the altitude list goes back in
        // first; otherwise there would be no plan to drop.
        patrol({Pos3(1500, 80, 500)});
        ASSERT_NE(decide(flight3d), nullptr);
        waypoints = new FakeWaypoints(Pos3(100, 0, 100));
        waypoints->kind = kind;
        bot->setWaypoints(waypoints);
        EXPECT_EQ(ask(flight3d), nullptr);
        EXPECT_EQ(bot->getPlan(), nullptr);
    }
}

// Compares plan pointers across decisions: a raised m_targetChanged must give a new plan, a
// lowered one the same plan again.
TEST_F(AircraftWaypointTest, AnyGoalChangeRebuildsAndNothingElseDoes)
{
    WPAltitudePoints& list = patrol({Pos3(1500, 80, 500), Pos3(1500.01f, 80, 500)});
    flight3d.init(bot.get());
    BotScript* built = decide(flight3d);
    ASSERT_NE(built, nullptr);
    // A new list reports its goal as changed, and only a plan in hand
    // acknowledges that: the first plan is built once more.
    EXPECT_TRUE(list.m_targetChanged);
    BotScript* first = decide(flight3d);
    EXPECT_NE(first, built);
    EXPECT_FALSE(list.m_targetChanged);
    EXPECT_EQ(ask(flight3d), first);
    // A change of a centimetre rebuilds, an error flag notwithstanding.
    list.m_points.pop_front();
    list.m_targetChanged = true;
    list.setWayPointError(true);
    BotScript* second = decide(flight3d);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(planText(second), "Fly to (1500.01 80 500) at 40/40 above 30 until Position (1500.01 80 500) 24\n");
    list.m_points.clear();
    list.m_targetChanged = true;
    EXPECT_EQ(decide(flight3d), nullptr) << "no goal";
}

// Both generators are of the same class and differ only in their ids, 9 and 5, so the id alone
// makes the installed plan foreign. Asking builds a second plan beside it and leaves the bot's own
// untouched.
TEST_F(AircraftWaypointTest, AnotherGeneratorsPlanStaysUntilTheNewOneIsInstalled)
{
    patrol({Pos3(1500, 80, 500)});
    BBPGotoWaypoint3d other{9};
    other.init(bot.get());
    BotScript* theirs = decide(other);
    ASSERT_NE(theirs, nullptr);
    bot->getWaypoints()->m_targetChanged = false; // a change would drop it first
    flight3d.init(bot.get());
    BotScript* mine = ask(flight3d);
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(bot->getPlan(), theirs);
    delete mine;
}

class BreakAwayTest : public AircraftPlanFixture {
protected:
    BreakAwayTest()
    {
        // Two radii of 50 make a side step of 100, so from z = 500 the targets lie at 400 and 600;
        // the fixture's radius of 100 would put them at 300 and 700.
        wings->m_turnRadius = 50.0f;
        evade.init(bot.get());
    }
    BBPTakeCoverAircraft evade{3};
};

TEST_F(BreakAwayTest, ItRollsAndFliesTwoTurnRadiiToTheSideItDraws)
{
    // 440194429 draws exactly 0.5, which keeps the side.
    const std::int32_t seeds[] = {4711, 1234567, 99, 440194429};
    bool sides[2] = {false, false};
    for (std::int32_t seed : seeds) {
        SCOPED_TRACE(seed);
        // A private generator with the same seed foretells the draw without using up a number of
        // the global one.
        kelv::sarn::Random probe(seed);
        // The comparison is strict, so a draw of exactly 0.5 does not flip.
        const bool flip = probe.getUniform() > 0.5f;
        sides[flip] = true;
        kelv::sarn::Rand.setSeed(seed);
        // A plan still in hand would be kept and draw nothing, so the generator is shut down and
        // the bot decides once without it before the new tree is built. The seed check below also
        // shows that these extra steps draw no number.
        evade.unInit(bot.get());
        decide(evade);
        evade.init(bot.get());
        BotScript* plan = decide(evade);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(kelv::sarn::Rand.getSeed(), probe.getSeed()) << "one draw a tree";
        // Facing +x the side vector is (0, -1): -z, or +z flipped.
        const std::string target = flip ? "(1000 300 600)" : "(1000 300 400)";
        EXPECT_EQ(planText(plan), "Serial\n"
                                  "  Reset look buttons\n"
                                  "  Roll " + std::string(flip ? "1" : "0") +
                                      " to 4.71239 at 40 above 100 until False\n"
                                      "  Fly to " + target + " at 40/40 above 100 until Position " + target + " 10\n");
        // Each statement carries the generator's id, but only the roll and the flight are checked
        // for the control mask.
        for (BAPStatement* s : statementsOf(plan)) {
            EXPECT_EQ(s->m_planId, 3);
            if (s->getId() == BAPSTRoll3d || s->getId() == BAPSTMoveTo) {
                EXPECT_EQ(s->m_controls, c_flightControls);
            }
        }
    }
    // Guards the choice of seeds: if they all fell on one side, the other target would go
    // untested.
    EXPECT_TRUE(sides[0] && sides[1]) << "both sides drawn";
}

TEST_F(BreakAwayTest, ItKeepsItsManoeuvreAndAClimbShortensTheSideStep)
{
    kelv::sarn::Rand.setSeed(440194429);
    // The side vector comes from the ground part of the heading and is not brought back to length
    // 1: (0.6, 0) gives (0, -0.6), and 100 times that moves z from 500 to 440 instead of 400. The
    // altitude of the target stays at 300.
    place(Pos3(1000, 300, 500), Vec3(0.6f, 0.8f, 0.0f));
    BotScript* plan = decide(evade);
    ASSERT_NE(plan, nullptr);
    const std::int32_t after = kelv::sarn::Rand.getSeed();
    EXPECT_EQ(ask(evade), plan);
    EXPECT_EQ(kelv::sarn::Rand.getSeed(), after) << "a kept plan draws nothing";
    const std::string text = planText(plan);
    EXPECT_NE(text.find("Fly to (1000 300 440)"), std::string::npos) << text;
}

TEST_F(BreakAwayTest, NoPlanWithoutTheAircraftsAIObject)
{
    own.information.aiObject = nullptr;
    EXPECT_EQ(decide(evade), nullptr);
}

// Checks that the names lead to the right classes: the plain cover name makes the vehicle's
// generator, the one ending in 3d the aircraft's.
TEST_F(BreakAwayTest, TheTableMakesBothCoverPlansByName)
{
    auto aircraft = made("BBPTakeCover3d", 4);
    EXPECT_NE(dynamic_cast<BBPTakeCoverAircraft*>(aircraft.get()), nullptr);
    auto onGround = made("BBPTakeCover", 4);
    EXPECT_NE(dynamic_cast<BBPTakeCoverVehicle*>(onGround.get()), nullptr);
    auto waypoints3d = made("BBPGotoWaypoint3d", 4);
    EXPECT_NE(dynamic_cast<BBPGotoWaypoint3d*>(waypoints3d.get()), nullptr);
}

} // namespace
} // namespace vhtest::ai
