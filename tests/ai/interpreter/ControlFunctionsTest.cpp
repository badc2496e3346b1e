// The regulators' bands at their edges, each step checked against the same
// sums done in single precision, and the box and segment geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ai/core/Checkpoints.h"
#include "ai/interpreter/ControlFunctions.h"
#include "support/FakeAITimer.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Vec2;

// Gives 0 for 0, so a zero error adds nothing to an expected sum.
float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
// The regulators keep their channel within -1 to 1, and the expected values are cut the same way.
float clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

class ControlFunctionsTest : public ::testing::Test {
protected:
    // The step of 0.5 is the factor 0.5 in the expected sums below. It also turns a change of 10
    // between two values into a rate of 20.
    ControlFunctionsTest() { timer.timeIncrease = 0.5f; }
    FakeAITimer timer;
};

TEST_F(ControlFunctionsTest, TheLinearRegulatorPicksItsFactorByTheRelativeErrorAndWhetherTheValueApproaches)
{
    // Target 100, look-ahead 0: the error is 100 - current, the relative
    // error a hundredth of it; "towards" has the value rising.
    const struct {
        float target, current, previous, tolerance;
        std::optional<float> k; // none: the channel is not written
    } cases[] = {
        {100.0f, 99.01f, 99.01f, 1.0f, std::nullopt}, // below 1 %, still
        {100.0f, 99.01f, 99.0f, 1.0f, 0.02f},         // below 1 %, approaching
        {100.0f, 99.0f, 99.0f, 1.0f, 0.02f},          // exactly 1 %
        {100.0f, 99.0f, 98.0f, 1.0f, 0.27f},
        {100.0f, 95.0f, 95.0f, 1.0f, 0.27f},          // exactly 5 %
        {100.0f, 95.0f, 94.0f, 1.0f, 0.55f},
        {100.0f, 90.0f, 90.0f, 1.0f, 0.55f},          // exactly 10 %
        {100.0f, 90.0f, 89.0f, 1.0f, 1.0f},
        {100.0f, 60.0f, 61.0f, 1.0f, 1.0f},           // 40 %, moving away
        {100.0f, 98.5f, 98.5f, 2.0f, std::nullopt},   // 1.5 % is inside a doubled band
        {100.0f, 98.0f, 98.0f, 2.0f, 0.02f},
        {0.0f, -0.5f, -0.5f, 1.0f, 1.0f},             // target 0: the absolute error
        {-50.0f, -45.0f, -45.0f, 1.0f, 0.55f},        // below a negative target, 10 %
    };
    for (const auto& c : cases) {
        float channel = 0.25f;
        // After the channel come the gain, the look-ahead and the tolerance. With a gain of -1 a
        // positive error raises the channel.
        updateLinear(c.target, c.current, c.previous, channel, -1.0f, 0.0f, c.tolerance);
        const float error = c.target - c.current;
        // For 99 rising from 98 the error is 1 and the factor 0.27, so the channel goes from 0.25
        // to 0.25 + 0.27 * 1 * 0.5 = 0.385. The comparison is exact, so regrouping these products
        // could fail the test through rounding alone.
        const float expected = c.k ? clamp1(0.25f - *c.k * std::fabs(error) * (sign(error) * -1.0f * 0.5f)) : 0.25f;
        EXPECT_EQ(channel, expected) << c.current << " from " << c.previous << " to " << c.target;
        // The debug variant must give the identical value, so a change to one of the two functions
        // has to be made in the other.
        float twin = 0.25f;
        updateLinearDebug(c.target, c.current, c.previous, twin, -1.0f, 0.0f, c.tolerance);
        EXPECT_EQ(twin, channel);
    }

    float channel = 0.9f;
    updateLinear(100.0f, 50.0f, 50.0f, channel, -1.0f, 0.0f, 1.0f);
    EXPECT_EQ(channel, 1.0f) << "clamped";
    channel = 0.9f;
    // The rate is (50 - 40) / 0.5 = 20, so a look-ahead of 1 predicts 70 and leaves an error of 30
    // instead of 50.
    updateLinear(100.0f, 50.0f, 40.0f, channel, -1.0f, 1.0f, 1.0f);
    EXPECT_EQ(channel, clamp1(0.9f - 30.0f * (-0.5f))) << "the error is predicted a look-ahead on: 100 - 70";
    // A rate is a change divided by the step, which a step of 0 does not allow; the channel must
    // then keep its value.
    timer.timeIncrease = 0.0f;
    channel = 0.3f;
    updateLinear(100.0f, 50.0f, 40.0f, channel, -1.0f, 0.0f, 1.0f);
    EXPECT_EQ(channel, 0.3f) << "no step, no rate";
}

