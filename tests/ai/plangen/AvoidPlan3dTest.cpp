// The 45-degree dodge over the cases that pick its side and its speed, and
// the aircraft's avoidance flight built from it through the bot core.
#include <gtest/gtest.h>

#include "ai/plan/BAPConditions.h"
#include "ai/plangen/AvoidDodge.h"
#include "ai/plangen/BBPAvoidCollision3d.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;

// Checks the sideways dodge first as plain geometry and then as part of a whole avoidance flight.
// dodgeOffset works in the ground plane and returns an offset with two flags, crossing and behind.
// The generator's plan adds that offset to the aircraft's position, picks a climb or a dive from
// the obstacle's altitude and sets the speed, and it needs init with an obstacle handle
// beforehand. The cases here keep the bot at one point, so the expected offsets depend only on its
// velocity and on the obstacle's place and course.
TEST(AvoidDodgeTest, TheDodgeTurnsAwayFromTheObstacleAndAlwaysOneWayFromAFastCrossing)
{
    // The dodge keeps the length of the velocity: 10 turned by 45 degrees gives 7.071 on each
    // axis. minus45 leads to the bot's right, plus45 to its left.
    const Vec2 minus45(7.071f, 7.071f), plus45(-7.071f, 7.071f), none(0.0f, 0.0f);
    const Pos2 P(100.0f, 100.0f);
    // The bot flies along +z at 10; its right is +x.
    const struct {
        const char* name;
        Vec2 v, r, o;
        Vec2 offset;
        bool crossing, behind;
    } cases[] = {
        {"crossing its course", {0, 10}, {20, 20}, {1, 0}, plus45, true, false},
        {"crossing, from the left too", {0, 10}, {-20, 20}, {-1, 0}, plus45, true, false},
        {"head-on, to the right", {0, 10}, {5, 10}, {0, -1}, plus45, false, false},
        {"head-on, to the left", {0, 10}, {-5, 10}, {0, -1}, minus45, false, false},
        {"straight behind on the same course", {0, 10}, {0, -10}, {0, 1}, minus45, false, true},
        {"at rest", {0, 0}, {3, 4}, {0, 1}, none, false, true},
    };
    for (const auto& c : cases) {
        // The table holds the obstacle's place relative to the bot, so it is added to P here: {20,
        // 20} puts the obstacle at (120, 120).
        const AvoidDodge d = dodgeOffset(P, Pos2(P.x + c.r.x, P.y + c.r.y), c.v, c.o);
        EXPECT_NEAR(d.offset.x, c.offset.x, 1e-3f) << c.name;
        EXPECT_NEAR(d.offset.y, c.offset.y, 1e-3f) << c.name;
        EXPECT_EQ(d.crossing, c.crossing) << c.name;
        EXPECT_EQ(d.behind, c.behind) << c.name;
    }
}

// Sets an aircraft at (100, 40, 100) flying along +z at 10 against an obstacle that has a motion
// record, since the generator gives no plan without one.
class AvoidPlan3dTest : public PlanGeneratorFixture {
protected:
    AvoidPlan3dTest()
    {
        own.information.position = Pos3(100, 40, 100);
        own.mobile.velocity = Vec3(0, 0, 10);
        obstacle.withMobile();
    }
    // The obstacle's altitude comes from obstacleHeight alone; the y of obstacleAt is ignored. The
    // result is null both for a missing plan and for one that is not a single 3d flight.
    BAPAMoveTo3d* dodge(float obstacleHeight, Vec3 obstacleAt, Vec3 obstacleVelocity, float contact)
    {
        obstacle.information.position = Pos3(obstacleAt.x, obstacleHeight, obstacleAt.z);
        obstacle.mobile.velocity = obstacleVelocity;
        avoid.init(bot.get(), Vec3(), obstacle.handle(), Vec3(), contact);
        return dynamic_cast<BAPAMoveTo3d*>(decide(avoid));
    }
    TestRecord obstacle{Pos3(), 2, 0};
    BBPAvoidCollision3d avoid{7};
};

