// The flight law over hand-built attitudes, the take-off and terrain
// handling of flying to a point, the roll's wrap both ways and the reset
// that spares an aircraft in flight.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/interpreter/PlaneBotFixture.h"

namespace vhtest::ai {
namespace {

constexpr float c_deg = 0.017453292f;

// Wings rolled so that the right axis has height s, the nose level along +z;
// c < 0 puts the aircraft on its back.
Mat4 banked(float c, float s)
{
    Mat4 m;
    m.setRow(0, Vec3(c, s, 0.0f));
    m.setRow(1, Vec3(-s, c, 0.0f));
    m.setRow(2, Vec3(0.0f, 0.0f, 1.0f));
    return m;
}

FlightState level(float speed = 43.0f)
{
    FlightState s;
    s.speed = speed;
    s.minimum = 30.0f;
    s.shortfall = -10.0f;
    s.throttleFloor = 0.4f;
    return s;
}

TEST(FlightLawTest, TheShapeAndTheClimbLimitFollowTheirCurves)
{
    EXPECT_FLOAT_EQ(flightShape(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(flightShape(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(flightShape(-1.0f), -1.0f);
    EXPECT_NEAR(flightShape(0.5f), 0.74036f, 1e-5f);
    EXPECT_NEAR(flightShape(-0.1f), -0.27875f, 1e-5f);
    const struct {
        float speed, maxClimb, limit;
    } cases[] = {{0.0f, 1.0f, -0.5f},     {21.5f, 1.0f, 0.13287f}, {43.0f, 1.0f, 0.333f},
                 {200.0f, 1.0f, 0.333f},  {-5.0f, 1.0f, -0.5f},    {43.0f, 0.2f, 0.2f}};
    for (const auto& c : cases)
        EXPECT_NEAR(flightClimbLimit(c.speed, c.maxClimb), c.limit, 1e-5f) << c.speed << " " << c.maxClimb;
}

TEST(FlightLawTest, LevelFlightAheadHoldsAndTheFloorIsTheThrottle)
{
    const FlightDemand out = flightLaw(Vec3(0, 0, 5), level(), 1.0f, 1.0f);
    EXPECT_EQ(out.pitch, 0.0f);
    EXPECT_EQ(out.roll, 0.0f);
    EXPECT_EQ(out.yaw, 0.0f);
    EXPECT_FLOAT_EQ(out.throttle, 0.4f);
}

TEST(FlightLawTest, TheBankTermRightsAnInvertedAircraftAndMeasuresAnUprightOne)
{
    const float c = std::sqrt(1.0f - 0.04f);
    const struct {
        float c, s, bank;
    } cases[] = {{-c, 0.2f, 1.8f}, {-c, -0.2f, -1.8f}, {c, 0.2f, 0.2f}, {c, -0.2f, -0.2f}};
    for (const auto& k : cases) {
        FlightState s = level();
        s.transformation = banked(k.c, k.s);
        const FlightDemand out = flightLaw(Vec3(0, 0, 1), s, 1.0f, 1.0f);
        EXPECT_NEAR(out.bankTerm, k.bank, 1e-5f) << k.c << " " << k.s;
        EXPECT_TRUE(std::fabs(out.roll) <= 1.0f);
    }
}

TEST(FlightLawTest, AimingDivesAtATargetJustBelowTheNose)
{
    FlightState s = level();
    s.aiming = true;
    const Vec3 below(0.0f, -std::sin(20 * c_deg), std::cos(20 * c_deg));
    EXPECT_NEAR(flightLaw(below, s, 1.0f, 1.0f).pitchDemand, -0.8547f, 1e-4f);
    // Flying to a point, the same target is met without the dive.
    s.aiming = false;
    EXPECT_NEAR(flightLaw(below, s, 1.0f, 1.0f).pitchDemand, -std::sin(20 * c_deg), 1e-5f);
    // Off to the side the dive is not taken either: d . F is below 0.9.
    s.aiming = true;
    const Vec3 aside(std::sin(30 * c_deg), -0.1f, std::cos(30 * c_deg));
    EXPECT_GT(flightLaw(aside, s, 1.0f, 1.0f).pitchDemand, -0.3f);
}

TEST(FlightLawTest, TheLateralDemandTurnsOnlyOnceThereIsASideToTurnTo)
{
    const struct {
        Vec3 desired;
        bool onGround;
        float lateral;
    } cases[] = {
        {Vec3(0, 0, -1), false, 0.0f},     // straight behind: no side
        {Vec3(0.01f, 0, -1), false, 1.0f}, // behind, a little right: the full turn
        {Vec3(-0.01f, 0, -1), false, -1.0f},
        {Vec3(1, 0, 1), false, 0.70710677f}, // ahead: the right component
        {Vec3(1, 0, 1), true, 0.0f},         // on the ground: no turn
    };
    for (const auto& c : cases) {
        FlightState s = level();
        s.onGround = c.onGround;
        EXPECT_NEAR(flightLaw(c.desired, s, 1.0f, 1.0f).lateralDemand, c.lateral, 1e-5f)
            << c.desired.x << " " << c.desired.z << " " << c.onGround;
    }
}

TEST(FlightLawTest, BelowTheMinimumTheAircraftPullsUpWingsLevel)
{
    FlightState s = level();
    s.shortfall = 40.0f; // at or below the ground with a minimum of 30
    const FlightDemand out = flightLaw(Vec3(1, 0, 1), s, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(out.throttle, 1.0f);
    EXPECT_FLOAT_EQ(out.pitchDemand, 1.0f);
    EXPECT_EQ(out.roll, 0.0f); // no bank demand at a full pull, wings level
}

TEST(FlightLawTest, AMinimumAltitudeOfZeroGivesAShareWithoutDividing)
{
    const struct {
        float shortfall, throttle;
    } cases[] = {{0.0f, 0.4f}, {5.0f, 1.0f}, {-5.0f, 0.4f}};
    for (const auto& c : cases) {
        FlightState s = level();
        s.minimum = 0.0f;
        s.shortfall = c.shortfall;
        const FlightDemand out = flightLaw(Vec3(0, 0, 1), s, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(out.throttle, c.throttle) << c.shortfall;
        EXPECT_TRUE(std::isfinite(out.pitch) && std::isfinite(out.roll) && std::isfinite(out.yaw));
    }
}

TEST(FlightLawTest, TheNoseAboveTheClimbLimitIsPushedDown)
{
    FlightState s = level(0.0f); // at rest the limit is -0.5
    Mat4 m;
    const float a = 20 * c_deg;
    m.setRow(1, Vec3(0, std::cos(a), -std::sin(a)));
    m.setRow(2, Vec3(0, std::sin(a), std::cos(a)));
    s.transformation = m;
    const FlightDemand out = flightLaw(Vec3(0, 1, 1), s, 1.0f, 1.0f);
    EXPECT_NEAR(out.pitchDemand, -std::log10(9.0f * (std::sin(a) + 0.5f) + 1.0f), 1e-5f);
}

class PlaneControlTest : public PlaneBotFixture {
protected:
    IPIControlInfo3d* controls() { return dynamic_cast<IPIControlInfo3d*>(own()->getPlugIn(IPKControlInfo)); }
};

TEST_F(PlaneControlTest, ABotOnTheGroundRunsAheadAndUpUntilTheStepAfterItTookOff)
{
    // Fast, high and to the right of its target: on the ground law there is
    // no turn and the target height is 200.
    place(Mat4(), Pos3(100, 60, 100));
    fly(Vec3(0, 0, 40));
    ASSERT_FALSE(bot->isAirBorn());
    ASSERT_TRUE(PlaneControl::towardsPoint(bot.get(), own(), Pos3(600, 60, 600), 30.0f, bot->getPlayerInput()));
    EXPECT_TRUE(bot->isAirBorn());
    EXPECT_EQ(at(io::PIYaw), 0.0f);
    EXPECT_FLOAT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_LT(at(io::PIPitch), 0.0f); // nose up, towards 200
    ASSERT_TRUE(PlaneControl::towardsPoint(bot.get(), own(), Pos3(600, 60, 600), 30.0f, bot->getPlayerInput()));
    EXPECT_GT(at(io::PIYaw), 0.0f); // now it turns right, to the target
}

TEST_F(PlaneControlTest, TheTakeOffWaitsForHeightAndSpeed)
{
    const struct {
        float height, speed;
        bool airborne;
    } cases[] = {{60, 40, true}, {40, 40, false}, {60, 25, false}, {50, 40, false}};
    for (const auto& c : cases) {
        takeOverAgain();
        place(Mat4(), Pos3(100, c.height, 100));
        fly(Vec3(0, 0, c.speed));
        PlaneControl::towardsPoint(bot.get(), own(), Pos3(100, 100, 900), 30.0f, bot->getPlayerInput());
        EXPECT_EQ(bot->isAirBorn(), c.airborne) << c.height << " " << c.speed;
    }
}

TEST_F(PlaneControlTest, NearItsTargetTheAimPointIsHeldAboveTheSafeHeight)
{
    // Airborne, level at 100, the target 50 ahead on the ground: the safe
    // height is 100 (own height), and the aim point 100 + (0 - 100) x 0.25.
    place(Mat4(), Pos3(100, 100, 100));
    fly(Vec3(0, 0, 40));
    PlaneControl::towardsPoint(bot.get(), own(), Pos3(100, 0, 100), 30.0f, bot->getPlayerInput());
    ASSERT_TRUE(bot->isAirBorn());
    const Vec3 expected = Vec3(0, 75 - 100, 50) * (1.0f / std::sqrt(25.0f * 25.0f + 50.0f * 50.0f));
    FlightState s;
    s.transformation.setTranslation(Pos3(100, 100, 100));
    s.speed = 40.0f;
    s.minimum = 30.0f;
    s.shortfall = 30.0f - 100.0f;
    s.throttleFloor = 1.0f;
    const FlightDemand want = flightLaw(expected, s, 1.0f, 1.0f);
    PlaneControl::towardsPoint(bot.get(), own(), Pos3(100, 0, 150), 30.0f, bot->getPlayerInput());
    EXPECT_NEAR(at(io::PIPitch), want.pitch, 1e-5f);
}

TEST_F(PlaneControlTest, WithoutItsMotionTheAircraftWritesNothing)
{
    own()->removePlugIn(IPKMobile);
    bot->getPlayerInput()->values[io::PIThrottle] = 0.25f;
    EXPECT_FALSE(PlaneControl::towardsPoint(bot.get(), own(), Pos3(0, 0, 0), 30.0f, bot->getPlayerInput()));
    EXPECT_FALSE(PlaneControl::aimAtDirection(bot.get(), own(), Vec3(0, 0, 1), 1.0f, 30.0f, bot->getPlayerInput()));
    EXPECT_EQ(at(io::PIThrottle), 0.25f);
}

TEST_F(PlaneControlTest, TheRollAngleWrapsRoundBothWays)
{
    // Angle 0.1 and 6.2 measured against the up axis, sides told by +x.
    const Vec3 up(0, 1, 0), side(1, 0, 0), facing(0, 0, 1);
    const Vec3 at01(std::cos(0.1f), -std::sin(0.1f), 0.0f);
    const float a62 = 2.0f * 3.1415927f - 6.2f;
    const Vec3 at62(-std::cos(a62), -std::sin(a62), 0.0f);
    const auto rollTo = [&](Vec3 right, Vec3 previous, bool positive, float& channel) {
        Mat4 m;
        m.setRow(0, right);
        m.setRow(1, kelv::sarn::cross(facing, right));
        m.setRow(2, facing);
        io::PlayerInput input;
        input.mappedMask = ~std::uint64_t(0);
        bool wrapped = false;
        flightRoll(*control, 6.2f, &input, m, false, facing, side, up, previous, up, 1.0f, positive, wrapped);
        channel = input.values[io::PIRoll];
        return wrapped;
    };
    const struct {
        Vec3 now, before;
        bool positive, wrapped;
        float b, change;
    } cases[] = {
        {at01, at62, true, true, 0.1f, 0.18319f},
        {at62, at01, false, true, 6.2f, 0.18319f},
        {at01, at01, true, false, 0.1f, 0.0f},
    };
    for (const auto& c : cases) {
        float channel = 0.0f;
        EXPECT_EQ(rollTo(c.now, c.before, c.positive, channel), c.wrapped) << c.b;
        float expected = 0.0f;
        updateAngle(c.b - 6.2f, c.change, expected, 1.0f, 1.0f, 1.0f);
        EXPECT_NEAR(channel, expected, 1e-4f) << c.b;
    }
}

TEST_F(PlaneControlTest, ResetSparesTheFlightControlsOfAnAircraftInFlight)
{
    const struct {
        bool airborne;
        float speed, throttle;
    } cases[] = {{true, 40, 0.7f}, {true, 0, 0.7f}, {false, 40, 0.7f}, {false, 0.05f, 0.0f}};
    for (const auto& c : cases) {
        takeOverAgain();
        if (c.airborne)
            bot->event_airborn();
        fly(Vec3(0, 0, c.speed));
        io::PlayerInput& input = *bot->getPlayerInput();
        input.values[io::PIThrottle] = 0.7f;
        input.values[io::PIFire] = 1.0f;
        PlaneControl::resetControls(bot.get(), own(), &input, true, false, true);
        EXPECT_EQ(at(io::PIThrottle), c.throttle) << c.airborne << " " << c.speed;
        EXPECT_EQ(at(io::PIFire), 0.0f);
    }
}

} // namespace
} // namespace vhtest::ai
