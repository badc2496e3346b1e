// Where the ground move-to actions steer a bot: straight at a point, along
// the bot's path to a point, and along a path to a goal near an object.
#include <gtest/gtest.h>

#include <vector>

#include "ai/plan/BAPMoveTo.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

// Every point is valid where x >= 0; lines are free unless blocked; the
// strategic positions near a cell are the test's.
class Paths : public vhtest::FakeAIPathfinding {
public:
    using AIPathfinding::trace;
    using AIPathfinding::traceValidPoint;
    bool trace(int, const Pos2&, const Pos2& to, Pos2* reached) override
    {
        if (reached)
            *reached = Pos2(std::trunc(to.x), std::trunc(to.y));
        return linesFree;
    }
    bool traceValidPoint(int, const Pos2& from, const Pos2& to, Pos2& found) override
    {
        // The first point with x >= 0 along the line, at whole coordinates.
        for (int i = 0; i <= 100; ++i) {
            const float f = static_cast<float>(i) / 100.0f;
            const Pos2 p(from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
            if (p.x >= 0.0f) {
                found = Pos2(std::ceil(p.x), std::trunc(p.y));
                return true;
            }
        }
        return false;
    }
    bool getStrategicPositionsWithInRadius(int, const MapPos&, float, std::vector<MapPos>& out) override
    {
        out = strategic;
        return true;
    }
    bool linesFree = true;
    std::vector<MapPos> strategic;
};

struct PlanMoveTo : ::testing::Test {
    PlanMoveTo()
    {
        own.face(Vec3(0, 0, 1));
        bot.equipment = own.handle;
    }
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    Paths paths;
    vhtest::PlacedInformation own{Pos3(10, 0, 10)};
    vhtest::FakePlanBot bot;
};

} // namespace

TEST_F(PlanMoveTo, AStraightMoveSteersAtItsGoalFromTheStartAndFailsWithoutAnExecutor)
{
    BAPAMoveToDirect move(&bot, Pos3(20, 3, 30), 5.0f, 1.0f, new BAPConFalse, 7, 0, true);
    bool valid = false;
    EXPECT_EQ(move.getSecondPoint(valid), Pos2(20, 30));
    EXPECT_TRUE(valid);
    EXPECT_FLOAT_EQ(move.getMaxPointRemovalDistance(), 0.1f);
    EXPECT_TRUE(move.getIsEmergencyMove());
    EXPECT_FALSE(move.usesPathfinding());
    EXPECT_EQ(move.getControls(), 7u);
    const vhtest::StepFlags f = vhtest::runStep(move, &bot);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
    // The pose rule it carries: standing, lying under fire, crouching in danger.
    EXPECT_EQ(move.getNormalPose(), SPStanding);
    EXPECT_EQ(move.getIncommingFirePose(), SPLying);
    EXPECT_EQ(move.getDangerPose(), SPCrouching);
    EXPECT_GT(move.getFireObjectsThreshold(), 1.0f);
}

TEST_F(PlanMoveTo, APathMoveStartsTheSearchAndSteersToTheExactGoalInTheLastCell)
{
    bot.nextPathPos = MapPos(12, 0, 14);
    BAPAMoveToFinding move(&bot, Pos3(20.6f, 0, 30.3f), 5.0f, 1.0f, nullptr, 0, 0, false, 0.0f);
    ASSERT_EQ(bot.pathGoals.size(), 1u);
    EXPECT_EQ(bot.pathCaches[0], 1);
    bool valid = false;
    EXPECT_EQ(move.getSecondPoint(valid), Pos2(12, 14));
    EXPECT_TRUE(valid);

    bot.nextPathPos = MapPos(20, 0, 30);
    bot.pathEnded = true;
    bot.desiredGoal = Pos2(20.6f, 30.3f);
    move.update(&bot, 0);
    EXPECT_EQ(move.getSecondPoint(valid), Pos2(20.6f, 30.3f));
    EXPECT_EQ(bot.pathUpdates, 1);

    // A goal radius other than 0 keeps the cell's point; the search gets the sign.
    BAPAMoveToFinding loose(&bot, Pos3(20.6f, 0, 30.3f), 5.0f, 1.0f, nullptr, 0, 0, true, -2.0f);
    EXPECT_FLOAT_EQ(loose.m_goalRadius, 2.0f);
    EXPECT_FLOAT_EQ(bot.pathRadii.back(), -2.0f);
    EXPECT_EQ(bot.pathCaches.back(), 0);
    loose.update(&bot, 0);
    EXPECT_EQ(loose.getSecondPoint(valid), Pos2(20, 30));

    bot.pathStarts = false;
    BAPAMoveToFinding nowhere(&bot, Pos3(1, 0, 1), 5.0f, 1.0f, nullptr, 0, 0, true, 0.0f);
    nowhere.getSecondPoint(valid);
    EXPECT_FALSE(valid);
}

