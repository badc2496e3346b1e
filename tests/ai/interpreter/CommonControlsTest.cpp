// The manoeuvre decision of ground vehicles and boats on a real bot over a
// vehicle's AI object: driving on, backing up, running up for room, the
// legs of a turn, and the free stretch before the bot's obstacles.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/interpreter/CommonControls.h"
#include "ai/interpreter/VehicleBotFixture.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo.h"

namespace vhtest::ai {
namespace {

class CommonControlsTest : public VehicleBotFixture {
protected:
    CommonControlsTest() : move(bot.get(), Pos3(100, 0, 200), 10.0f, 1.0f, nullptr, 0, 1, false) {}

    // One decision towards the direction: "throttle steering motion status".
    struct Answer {
        float throttle, steering, motion;
        int status;
    };
    Answer decide(Vec2 d)
    {
        Answer a{99.0f, 99.0f, 99.0f, 0};
        EXPECT_TRUE(CommonControls::actionStatusDecision(bot.get(), own(), d, &move, a.throttle, a.steering, a.motion));
        a.status = move.m_status;
        return a;
    }
    static Vec2 degrees(float deg) // from the facing +z towards its normal +x
    {
        const float r = deg * 3.14159265f / 180.0f;
        return Vec2(std::sin(r), std::cos(r));
    }