TEST_F(AvoidPlan3dTest, TheAircraftClimbsOrDivesOffTheObstaclesAltitudeAndSlowsUnlessItComesFromBehind)
{
    const struct {
        const char* name;
        float height;
        Vec3 at, velocity;
        Pos3 target;
        float speed;
    } cases[] = {
        // Crossing ahead, below: +45 degrees, climbing 2 x 3, at 0.3 x 3.
        {"crossing below", 10, {120, 0, 120}, {1, 0, 0}, {92.929f, 46, 107.071f}, 0.9f},
        // Level with it: it dives.
        {"crossing level", 40, {120, 0, 120}, {1, 0, 0}, {92.929f, 34, 107.071f}, 0.9f},
        // Straight behind on the same course: full speed, -45 degrees.
        {"from behind", 40, {100, 0, 90}, {0, 0, 1}, {107.071f, 34, 107.071f}, 3.0f},
    };
    for (const auto& c : cases) {
        BAPAMoveTo3d* move = dodge(c.height, c.at, c.velocity, 3.0f);
        ASSERT_NE(move, nullptr) << c.name;
        EXPECT_NEAR(move->m_goal.x, c.target.x, 1e-3f) << c.name;
        // Twice the contact distance of 3 is added to or taken from the aircraft's own altitude of
        // 40, giving 46 or 34. It climbs only when the obstacle is lower; equal heights count as a
        // dive.
        EXPECT_NEAR(move->m_goal.y, c.target.y, 1e-3f) << c.name;
        EXPECT_NEAR(move->m_goal.z, c.target.z, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(move->getMaxSpeed(), c.speed) << c.name;
        EXPECT_FLOAT_EQ(move->getMaxArriveSpeed(), c.speed) << c.name;
        EXPECT_FLOAT_EQ(move->m_altitude, 30.0f);
        EXPECT_EQ(move->m_planId, 7);
        auto* stop = dynamic_cast<BAPConOr*>(move->getBreakCondition());
        ASSERT_NE(stop, nullptr);
        // The casts below rely on this order, time first and position second.
        ASSERT_EQ(stop->m_conditions.size(), 2u);
        auto* time = dynamic_cast<BAPConTime*>(stop->m_conditions.front());
        auto* near = dynamic_cast<BAPConPosition*>(stop->m_conditions.back());
        ASSERT_TRUE(time && near);
        EXPECT_FLOAT_EQ(time->m_interval, 3.3f);
        // The radius is stored squared, so 25 means the flight ends within 5 of its target.
        EXPECT_FLOAT_EQ(near->m_radiusSq, 25.0f);
    }
}

// Without a velocity there is nothing to turn, so x and z stay at 100 and only the altitude
// changes: 40 + 2 x 2 = 44. The speed is not cut because a bot at rest counts the obstacle as
// behind, as in the last dodge case above.
TEST_F(AvoidPlan3dTest, AnAircraftAtRestDodgesStraightUpOrDownAtFullSpeed)
{
    own.mobile.velocity = Vec3();
    BAPAMoveTo3d* move = dodge(10, Vec3(110, 0, 100), Vec3(-1, 0, 0), 2.0f);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->m_goal, Pos3(100, 44, 100));
    EXPECT_FLOAT_EQ(move->getMaxSpeed(), 3.0f);
}

// Takes away one requirement at a time, so that each refusal has a single cause.
TEST_F(AvoidPlan3dTest, NoPlanWithoutTheObstacleOrItsMotionOrBeforeInit)
{
    EXPECT_EQ(ask(avoid), nullptr) << "not initiated";
    avoid.init(bot.get(), Vec3(), 0, Vec3(), 1.0f);
    EXPECT_EQ(ask(avoid), nullptr) << "no obstacle";
    obstacle.information.plugIns[IPKMobile] = nullptr;
    avoid.init(bot.get(), Vec3(), obstacle.handle(), Vec3(), 1.0f);
    EXPECT_EQ(ask(avoid), nullptr) << "an obstacle that does not move";
    // The obstacle gets its motion back, so that the last refusal can only come from the
    // aircraft's own record.
    obstacle.withMobile();
    own.information.plugIns[IPKMobile] = nullptr;
    EXPECT_EQ(ask(avoid), nullptr) << "an aircraft without its motion";
}

TEST_F(AvoidPlan3dTest, TheGeneratorIsMadeByItsName)
{
    // The call must be qualified: the local variable is already in scope in its own initialiser
    // and hides the fixture's method.
    const std::unique_ptr<PlanGenerator> made = PlanGeneratorFixture::made("BBPAvoidCollision3d", 3);
    EXPECT_TRUE(dynamic_cast<BBPAvoidCollision3d*>(made.get()) != nullptr);
}

} // namespace
} // namespace vhtest::ai