TEST_F(PlanMoveTo, AnObjectMoveApproachesTheTargetOrTheFirstValidPointTowardsTheBotWithinTheRadius)
{
    vhtest::PlacedInformation target(Pos3(40, 2, 10));
    BAPAMoveToObjectFinding move(&bot, target.handle, 8.0f, 5.0f, 1.0f, nullptr, 0, 0, true, nullptr, 3.0f);
    ASSERT_EQ(bot.pathGoals.size(), 1u);
    EXPECT_EQ(bot.pathGoals[0], Pos3(40, 2, 10)); // valid: the target itself, with its height
    EXPECT_EQ(bot.pathCaches[0], 2);
    EXPECT_FLOAT_EQ(bot.pathRadii[0], 8.0f);

    // A target on invalid ground: the first valid point towards the bot.
    target.moveTo(Pos3(-4, 0, 10));
    BAPAMoveToObjectFinding traced(&bot, target.handle, 8.0f, 5.0f, 1.0f, nullptr, 0, 0, false, nullptr, 3.0f);
    EXPECT_EQ(bot.pathGoals.back(), Pos3(1, 0, 10));
    EXPECT_EQ(bot.pathCaches.back(), 3);
    // Farther than the radius from the target there is no goal.
    BAPAMoveToObjectFinding tight(&bot, target.handle, 3.0f, 5.0f, 1.0f, nullptr, 0, 0, false, nullptr, 1.0f);
    bool valid = true;
    tight.getSecondPoint(valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(bot.pathGoals.size(), 2u);
}

TEST_F(PlanMoveTo, AnObjectMoveTooCloseBacksOffBehindTheVehicleOrAwayFromTheTarget)
{
    vhtest::PlacedInformation target(Pos3(11, 0, 11));
    // The minimum distance is cut down to the radius.
    BAPAMoveToObjectFinding back(&bot, target.handle, 5.0f, 5.0f, 1.0f, nullptr, 0, 0, true, nullptr, 9.0f);
    EXPECT_FLOAT_EQ(back.m_minDistance, 5.0f);
    EXPECT_EQ(bot.pathGoals.back(), Pos3(10, 0, 5)); // 5 behind, facing +z

    paths.linesFree = false;
    paths.strategic = {MapPos(14, 0, 14), MapPos(4, 0, 6), MapPos(20, 0, 20)};
    BAPAMoveToObjectFinding away(&bot, target.handle, 5.0f, 5.0f, 1.0f, nullptr, 0, 0, true, nullptr, 2.0f);
    EXPECT_EQ(bot.pathGoals.back(), Pos3(4, 0, 6)); // straight away from the target scores best

    // Standing on the target the direction to it is unknown: no goal.
    own.moveTo(Pos3(11, 0, 11));
    const std::size_t before = bot.pathGoals.size();
    BAPAMoveToObjectFinding onTop(&bot, target.handle, 5.0f, 5.0f, 1.0f, nullptr, 0, 0, true, nullptr, 2.0f);
    bool valid = true;
    onTop.getSecondPoint(valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ(bot.pathGoals.size(), before);
}

TEST_F(PlanMoveTo, AnObjectMoveRepathsWhenItsConditionRisesAndAgainAtEachEndOfPath)
{
    vhtest::PlacedInformation target(Pos3(40, 0, 10));
    bool repath = true;
    struct Flag final : BAPCondition {
        explicit Flag(bool* v) : value(v) {}
        bool evaluate(Bot*) override { return *value; }
        int getConditionType() const override { return 99; }
        bool* value;
    };
    BAPAMoveToObjectFinding move(&bot, target.handle, 8.0f, 5.0f, 1.0f, nullptr, 0, 0, true, new Flag(&repath),
                                 3.0f);
    EXPECT_EQ(bot.pathGoals.size(), 1u);
    move.update(&bot, 0); // latched from the start: no rebuild mid-path
    EXPECT_EQ(bot.pathGoals.size(), 1u);
    bot.pathEnded = true;
    move.update(&bot, 0);
    EXPECT_EQ(bot.pathGoals.size(), 2u);
    bot.pathEnded = false;
    repath = false;
    move.update(&bot, 0);
    repath = true; // rising
    move.update(&bot, 0);
    EXPECT_EQ(bot.pathGoals.size(), 3u);
    EXPECT_EQ(bot.pathUpdates, 4);

    unsigned gone;
    {
        vhtest::PlacedInformation temporary{Pos3()};
        gone = temporary.handle;
    }
    move.m_target = gone;
    EXPECT_FALSE(move.update(&bot, 0));
    bool valid = true;
    move.getSecondPoint(valid);
    EXPECT_FALSE(valid);
}