TEST_F(ControlFunctionsTest, TheAngleRegulatorsFollowTheDegreeBandsAndTheLimitedOnesWidenThem)
{
    // The regulator takes radians, while its bands are easier to read in degrees.
    const float deg = 0.017453292f;
    const struct {
        // The change is signed like the error: -0.001 shrinks an error of plus two degrees and
        // enlarges one of minus two. A change of 0 falls in with the shrinking cases.
        float error, change;
        std::optional<float> k;
    } cases[] = {
        {0.4f * deg, 0.0f, std::nullopt},           // shrinking inside half a degree
        {0.4f * deg, 0.001f, 28.647888f},          // growing
        {0.008726646f, 0.0f, 0.57295775f},          // exactly half a degree
        {0.0174f, 0.0f, 0.57295775f},
        {0.017453292f, 0.0f, 11.459155f},           // exactly one
        {0.017453292f, 0.001f, 57.295776f},
        {0.034906585f, -0.001f, 45.83662f},         // two degrees, shrinking
        {-0.034906585f, -0.001f, 85.943665f},       // growing the other way
        {0.06981317f, 0.0f, 57.295776f},            // four degrees
        {-0.2f, 0.0f, 57.295776f},
    };
    for (const auto& c : cases) {
        float channel = 0.1f;
        updateAngle(c.error, c.change, channel, 2.0f, 0.0f, 1.0f);
        // At half a degree, 0.008726646 * 0.57295775 is 0.005, and the gain 2 times the step 0.5
        // is 1, so the channel goes from 0.1 to 0.095. A missing factor means the dead band, where
        // the channel stays as it was.
        const float expected =
            c.k ? clamp1(0.1f - sign(c.error) * 2.0f * 0.5f * std::fabs(c.error) * *c.k) : 0.1f;
        EXPECT_EQ(channel, expected) << c.error << " changing by " << c.change;
        float twin = 0.1f;
        updateAngleDebug(c.error, c.change, twin, 2.0f, 0.0f, 1.0f);
        EXPECT_EQ(twin, channel);
    }
    float channel = 0.98f;
    updateAngle(-0.5f, 0.0f, channel, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(channel, 1.0f);

    // Inside the dead band of one degree, an outer value three times its
    // limit, or an error turning three times the rate limit, forces level 3.
    const float small = 0.2f * deg;
    // The factors are those of the two-degree cases above, for a shrinking and for a growing
    // error, although the error here is just 0.2 degrees.
    const struct {
        float change;
        float k;
    } limited[] = {{-0.0001f, 45.83662f}, {0.0001f, 85.943665f}};
    for (const auto& l : limited) {
        // 0.2 degrees are about 0.00349 radians, so the shrinking case gives -0.5 * 0.00349 *
        // 45.83662, about -0.08, and the growing one about -0.15.
        const float expected = clamp1(0.0f - (1.0f * 1.0f * 0.5f) * std::fabs(small) * l.k);
        float value = 0.0f;
        // The outer value is -3 against a limit of 1, so its size counts and not its sign.
        updateAngleOuterLimit(small, l.change, value, 1.0f, 0.0f, 1.0f, -3.0f, 1.0f);
        EXPECT_EQ(value, expected) << l.change;
        value = 0.0f;
        updateAngleOuterLimitDebug(small, l.change, value, 1.0f, 0.0f, 1.0f, -3.0f, 1.0f);
        EXPECT_EQ(value, expected);
        value = 0.0f;
        // The limit is derived from the case itself: a change of 0.0001 in a step of 0.5 is a rate
        // of 0.0002, and a third of that is passed, so the rate is three times its limit.
        updateAngleAccelerationLimit(small, l.change, value, 1.0f, 0.0f, 1.0f, std::fabs(l.change / 0.5f) / 3.0f);
        EXPECT_NEAR(value, expected, 1e-6f);
        value = 0.0f;
        updateAngleAccelerationLimitDebug(small, l.change, value, 1.0f, 0.0f, 1.0f, std::fabs(l.change / 0.5f) / 3.0f);
        EXPECT_NEAR(value, expected, 1e-6f);
    }
    channel = 0.4f;
    updateAngleOuterLimit(small, -0.0001f, channel, 1.0f, 0.0f, 1.0f, 0.1f, 1.0f);
    EXPECT_EQ(channel, 0.4f) << "a small outer value leaves the dead band alone";

    // Read right before the call, because the regulator calls above have already moved this shared
    // index.
    const int before = currentCheckpoint;
    updateAngleOuterLimit(small, 0.0f, channel, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    // The index runs round a fixed number of places, so the expected value needs the remainder in
    // case the two advances pass the end.
    EXPECT_EQ(currentCheckpoint, (before + 2) % c_checkpointCount) << "its own and the shared step's";
    EXPECT_STREQ(codeCheckpointsStr[currentCheckpoint], "AIPlanInterpreter/ControlFunctions");
}

TEST_F(ControlFunctionsTest, TheSimpleAndBangBangRegulatorsSetTheirCommand)
{
    float channel = 0.7f;
    simpleReg(0.3f, 2.0f, 5.0f, channel);
    EXPECT_EQ(channel, -1.0f);
    // The channel still holds -1 from the first call; the result is the second argument itself,
    // not a sum with the old value.
    simpleReg(0.5f, 0.25f, 5.0f, channel);
    EXPECT_EQ(channel, 0.25f);

    // Far from the target and at rest: full command towards it, and the
    // change of command remembered for the next response sample.
    float lastValue = 0.0f, lastRate = 0.0f, lastChange = 0.0f, response = 1.0f, command = 0.0f;
    // The stored change is the old command minus the new one, 0 - 0.5 = -0.5. It was 0 on entry,
    // so this call takes no response sample.
    regulator(10.0f, 0.0f, lastValue, lastRate, lastChange, response, 0.5f, command);
    EXPECT_EQ(command, 0.5f);
    EXPECT_EQ(lastChange, -0.5f);
    EXPECT_EQ(response, 1.0f) << "no sample before a command change";
    // Now the stored change is not zero, so a sample is taken. The value has not moved, the sample
    // is 0, and the estimate falls from 1 to 0.8. The second call depends on the state left by the
    // first.
    regulator(-10.0f, 0.0f, lastValue, lastRate, lastChange, response, 0.5f, command);
    EXPECT_EQ(command, -0.5f);
    EXPECT_EQ(response, 0.8f) << "a zero sample, within twice the estimate";
}

TEST_F(ControlFunctionsTest, ARayLeavesABoxThroughTheEdgeItMeetsAndSegmentsAndBoxesMeetWhereTheyOverlap)
{
    const Pos2 lo(0.0f, 0.0f), hi(2.0f, 2.0f), centre(1.0f, 1.0f);
    const struct {
        const char* name;
        Pos2 from;
        Vec2 dir;
        bool hit;
        Pos2 exit;
    } rays[] = {
        {"along +first", centre, Vec2(1, 0), true, Pos2(2, 1)},
        {"along -first", centre, Vec2(-1, 0), true, Pos2(0, 1)},
        {"along +second", centre, Vec2(0, 1), true, Pos2(1, 2)},
        {"along -second", Pos2(0.5f, 1.0f), Vec2(0, -1), true, Pos2(0.5f, 0)},
        {"through the corner", centre, Vec2(1, 1), true, Pos2(2, 2)},
        {"from the edge", Pos2(2, 1), Vec2(1, 0), true, Pos2(2, 1)},
        {"outside", Pos2(2.5f, 1), Vec2(-1, 0), false, Pos2(9, 9)},
        {"no direction", centre, Vec2(0, 0), false, Pos2(9, 9)},
    };
    for (const auto& r : rays) {
        // 9, 9 lies outside the box and marks an exit that was not written: a miss must leave it
        // untouched.
        Pos2 exit(9, 9);
        EXPECT_EQ(getIntersection(lo, hi, r.dir, r.from, exit), r.hit) << r.name;
        EXPECT_EQ(exit, r.exit) << r.name;
    }
    Pos2 exit;
    // Both corners have the first coordinate 1, so the box has no width and the starting point
    // already lies on its edge.
    EXPECT_TRUE(getIntersection(Pos2(1, 0), Pos2(1, 2), Vec2(1, 0), Pos2(1, 0.5f), exit));
    EXPECT_EQ(exit, Pos2(1, 0.5f)) << "a flat box gives the point itself";

    // The bounds belong to the box: its upper corner is inside, and 0.001 beyond it is outside.
    EXPECT_TRUE(isInBox(hi, lo, hi));
    EXPECT_FALSE(isInBox(Pos2(1, 2.001f), lo, hi));

    Pos2 a0(0, 1), a1(4, 1), b0(2, 0), b1(2, 3), out0(9, 9), out1(9, 9);
    // Starts true, so the plain crossing below has to clear it.
    bool overlap = true;
    // The last two arguments match the coordinate along which each segment runs here, 0 for a and
    // 1 for b. A single crossing writes out0 and leaves out1 at 9, 9.
    EXPECT_TRUE(getLineIntersections(a0, a1, b0, b1, out0, out1, overlap, 0, 1));
    EXPECT_EQ(out0, Pos2(2, 1));
    EXPECT_EQ(out1, Pos2(9, 9));
    EXPECT_FALSE(overlap);
    Pos2 c0(3, 1), c1(6, 1);
    // Both segments lie on one line and share the stretch from 3 to 4, so the outputs are the
    // start of c and the end of a.
    EXPECT_TRUE(getLineIntersections(a0, a1, c0, c1, out0, out1, overlap, 0, 0));
    EXPECT_EQ(out0, c0);
    EXPECT_EQ(out1, a1);
    EXPECT_TRUE(overlap);
    Pos2 d0(-3, 1), d1(0, 1);
    EXPECT_FALSE(getLineIntersections(a0, a1, d0, d1, out0, out1, overlap, 0, 0)) << "touching ends only";

    Pos2 aMin(0, 0), aMax(4, 4);
    const struct {
        const char* name;
        Pos2 bMin, bMax;
        bool meet;
        // For the overlapping corner these are the lowest and highest corners of the shared area,
        // 2, 3 and 4, 4. When one box spans the other in the first coordinate, they are the two
        // ends of a single edge, such as 0, 3 and 4, 3. Boxes that are apart leave both at 9, 9.
        Pos2 out0, out1;
    } boxes[] = {
        {"overlapping corner", Pos2(2, 3), Pos2(6, 5), true, Pos2(2, 3), Pos2(4, 4)},
        {"spanning in the first coordinate", Pos2(-1, 3), Pos2(5, 6), true, Pos2(0, 3), Pos2(4, 3)},
        {"inside in the first coordinate", Pos2(1, -1), Pos2(2, 6), true, Pos2(1, 4), Pos2(2, 4)},
        {"apart", Pos2(5, 0), Pos2(6, 1), false, Pos2(9, 9), Pos2(9, 9)},
    };
    for (const auto& b : boxes) {
        Pos2 bMin = b.bMin, bMax = b.bMax, o0(9, 9), o1(9, 9);
        EXPECT_EQ(getBoxIntersections(aMin, aMax, bMin, bMax, o0, o1), b.meet) << b.name;
        EXPECT_EQ(o0, b.out0) << b.name;
        EXPECT_EQ(o1, b.out1) << b.name;
    }
}

} // namespace
} // namespace vhtest::ai
