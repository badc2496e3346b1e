// The geometry of a bot's vision: lines per candidate, the compass sectors
// of a direction, and how a view shortens the sectors' inertias.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/bot/BotSensing.h"

using namespace kelv::vh::ai;
using kelv::sarn::Vec3;

TEST(BotSensing, ACandidateGetsThirtyTimesItsRadiusOverItsDistanceInLinesOneToTen)
{
    struct Case {
        float radius, distance;
        int lines;
    };
    // 30 * 2 / 10 gives 6 lines; 30 * 5 / 1 = 150 is cut to 10 and 30 * 0.1 / 100 = 0.03 is raised
    // to 1. A distance of zero or less gives the full 10.
    for (const Case c : {Case{1, 30, 1}, Case{2, 10, 6}, Case{5, 1, 10}, Case{0.1f, 100, 1}, Case{1, 0, 10},
                         Case{1, -3, 10}, Case{0, 5, 1}})
        EXPECT_EQ(senseLineCount(c.radius, c.distance), c.lines) << c.radius << " at " << c.distance;
}

TEST(BotSensing, ADirectionFallsInOneDiagonalAndOneAxisSectorWeightedByItsAngleToTheFirstBoundary)
{
    // -1 lies outside both rings (0 to 3 and 4 to 7), so finding it unchanged shows that a
    // vertical direction leaves the sector unwritten.
    int d = -1, a = -1;
    float wd = 0, wa = 0;
    EXPECT_FALSE(computeQuadrants(d, a, wd, wa, Vec3(0, 1, 0)));
    EXPECT_EQ(d, -1);

    // +x is the middle of diagonal sector 1, 45 degrees from its boundary, hence cos 45 = 0.707.
    // It is also the far end of axis sector 4, whose weight runs from 1 at +z down to 0 here.
    ASSERT_TRUE(computeQuadrants(d, a, wd, wa, Vec3(1, 0, 0)));
    EXPECT_EQ(d, 1);
    EXPECT_NEAR(wd, 0.7071068f, 1e-6f);
    EXPECT_EQ(a, 4);
    EXPECT_NEAR(wa, 0.0f, 1e-6f);

    ASSERT_TRUE(computeQuadrants(d, a, wd, wa, Vec3(0, 0, 1)));
    EXPECT_EQ(d, 0);
    EXPECT_NEAR(wd, 0.7071068f, 1e-6f);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(wa, 1.0f);

    ASSERT_TRUE(computeQuadrants(d, a, wd, wa, Vec3(-2, 5, 0))); // normalised first
    EXPECT_EQ(d, 3);
    EXPECT_EQ(a, 7);
    EXPECT_GT(wd, 0.0f);
    EXPECT_GT(wa, 0.0f);

    // Every bearing gives a sector of each ring and weights in 0..1.
    for (int deg = 0; deg < 360; deg += 7) {
        const float r = static_cast<float>(deg) * 3.14159265f / 180;
        ASSERT_TRUE(computeQuadrants(d, a, wd, wa, Vec3(std::sin(r), 0, std::cos(r))));
        EXPECT_TRUE(d >= 0 && d <= 3 && a >= 4 && a <= 7) << deg;
        // The small margin above 1 allows for float rounding.
        EXPECT_TRUE(wd >= 0 && wd <= 1.0001f && wa >= 0 && wa <= 1.0001f) << deg;
    }
}

TEST(BotSensing, TheViewShortensEachSectorByTheShareOfItThatTheWidestBandCovers)
{
    const float h = frustumUpdateAngle(0, 0) / 2; // 50 degrees
    auto bearing = [](float deg) {
        // Bearing 0 is +z and 90 is +x.
        const float r = deg * 3.14159265f / 180;
        return Vec3(std::sin(r), 0, std::cos(r));
    };
    struct Case {
        float bearing;
        float factor[c_sensingSectors];
    };
    // Sectors 0 to 3 are centred on bearings 0, 90, 180 and 270; sectors 4 to 7 start there. Each
    // spans 90 degrees. At bearing 10 the view covers -40 to 60: 85 degrees of sector 0, leaving
    // 1/18, and 60 of sector 4, leaving 1/3.
    const Case cases[] = {
        {0, {0, 17.f / 18, 1, 17.f / 18, 4.f / 9, 1, 1, 4.f / 9}},
        {10, {1.f / 18, 5.f / 6, 1, 1, 1.f / 3, 1, 1, 5.f / 9}},
        {350, {1.f / 18, 1, 1, 5.f / 6, 5.f / 9, 1, 1, 1.f / 3}},
    };
    for (const Case& c : cases) {
        float inertia[c_sensingSectors] = {};
        // From -100 to 20 each inertia ages by 120 before the view scales it; scaling the initial
        // zeros first would leave 120 everywhere.
        float last = -100.0f;
        updateSensingInertias(inertia, last, 20.0f, h, bearing(c.bearing));
        EXPECT_EQ(last, 20.0f);
        for (int k = 0; k < c_sensingSectors; ++k)
            EXPECT_NEAR(inertia[k], 120.0f * c.factor[k], 1e-3f) << "bearing " << c.bearing << " sector " << k;
    }

    // Straight up: only the ageing.
    float inertia[c_sensingSectors] = {1, 2, 3, 4, 5, 6, 7, 8};
    float last = 10.0f;
    updateSensingInertias(inertia, last, 12.5f, h, Vec3(0, -1, 0));
    for (int k = 0; k < c_sensingSectors; ++k)
        EXPECT_EQ(inertia[k], static_cast<float>(k + 1) + 2.5f);
}

TEST(BotHearing, TheChanceOfMissingASoundFallsWithNearnessAndTheListenersSpeed)
{
    struct Case {
        float speedShare, distanceShare, miss;
    };
    // The miss chance runs from 0.01 to 0.1 with distance, 0.055 at half way, and is then
    // multiplied by one minus the speed share: half speed gives 0.0275, full speed 0.
    for (const Case c : {Case{0, 0.5f, 0.055f}, Case{0.5f, 0.5f, 0.0275f}, Case{1, 0.5f, 0}, Case{0, 0, 0.01f},
                         Case{0, 1, 0.1f}})
        EXPECT_NEAR(hearingMissChance(0.01f, 0.1f, c.speedShare, c.distanceShare), c.miss, 1e-7f)
            << c.speedShare << " " << c.distanceShare;
}

TEST(BotHearing, ShotsMakeAttackersForAWindowThatShrinksWithTheirNumber)
{
    EXPECT_EQ(incomingFireWindow(1), 5.0f);
    EXPECT_EQ(incomingFireWindow(24), 2.5f);
    EXPECT_EQ(attackerWindow(1), 300.0f);
    // 300 / 40 would be 7.5, but the window stops shrinking at 10; ten shots give 300 / 10 = 30.
    EXPECT_EQ(attackerWindow(40), 10.0f);
    EXPECT_EQ(attackerWindow(10), 30.0f);
}