    BAPAMoveToDirect move;
};

TEST_F(CommonControlsTest, StraightAheadDrivesOnAndNoDirectionDrivesWithSteeringOne)
{
    Answer a = decide(Vec2(0, 1));
    EXPECT_EQ(a.throttle, 1.0f);
    EXPECT_EQ(a.steering, 0.0f);
    EXPECT_EQ(a.motion, 0.0f) << "standing";
    EXPECT_EQ(a.status, 0);

    moving(Vec3(0, 0, -3));
    a = decide(Vec2(0, 0));
    EXPECT_EQ(a.throttle, 1.0f);
    EXPECT_EQ(a.steering, 1.0f);
    EXPECT_EQ(a.motion, -1.0f) << "rolling backwards";

    a = decide(degrees(20));
    EXPECT_NEAR(a.steering, 20.0f * 3.14159265f / 180.0f, 1e-5f) << "positive towards the normal";
}

TEST_F(CommonControlsTest, StraightBehindWithLittleRoomAheadReversesWhileThereIsRoomBehind)
{
    paths.boxMin = Pos2(90, 90);
    paths.boxMax = Pos2(110, 105); // 5 ahead, no more than the turn radius 6
    Answer a = decide(Vec2(0, -1));
    EXPECT_EQ(a.status, 8);
    EXPECT_EQ(a.throttle, 0.0f) << "the change itself gives no drive";
    for (int step = 0; step < 3; ++step) {
        a = decide(Vec2(0, -1));
        EXPECT_EQ(a.status, 8);
        EXPECT_EQ(a.throttle, -1.0f) << "10 behind is more than 1.1 times the radius 1";
        EXPECT_EQ(a.steering, 0.0f);
    }
    paths.boxMin = Pos2(90, 98.9f);
    a = decide(Vec2(0, -1));
    EXPECT_EQ(a.status, 0) << "1.1 behind is no room";
    EXPECT_EQ(a.throttle, 0.0f);

    move.setStatus(8);
    paths.boxMin = Pos2(90, 90);
    paths.boxMax = Pos2(110, 106);
    EXPECT_EQ(decide(Vec2(0, -1)).status, 0) << "the turn radius free ahead ends the reverse";
    move.setStatus(8);
    paths.hasBox = false;
    EXPECT_EQ(decide(Vec2(0, -1)).status, 0) << "no box";
}

TEST_F(CommonControlsTest, ADirectionFarToTheSideInANarrowBoxReversesAndWithRoomAheadRunsUpFirst)
{
    const struct {
        Pos2 min, max;
        int status;
        const char* why;
    } cases[] = {
        {Pos2(99, 90), Pos2(101.5f, 105), 8, "2.5 wide is narrower than half the radius"},
        {Pos2(99, 90), Pos2(101.5f, 110), 9, "10 free ahead is more than the radius"},
        {Pos2(90, 90), Pos2(110, 105), 4, "wide: a forward leg, the tie going to the first coordinate's mirror"},
    };
    for (const auto& c : cases) {
        move.setStatus(0);
        paths.boxMin = c.min;
        paths.boxMax = c.max;
        const Answer a = decide(degrees(100));
        EXPECT_EQ(a.status, c.status) << c.why;
        EXPECT_EQ(a.throttle, 0.0f) << c.why;
        EXPECT_NEAR(a.steering, 3.14159265f - 80.0f * 3.14159265f / 180.0f, 1e-5f) << "the full signed angle";
    }

    // The run-up goes on while exactly the radius is free ahead.
    move.setStatus(9);
    paths.boxMin = Pos2(99, 90);
    paths.boxMax = Pos2(101.5f, 106);
    Answer a = decide(degrees(100));
    EXPECT_EQ(a.status, 9);
    EXPECT_EQ(a.throttle, 1.0f);
    paths.boxMax = Pos2(101.5f, 105.9f);
    EXPECT_EQ(decide(degrees(100)).status, 0);
}

TEST_F(CommonControlsTest, AForwardLegSteersToItsMirroredPointAndEndsOnceTheDirectionIsAhead)
{
    // A long box ahead: the exit along the direction mirrored in the first
    // coordinate lies ahead, with room to spare.
    paths.boxMin = Pos2(90, 98);
    paths.boxMax = Pos2(150, 160);
    move.setStatus(4);
    Answer a = decide(degrees(60));
    EXPECT_EQ(a.status, 4);
    EXPECT_EQ(a.throttle, 1.0f);
    EXPECT_LT(a.steering, 0.0f) << "its mirrored point lies on the other side";
    a = decide(degrees(20));
    EXPECT_EQ(a.status, 0) << "within 30 degrees ahead";

    move.setStatus(2);
    paths.boxMin = Pos2(90, 90);
    paths.boxMax = Pos2(110, 110);
    EXPECT_EQ(decide(degrees(60)).status, 3) << "the mirrored point lies behind: reverse";
}

TEST_F(CommonControlsTest, WithoutMotionOrShapeNothingIsDecided)
{
    Information* record = own();
    ASSERT_TRUE(record->removePlugIn(IPKPhysical));
    float t = 7, s = 7, m = 7;
    EXPECT_FALSE(CommonControls::actionStatusDecision(bot.get(), record, Vec2(0, 1), &move, t, s, m));
    EXPECT_EQ(t, 7.0f);
    EXPECT_EQ(s, 7.0f);
    EXPECT_EQ(m, 7.0f);
    EXPECT_FALSE(CommonControls::actionStatusDecision(bot.get(), nullptr, Vec2(0, 1), &move, t, s, m));
}

TEST_F(CommonControlsTest, AStraightMovementIsCutAtTheFirstObstacleInItsWay)
{
    obstacle(100, 110, 2);  // ahead: the circle's near edge 8 on
    obstacle(100, 104, 0.5f); // nearer, the vehicle (radius 1) still fits before it
    obstacle(120, 100, 3);  // off the line
    obstacle(100, 103, 0.5f); // the nearest, but gone: its handle is stale
    obstacles.back()->release();
    obstacles.pop_back();
    auto* shape = dynamic_cast<IPIPhysical*>(own()->getPlugIn(IPKPhysical));
    Vec2 free;
    float length = 0;
    ASSERT_TRUE(checkLineAgainstObjects(bot.get(), own(), shape, Vec2(0, 20), free, length));
    EXPECT_NEAR(length, 3.5f, 1e-5f);
    EXPECT_NEAR(free.y, 3.5f, 1e-5f);
    ASSERT_TRUE(checkLineAgainstObjects(bot.get(), own(), shape, Vec2(0, -20), free, length)) << "nothing behind";
    EXPECT_NEAR(length, 20.0f, 1e-5f);
    EXPECT_FALSE(checkLineAgainstObjects(bot.get(), own(), shape, Vec2(0, 0.5f), free, length))
        << "shorter than the vehicle's radius";
    obstacle(100, 101.4f, 0.5f); // its edge 0.9 on: the vehicle does not fit
    EXPECT_FALSE(checkLineAgainstObjects(bot.get(), own(), shape, Vec2(0, 20), free, length));
}

TEST_F(CommonControlsTest, InsideAnObstacleOnlyTheWayAwayFromItsCentreIsFree)
{
    obstacle(100, 101, 3);
    auto* shape = dynamic_cast<IPIPhysical*>(own()->getPlugIn(IPKPhysical));
    Vec2 free;
    float length = 0;
    const struct {
        Vec2 movement;
        bool free;
    } cases[] = {{Vec2(0, 10), false}, {Vec2(10, 0), false}, {Vec2(0, -10), true}};
    for (const auto& c : cases)
        EXPECT_EQ(checkLineAgainstObjects(bot.get(), own(), shape, c.movement, free, length), c.free)
            << c.movement.x << " " << c.movement.y;

    physical->m_radius = 0.0f;
    ASSERT_TRUE(checkLineAgainstObjects(bot.get(), own(), shape, Vec2(0, 0), free, length)) << "no movement, no size";
    EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(free, Vec2(0, 0));
}

} // namespace
} // namespace vhtest::ai
