// The driving steps of cars and tanks and the steering of boats on a real
// bot over a vehicle's AI object: full lock against the regulated step, the
// terrain probe and the speed limit, the tank's thresholds and its turn on
// the spot, and the boat's throttle and rudder laws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ai/core/SCurve.h"
#include "ai/interpreter/BoatControl.h"
#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/TankControl.h"
#include "ai/interpreter/VehicleBotFixture.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPMoveTo.h"

namespace vhtest::ai {
namespace {

// Drives the control laws directly, without an entry or a plan. Each helper fixes the arguments
// its tests don't vary, and the results are read back from the bot's player input.
class VehicleControlsTest : public VehicleBotFixture {
protected:
    // The record is looked up anew at each call, and the result is null if the plug-in doesn't
    // offer the interface asked for.
    template <class T>
    T* plugIn(int kind)
    {
        return dynamic_cast<T*>(own()->getPlugIn(kind));
    }
    // One car step: wanted direction, heading error, present direction.
    void car(float wanted, float heading, float movingDirection, float maxSpeed = 10.0f)
    {
        // The travel direction is fixed along z. Speed and spin aren't arguments: the law takes
        // them from the body, so a test calls moving() first.
        CarControl::controlTowardsDirection(own(), plugIn<IPIControlInfo>(IPKControlInfo),
                                            plugIn<IPIMobile>(IPKMobile), plugIn<IPIPhysical>(IPKPhysical),
                                            bot->getPlayerInput(), Vec2(0, 1), maxSpeed, wanted, heading,
                                            movingDirection);
    }
    void tank(float heading, float threshold)
    {
        // The heading is in radians but the threshold in degrees. The top speed of 10 and forward
        // travel are fixed.
        TankControl::controlTowardsDirection(own(), plugIn<IPIControlInfo>(IPKControlInfo),
                                             plugIn<IPIMobile>(IPKMobile), plugIn<IPIPhysical>(IPKPhysical),
                                             bot->getPlayerInput(), Vec2(0, 1), 10.0f, 1.0f, heading, 1.0f,
                                             threshold);
    }
    // Gives the next float above x, for x below 10, so a limit can be tested on its two sides with
    // no gap between them.
    static float above(float x) { return std::nextafter(x, 10.0f); }
};

TEST_F(VehicleControlsTest, AboveThirtyDegreesACarSwingsToFullLockAndCreeps)
{
    // The turn takes the sign of the heading error unless the car rolls against the wanted
    // direction: in the last row an error of 0.9 gives -1. The throttle follows the wanted
    // direction, and zero counts as forwards.
    const struct {
        float wanted, heading, moving, speed;
        float turn, throttle;
        const char* why;
    } cases[] = {
        {1, c_carFullLockError, 1, 0, c_carFullLockError, 1, "exactly 30 degrees is regulated"},
        {1, above(c_carFullLockError), 1, 0, 1, 1, "above it: full lock"},
        {1, -0.9f, 1, 2.0f, -1, 1, "2.0 still creeps"},
        {1, -0.9f, 1, 2.01f, -1, 0, "faster coasts"},
        {-1, 0.9f, -1, 0, 1, -1, "in the wanted direction"},
        {0, 0.3f, 0, 0, 1, 1, "no wanted direction: forward at full lock"},
        {0, 0.0f, 0, 0, 0, 1, "no error: wheels straight"},
        {1, 0.9f, -1, 0, -1, 1, "rolling backwards while wanted forwards: reversed"},
    };
    for (const auto& c : cases) {
        moving(Vec3(0, 0, c.speed));
        car(c.wanted, c.heading, c.moving);
        EXPECT_FLOAT_EQ(at(io::PIYaw), c.turn) << c.why;
        // A turn equal to the heading is what the regulated law gives, and its throttle depends on
        // terrain and speed, which the next test covers. Here the throttle is held to rows where
        // the turn was forced.
        if (c.turn != c.heading) {
            EXPECT_EQ(at(io::PIThrottle), c.throttle) << c.why;
        }
    }
}

TEST_F(VehicleControlsTest, TheRegulatedStepReadsFortyTwoNormalsAndHoldsTheLimitOfRollAndRoughGround)
{
    moving(Vec3(0, 0, 3));
    // A top speed of 100 lies far above the limit of 20 on flat ground, so the limit from roll and
    // terrain decides and not the vehicle's own. The reads are two sides of 21 each, the start
    // being read once for either side.
    car(1, 0.2f, 1, 100.0f);
    EXPECT_EQ(terrain.reads, 42) << "the start normal and 20 samples on each side";
    EXPECT_FLOAT_EQ(at(io::PIYaw), 0.2f);
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "flat ground: 20 is far above 3";

    // Rolling at 0.5 rad/s: 20 / 6.
    const auto throttleFor = [](float limit, float n) {
        const float e = limit - n;
        return std::clamp(2.0f * (e - n / (1.0f + 30.0f * std::fabs(e))), -1.0f, 1.0f);
    };
    moving(Vec3(0, 0, 3), Vec3(0, 0, 0.5f));
    car(1, 0.0f, 1, 100.0f);
    EXPECT_NEAR(at(io::PIThrottle), throttleFor(20.0f / 6.0f, 3.0f), 1e-5f);
    car(1, 0.0f, 1, 3.2f);
    EXPECT_NEAR(at(io::PIThrottle), throttleFor(3.2f, 3.0f), 1e-5f) << "the template's speed below the limit";

    // Normals alternating up and down along the track: each side's largest
    // angle counts 90, not 180.
    terrain.tilt = [](float, float z) {
        // Adding a half before the floor rounds to the nearest whole number, so a sample a hair
        // below 101 through rounding error still counts as 101 and the normals keep alternating.
        return (static_cast<int>(std::floor(z + 0.5f)) % 2 == 0) ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
    };
    // Two sides at 90 degrees make 180, and 180 / 360 puts the curve at its middle, 0.5. Had each
    // side counted 180, the curve would be read at 1.
    control->m_maxSpeedBumpinessFallOff = 1.0f / 360.0f;
    moving(Vec3(0, 0, 3));
    car(1, 0.0f, 1, 100.0f);
    EXPECT_NEAR(at(io::PIThrottle), throttleFor(20.0f * (1.0f - SCurve::calculate(0.5f)), 3.0f), 1e-5f);
    // Now the roughness is far past the end of the curve and would take the whole speed away; a
    // floor of 2 remains.
    control->m_maxSpeedBumpinessFallOff = 1.0f;
    car(1, 0.0f, 1, 100.0f);
    EXPECT_NEAR(at(io::PIThrottle), throttleFor(2.0f, 3.0f), 1e-5f) << "never below 2";

    // Yaw damping: the turn is the error less yaw / (30 |error| + 1).
    moving(Vec3(0, 0, 3), Vec3(0, 2.0f, 0));
    // The numbers give 0.1 - 2 / (3 + 1) = -0.4: a car already swinging fast is steered against
    // its error to catch the swing.
    car(1, 0.1f, 1);
    EXPECT_NEAR(at(io::PIYaw), 0.1f - 2.0f / 4.0f, 1e-6f);
}

TEST_F(VehicleControlsTest, ACarStandingExactlyStillOrStandingNowhereIsNotProbed)
{
    // The body has not been set in motion, and the present direction is zero, so there is no track
    // ahead to sample. The throttle is then the one for flat ground.
    car(1, 0.1f, 0);
    EXPECT_EQ(terrain.reads, 0) << "no direction of travel: flat";
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    moving(Vec3(0, 0, 3));
    // An error of 0.9 is above the full lock limit of 30 degrees, about 0.524 rad, and that branch
    // needs no speed limit from the ground.
    car(1, 0.9f, 1);
    EXPECT_EQ(terrain.reads, 0) << "full lock reads no terrain";
    // A position that is not a number would spread into each sample point and from there into the
    // channels. The terrain notes any such read, and all channels are checked, not just the two
    // that drive.
    place(Pos3(std::numeric_limits<float>::quiet_NaN(), 5, 100));
    car(1, 0.1f, 1);
    EXPECT_TRUE(terrain.finite) << "no probe at a point that is no place";
    EXPECT_TRUE(allFinite());
}

TEST_F(VehicleControlsTest, ATanksThresholdIsItsDegreesUpToNinetyAndItsTurnStaysWithinOne)
{
    // The size of the threshold is taken first and then capped at 90 degrees, about 1.571 rad.
    // With 200 an error of 1.5 is therefore still regulated, and its turn of 1 comes from
    // clamping, not from full lock.
    const struct {
        float threshold, heading, turn;
        const char* why;
    } cases[] = {
        {30, 0.52359877f, 0.52359877f, "30 degrees is 0.52359877"},
        {30, above(0.52359877f), 1, "above it: full lock"},
        {-30, 0.5f, 0.5f, "a negative threshold acts as its size"},
        {200, 1.5f, 1, "200 acts as 90; the regulated turn is clamped"},
        {200, above(90.0f * 0.017453292f), 1, "above 90 degrees: full lock"},
        {80, -1.2f, -1, "clamped below too"},
    };
    // The tank stands still and doesn't spin, so nothing damps the regulated turn and it equals
    // the heading up to the clamp.
    for (const auto& c : cases) {
        tank(c.heading, c.threshold);
        EXPECT_FLOAT_EQ(at(io::PIYaw), c.turn) << c.why;
    }
    // Full lock creeps with throttle; the regulated step drives on flat ground.
    moving(Vec3(0, 0, 3));
    // An error of 1.5 gives a turn of 1 in both branches, so the throttle has to tell them apart:
    // 60 degrees is 1.047 rad and means full lock, while 200 acts as 1.571 and leaves the step
    // regulated.
    tank(1.5f, 60);
    EXPECT_EQ(at(io::PIThrottle), 0.0f) << "full lock above 2 coasts";
    tank(1.5f, 200);
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    tank(above(90.0f * 0.017453292f), 200);
    EXPECT_EQ(at(io::PIThrottle), 0.0f) << "never wider than 90 degrees";
}

TEST_F(VehicleControlsTest, ATankTurningOnTheSpotPushesHardOnlyBelowItsSpeedLimit)
{
    // The speed limit grows with the angle still to turn: at 1 rad it lies between 0.29 and 0.31,
    // at 3 rad it is at least 0.99, and at zero any motion is above it. Over the limit the
    // throttle drops to 0.4. The turn changes sign with the angle and again with the direction of
    // drive.
    const struct {
        float angle;
        bool forward;
        float speed, turn, throttle;
    } cases[] = {
        {0.0f, true, 0.0f, 0, 1.0f},    {0.0f, true, 0.01f, 0, 0.4f},  {1.0f, true, 0.29f, -1, 1.0f},
        {1.0f, true, 0.31f, -1, 0.4f},  {-1.0f, false, 0.0f, -1, -1.0f}, {3.0f, true, 0.99f, -1, 1.0f},
    };
    for (const auto& c : cases) {
        // The motion is along x, while the other tests move the body along z. A limit that looked
        // only at speed along z would find the tank at rest in every row.
        moving(Vec3(c.speed, 0, 0));
        TankControl::turnTowardsDirection(c.angle, 0.1f, c.forward, own(), plugIn<IPIMobile>(IPKMobile),
                                          plugIn<IPIControlInfo>(IPKControlInfo), bot->getPlayerInput(), nullptr);
        EXPECT_EQ(at(io::PIYaw), c.turn) << c.angle << " at " << c.speed;
        EXPECT_FLOAT_EQ(at(io::PIThrottle), c.throttle) << c.angle << " at " << c.speed;
    }
}

TEST(TankGeometry, TheCentreOfTheFacingSideIsBetweenTheNearestCornersAheadAfterThoseNotAhead)
{
    // The box runs from (-1, -1) to (3, 1). From (-5, 0) the near corners are (-1, -1) and (-1,
    // 1), their middle is (-1, 0), and less the origin that is (4, 0). From (1, -5) the middle (1,
    // -1) gives (0, 4) in the same way.
    const struct {
        Pos2 origin, target;
        Vec2 centre;
        const char* why;
    } cases[] = {
        {Pos2(-5, 0), Pos2(10, 0), Vec2(4, 0), "from outside: the near side, relative to the origin"},
        {Pos2(0, 0), Pos2(10, 0), Vec2(-1, 0), "from inside: the corners behind come first"},
        {Pos2(1, -5), Pos2(1, 10), Vec2(0, 4), "from below"},
    };
    for (const auto& c : cases) {
        // A start value none of the rows expects, so a call that leaves the output alone can't
        // pass.
        Vec2 centre(99, 99);
        getCentreOfFacingSide(c.origin, Pos2(-1, -1), Pos2(3, 1), c.target, centre);
        EXPECT_EQ(centre, c.centre) << c.why;
    }
}

TEST_F(VehicleControlsTest, ABoatResetsToCounterThrottleAndCountsAsStoppedWithinOneOfRest)
{
    bool stopped = false;
    moving(Vec3(0, 0, 0.9f));
    // The held throttle must be cleared by the reset itself; from zero the check would prove
    // nothing.
    bot->getPlayerInput()->values[io::PIThrottle] = 0.7f;
    BoatControl::resetControls(bot.get(), true, false, false, stopped);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(at(io::PIThrottle), 0.0f);
    moving(Vec3(0, 0, 2.0f));
    BoatControl::resetControls(bot.get(), true, false, false, stopped);
    EXPECT_FALSE(stopped);
    // The counter throttle is not held to the range of -1 to 1 here. It opposes the motion, so the
    // same speed astern gives the same size with the other sign.
    EXPECT_NEAR(at(io::PIThrottle), -1.2788f, 1e-4f) << "-log10(19)";
    moving(Vec3(0, 0, -2.0f));
    BoatControl::resetControls(bot.get(), true, false, false, stopped);
    EXPECT_NEAR(at(io::PIThrottle), 1.2788f, 1e-4f);
}

TEST_F(VehicleControlsTest, ABoatsSpeedFallsWithItsHeadingErrorAndTightWater)
{
    const struct {
        float error;
        float factors[3]; // at the lowest level, one above, two above
    } rows[] = {
        {0.9f, {0.3f, 0.4f, 0.6f}}, {0.6f, {0.3f, 0.6f, 0.8f}}, {0.3f, {0.4f, 0.6f, 1.0f}},
        {0.1f, {0.5f, 1.0f, 1.0f}}, {0.0f, {0.4f, 1.0f, 1.0f}},
    };
    for (const auto& r : rows)
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(BoatControl::speedFactor(r.error, 3 + level, 3), r.factors[level]) << r.error << " " << level;

    // The throttle is the speed wanted less the speed of the last step.
    BAPAMoveToDirect move(bot.get(), Pos3(100, 0, 200), 10.0f, 1.0f, nullptr, 0, 1, false);
    paths.level = 3; // two above the lowest: full speed
    // The statement carries the speed from one step to the next in this field. The first call
    // wants 5, and 5 - 3 = 2 is cut to 1; the second wants 3.5 and gives 0.5.
    move.m_entryValue = 3.0f;
    BoatControl::speedControl(own(), Vec2(0, 1), 1, 0.0f, &move, 5.0f, bot->getPlayerInput(), 1);
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    // The first call has replaced the value with the present speed, which is zero for a body at
    // rest, so the 3 must be set again.
    move.m_entryValue = 3.0f;
    BoatControl::speedControl(own(), Vec2(0, 1), 1, 0.0f, &move, 3.5f, bot->getPlayerInput(), 1);
    EXPECT_FLOAT_EQ(at(io::PIThrottle), 0.5f);
    EXPECT_EQ(move.m_entryValue, 0.0f) << "the speed of this step is kept";
    EXPECT_EQ(at(io::PIYaw), 0.0f);

    // 0.6 rad off: on the spot while the manoeuvre drives normally, else at 0.8.
    move.m_entryValue = 7.5f;
    // This status selects driving on at reduced speed over turning on the spot. With a limit of
    // 1e9 the caller sets no bound, so the speed wanted is 0.8 of 10, and 8 - 7.5 = 0.5.
    move.setStatus(2);
    BoatControl::speedControl(own(), Vec2(0, 1), 1, 0.6f, &move, 1e9f, bot->getPlayerInput(), 1);
    EXPECT_FLOAT_EQ(at(io::PIThrottle), 0.5f) << "8 wanted";
    EXPECT_GT(at(io::PIYaw), 0.0f);
}

TEST_F(VehicleControlsTest, ABoatTurningOnTheSpotKeepsALittleWayOnAndSteersByItsMotion)
{
    BAPAMoveToDirect move(bot.get(), Pos3(100, 0, 200), 10.0f, 1.0f, nullptr, 0, 1, false);
    // The rudder works through the boat's way: its sign follows the side of the target and flips
    // when moving astern, so left and backwards gives 1 just as right and forwards does. With no
    // way on, the rudder stays at zero.
    const struct {
        Vec2 direction;
        float fs, throttleBefore, rudder, throttle;
        const char* why;
    } cases[] = {
        {Vec2(0.6f, -0.8f), 2.0f, 0.0f, 1, 1, "behind on the right, moving on"},
        {Vec2(-0.6f, -0.8f), -2.0f, 0.0f, 1, -1, "behind on the left, moving backwards"},
        {Vec2(0.6f, -0.8f), 4.0f, 0.0f, 1, -1, "too fast: brake"},
        {Vec2(0.6f, -0.8f), 0.0f, 0.0f, 0, 0, "at rest"},
        {Vec2(0.6f, -0.8f), 0.0f, -1.0f, 0, -1, "at rest with the throttle held"},
        {Vec2(0.0f, 1.0f), 0.5f, 0.0f, 0, -BoatControl::shape(0.5f), "already pointing there: brake"},
    };
    for (const auto& c : cases) {
        moving(Vec3(0, 0, c.fs));
        // The throttle already held is an input to this law. The two rows at rest differ in
        // nothing else: zero stays zero, and -1 is kept.
        bot->getPlayerInput()->values[io::PIThrottle] = c.throttleBefore;
        // A wanted direction of zero is what asks for the turn on the spot, so the heading error
        // passed here is zero and the side is taken from the direction vector.
        BoatControl::speedControl(own(), c.direction, 0, 0.0f, &move, 1e9f, bot->getPlayerInput(), 1);
        EXPECT_EQ(at(io::PIYaw), c.rudder) << c.why;
        EXPECT_FLOAT_EQ(at(io::PIThrottle), c.throttle) << c.why;
    }
}

} // namespace
} // namespace vhtest::ai
