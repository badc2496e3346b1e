/*
 * Checks the soldier's motion helpers with plain values and no fixture: the ramp of the movement
 * factor, the snapping and cleaning of inputs, the rebuilding of a skewed frame and the look back
 * into past positions. Expected results are worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "gameobjects/SoldierMotion.h"

using namespace kelv::sarn;
using namespace kelv::vh::gameobjects;

TEST(SoldierMotion, MovementRampsUpInSevenTicksAndDecaysInEleven)
{
    signed char v = 0;
    std::vector<int> up;
    for (int i = 0; i < 8; ++i) {
        // Six steps of 20 reach 120; the seventh would be 140, past a signed char, and stops at
        // 127.
        applyMovementFactors(0.05f, 20, 12, v); // inside the snap band: only the sign counts
        up.push_back(v);
    }
    EXPECT_EQ(up, (std::vector<int>{20, 40, 60, 80, 100, 120, 127, 127}));

    std::vector<int> down;
    // 127 less ten steps of 12 leaves 7, and the eleventh stops at 0 instead of -5. The size limit
    // ends the loop should v never reach 0.
    while (v != 0 && down.size() < 20) {
        applyMovementFactors(0.0f, 20, 12, v);
        down.push_back(v);
    }
    EXPECT_EQ(down, (std::vector<int>{115, 103, 91, 79, 67, 55, 43, 31, 19, 7, 0}));

    // The lower limit is -127, not the type's -128: -120 - 20 is cut there, so both directions
    // have the same top.
    const struct {
        float input;
        int from, to;
    } cases[] = {
        {-1.0f, 50, -20},   // the other sign first jumps to 0
        {1.0f, -5, 20},
        {-1.0f, -120, -127},
        {0.0f, -10, 0},     // decay never crosses 0
        {0.0f, -30, -18},
        {0.0f, 5, 0},
    };
    for (const auto& c : cases) {
        signed char value = static_cast<signed char>(c.from);
        applyMovementFactors(c.input, 20, 12, value);
        EXPECT_EQ(value, c.to) << c.input << " from " << c.from;
    }
}

TEST(SoldierMotion, InputSnapAndCleaning)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Snapping starts above 0.1 in size, with 0.1 itself kept; cleaning keeps sizes from 0.001 to
    // 99999 and turns the rest to 0.
    const struct {
        float in, snapped, cleaned;
    } cases[] = {
        {0.05f, 0.05f, 0.05f}, {0.11f, 1.0f, 0.11f},        {-0.2f, -1.0f, -0.2f},
        {-0.1f, -0.1f, -0.1f}, {0.0005f, 0.0005f, 0.0f},    {-0.0009f, -0.0009f, 0.0f},
        {0.001f, 0.001f, 0.001f}, {99999.0f, 1.0f, 99999.0f}, {99999.5f, 1.0f, 0.0f},
        {-1e6f, -1.0f, 0.0f},  {inf, 1.0f, 0.0f},           {-inf, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(snapMoveInput(c.in), c.snapped) << c.in;
        EXPECT_EQ(cleanInputValue(c.in), c.cleaned) << c.in;
    }
    EXPECT_EQ(cleanInputValue(nan), 0.0f);
}

TEST(SoldierMotion, OrthonormaliseKeepsTheUpDirection)
{
    Mat4 m;
    m.setRow(0, Vec3(2.0f, 0.0f, 0.0f));
    // This up leans against both others (dot 0.6 with row 0, 0.48 with row 2), so side and forward
    // have to give way.
    m.setRow(1, Vec3(0.3f, 0.9f, 0.1f));
    m.setRow(2, Vec3(0.0f, 0.2f, 3.0f));
    m.setTranslation(Vec3(5.0f, 6.0f, 7.0f));
    Vec3 wantUp(0.3f, 0.9f, 0.1f);
    wantUp.normalize();
    orthonormaliseAroundUp(m);
    const Vec3 side = m.getRow(0), up = m.getRow(1), forward = m.getRow(2);
    for (const Vec3& axis : {side, up, forward})
        EXPECT_NEAR(axis.length(), 1.0f, 1e-5f);
    EXPECT_NEAR(dot(side, up), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(side, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(up, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(dot(up, wantUp), 1.0f, 1e-5f);
    EXPECT_GT(forward.z, 0.9f);
    // 1 here means the frame isn't mirrored, which the lengths and right angles above can't tell.
    EXPECT_NEAR(dot(cross(up, forward), side), 1.0f, 1e-5f);
    EXPECT_EQ(m.getTranslation(), Vec3(5.0f, 6.0f, 7.0f));
}

TEST(SoldierMotion, LookBackInterpolatesTheHistoryRing)
{
    // Update n wrote (n, 0, 0) into slot n mod 16, so the answer's x is the
    // update number lag seconds ago: newest - t.
    for (int updates : {16, 23, 40, 47}) {
        std::array<Pos3, c_positionHistorySize> history{};
        for (int n = 0; n < updates; ++n)
            history[static_cast<std::size_t>(n % c_positionHistorySize)] = Pos3(static_cast<float>(n), 0.0f, 0.0f);
        // The next slot to write holds the oldest entry: after 23 updates that is slot 7 with
        // update 7, and the newest is update 22 in slot 6.
        const std::uint32_t next = static_cast<std::uint32_t>(updates % c_positionHistorySize);
        const float newest = static_cast<float>(updates - 1);
        const struct {
            float lag, back;
        } cases[] = {
            {0.25f, 7.5f},          // latency 0.1 and a ping of 150 ms
            {0.3f, 9.0f},           // a ping cut to 0.2 s
            {0.0f, 0.0f},
            {1.0f / 30.0f, 1.0f},
            {20.0f / 30.0f, 14.0f}, // whole updates capped at 14
            {20.5f / 30.0f, 14.5f}, // the fraction kept
            {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        };
        for (const auto& c : cases) {
            // 0.25 s at 30 a second is 7.5 updates, so after 23 updates x is 22 - 7.5 = 14.5. The
            // cap of 14 plus a fraction reaches back no further than newest - 15, the oldest in
            // the ring.
            const Pos3 p = lookBackPosition(history, next, c.lag, 30.0f);
            EXPECT_NEAR(p.x, newest - c.back, 2e-3f) << "lag " << c.lag << " after " << updates;
        }
        // A negative look-back stays inside the ring.
        for (float lag : {-0.1f, -1e9f, -std::numeric_limits<float>::infinity()}) {
            const Pos3 p = lookBackPosition(history, next, lag, 30.0f);
            EXPECT_GE(p.x, newest - 16.0f);
            EXPECT_LE(p.x, newest + 1.0f);
        }
    }
}
