// The soldier's waypoint plan through the bot core: stand, then walk a
// searched path to the list's goal; rebuilt only when the goal moves past
// four times the top speed, and never for a list kind a soldier cannot walk.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/plan/BAPConditions.h"
#include "ai/plangen/BBPGotoWaypointsInfantery.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// Drives a soldier's walk generator against a waypoint list that each test edits by hand, then
// takes the returned plan tree apart with casts. decide() leaves the plan with the bot, while
// ask() only hands back the generator's answer, so a plan rebuilt through ask() belongs to the
// test. The walker is initiated once in the constructor. A held plan is looked at again only after
// moveGoal() has raised the list's change flag, so tests that want a fresh first build call
// invalidatePlan() before they ask.
class SoldierWaypointPlanTest : public PlanGeneratorFixture {
protected:
    SoldierWaypointPlanTest() { walker.init(bot.get()); }

    // The goal moves and the list says so.
    BotScript* moveGoal(Pos3 to)
    {
        waypoints->goal = to;
        waypoints->m_targetChanged = true;
        return ask(walker);
    }
    // Follows wrapper, serial, last child and break condition down to the stored squared radius
    // and returns its root. A missing link, a null plan included, gives -1, which matches no
    // expected radius and so fails the comparison instead of crashing.
    static float breakRadius(BotScript* plan)
    {
        auto* root = dynamic_cast<BAPIWMoveTo*>(plan);
        auto* serial = root ? dynamic_cast<BAPCombinerSerial*>(root->m_statement) : nullptr;
        auto* move = serial ? dynamic_cast<BAPAMoveTo*>(serial->m_children.back()) : nullptr;
        auto* at = move ? dynamic_cast<BAPConPosition*>(move->getBreakCondition()) : nullptr;
        return at ? std::sqrt(at->m_radiusSq) : -1.0f;
    }

    BBPGotoWaypointSoldier walker{5};
};

TEST_F(SoldierWaypointPlanTest, StandsThenWalksTheSearchedPathToTheGoal)
{
    waypoints->goal = Pos3(30, 2, 40);
    waypoints->radius = 6.0f;
    auto* root = dynamic_cast<BAPIWMoveTo*>(decide(walker));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_position, Pos3(30, 2, 40));
    auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
    ASSERT_NE(serial, nullptr);
    ASSERT_EQ(serial->m_children.size(), 2u);
    auto* pose = dynamic_cast<BAPASoldierPose*>(serial->m_children.front());
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->getNormalPose(), SPStanding);
    auto* move = dynamic_cast<BAPAMoveToFinding*>(serial->m_children.back());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->getCoordinate(), Pos3(30, 2, 40));
    EXPECT_EQ(move->getMaxSpeed(), 3.0f);
    EXPECT_EQ(move->getMaxArriveSpeed(), 3.0f);
    EXPECT_EQ(move->m_goalRadius, 6.0f);
    EXPECT_EQ(move->getBreakCondition()->getConditionType(), BAPCTFalse) << "a move-to list ends with the walk";
    EXPECT_EQ(move->m_controls, (1u << kelv::sarn::io::PIThrottle) | (1u << kelv::sarn::io::PIYaw));

    // A control template that names no throttle channel gives no bit for it.
    control->m_driveThrottleControl = 55;
    // Without this the held plan would come back unchanged, as the list reports no new goal, and
    // the new throttle channel would not be read.
    bot->invalidatePlan();
    move = dynamic_cast<BAPAMoveToFinding*>(
        dynamic_cast<BAPCombinerSerial*>(dynamic_cast<BAPIWMoveTo*>(decide(walker))->m_statement)
            ->m_children.back());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->m_controls, 1u << kelv::sarn::io::PIYaw);
}

TEST_F(SoldierWaypointPlanTest, TheGoalMustMoveMoreThanFourTimesTheTopSpeedForARebuild)
{
    // The limit itself still counts as near: 12 is not more than 4 x 3, while 12.1 is. The last
    // case moves along negative z, so the distance has to be free of sign and axis.
    const struct {
        Pos3 goal;
        bool rebuilt;
    } cases[] = {
        {Pos3(12, 5, 0), false},  // 12 = 4 x 3 across, the height left out
        {Pos3(12.1f, 0, 0), true},
        {Pos3(0, 0, -12.1f), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goal.x + c.goal.z);
        bot->invalidatePlan();
        waypoints->goal = Pos3(0, 0, 0);
        BotScript* first = decide(walker);
        ASSERT_NE(first, nullptr);
        BotScript* next = moveGoal(c.goal);
        EXPECT_FALSE(waypoints->m_targetChanged) << "the change is acknowledged either way";
        EXPECT_EQ(next != first, c.rebuilt);
        if (c.rebuilt) {
            EXPECT_EQ(dynamic_cast<BAPIWMoveTo*>(next)->m_position, c.goal);
            EXPECT_EQ(bot->getPlan(), nullptr) << "the old plan is gone";
            // Only a rebuilt plan is the test's to delete. When nothing was rebuilt, next is the
            // plan the bot still holds.
            delete next;
        }
    }
}

TEST_F(SoldierWaypointPlanTest, APatrolBreaksWithinFiftyMetresOnAFirstBuildAndBeyondOnARebuild)
{
    waypoints->kind = WaypointList::WPKPatrol;
    const struct {
        // A first build takes the smaller of the list's radius and 50, a rebuild the larger: 80
        // gives 50 and then 80, 20 gives 20 and then 50.
        float radius, first, rebuilt;
    } cases[] = {{80.0f, 50.0f, 80.0f}, {20.0f, 20.0f, 50.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        waypoints->radius = c.radius;
        waypoints->goal = Pos3(0, 0, 0);
        bot->invalidatePlan();
        EXPECT_FLOAT_EQ(breakRadius(decide(walker)), c.first);
        // 100 metres is far past the limit of 12, so this ask is sure to rebuild.
        BotScript* next = moveGoal(Pos3(100, 0, 0));
        EXPECT_FLOAT_EQ(breakRadius(next), c.rebuilt);
        delete next;
    }
}

TEST_F(SoldierWaypointPlanTest, WithoutAChangeOrWithAnErrorThePlanIsKept)
{
    BotScript* first = decide(walker);
    waypoints->m_targetChanged = false;
    // 200 metres would force a rebuild if the flag were up, so only the lowered flag can be what
    // keeps the plan.
    waypoints->goal = Pos3(200, 0, 0);
    EXPECT_EQ(ask(walker), first) << "no change reported, whatever the goal";

    waypoints->setWayPointError(true);
    EXPECT_EQ(moveGoal(Pos3(300, 0, 0)), first);
    EXPECT_TRUE(waypoints->m_targetChanged) << "left pending";

    bot->invalidatePlan();
    EXPECT_EQ(ask(walker), nullptr) << "a list in error gets no new plan";
}

TEST_F(SoldierWaypointPlanTest, KindsASoldierCannotWalkAndAnEmptiedListGiveNoPlan)
{
    for (unsigned kind : {WaypointList::WPKEmpty, WaypointList::WPKBeachLanding, WaypointList::WPKAltitudeMoveTo}) {
        SCOPED_TRACE(kind);
        // Each round starts from a kind that can be walked, so there is a held plan for the bad
        // kind to remove.
        waypoints->kind = WaypointList::WPKMoveTo;
        bot->invalidatePlan();
        ASSERT_NE(decide(walker), nullptr);
        waypoints->kind = kind;
        EXPECT_EQ(moveGoal(Pos3(1, 0, 0)), nullptr);
        EXPECT_EQ(bot->getPlan(), nullptr) << "the held plan is deleted";
        // Asked once more with no plan held, because a first build must refuse the kind just as a
        // rebuild does.
        bot->invalidatePlan();
        EXPECT_EQ(ask(walker), nullptr);
    }
    // The kind is good again, which leaves the missing goal as the one reason for no plan.
    waypoints->kind = WaypointList::WPKMoveTo;
    waypoints->hasGoal = false;
    EXPECT_EQ(ask(walker), nullptr);

    // Un-initiated, a soldier loses the plan it holds.
    waypoints->hasGoal = true;
    bot->invalidatePlan();
    ASSERT_NE(decide(walker), nullptr);
    walker.unInit(bot.get());
    EXPECT_EQ(ask(walker), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr);
}

} // namespace
} // namespace vhtest::ai
