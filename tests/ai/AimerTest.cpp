// The aimer: which samples it takes, and its firing directions flown step
// by step by a separate Python integration, with and without drag.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/core/Aimer.h"
#include "support/CommandOutput.h"
#include "support/TempDir.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Vec3;
using kelv::vh::ai::Aimer;

// The first sample has nothing before it to be too close to, so time 0 is accepted. The second
// comes 0.5 ms later and is refused, and the third, a full second on, is taken again.
TEST(AimerTest, TakesTheFirstSampleAndNoneWithinAMillisecond)
{
    Aimer aimer;
    EXPECT_TRUE(aimer.addTargetSample(Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), 0.0f));
    EXPECT_FALSE(aimer.addTargetSample(Vec3(9.0f, 0.0f, 0.0f), Vec3(), 0.0005f));
    EXPECT_TRUE(aimer.addTargetSample(Vec3(2.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 3.0f), 1.0f));
    Vec3 at;
    // The prediction runs from the latest accepted sample: two seconds at 3 along z give 3 * (3 -
    // 1) = 6. An x of 9 or a count of three would mean that the refused sample got in.
    aimer.getPredictedTargetPosition(3.0f, at);
    EXPECT_EQ(at, Vec3(2.0f, 0.0f, 6.0f));
    EXPECT_EQ(aimer.getSampleCount(), 2);
}

// Each case is solved first and its shot written as one line of a file. The script then flies the
// whole file and answers with a miss and an arrival time per line, so cases, impacts and answers
// are matched by their order alone.
TEST(AimerTest, DirectionsMeetTheTargetWhenFlown)
{
    const struct {
        const char* name;
        Vec3 position;
        Vec3 velocity;
        // A larger precision asks for a finer search: 0.5 is the coarse case and is allowed 2 m of
        // miss, where 1 must come within 5 cm.
        float speed, gravity, drag, precision;
        bool highArc;
        float tolerance; // metres of miss allowed at that precision
    } cases[] = {
        {"straight ahead, no gravity", {0, 0, 200}, {0, 0, 0}, 300, 0, 0, 1, false, 0.05f},
        {"level, gravity", {150, 0, 150}, {0, 0, 0}, 250, -9.81f, 0, 1, false, 0.05f},
        {"crossing, uphill", {40, 25, 300}, {12, 0, -3}, 400, -9.81f, 0, 1, false, 0.05f},
        {"high arc", {0, -5, 120}, {0, 0, 0}, 60, -9.81f, 0, 1, true, 0.05f},
        {"drag, level", {0, 0, 250}, {0, 0, 0}, 300, -9.81f, 0.05f, 1, false, 0.05f},
        {"drag, moving away", {-80, 10, 220}, {0, 0, 15}, 200, -9.81f, 0.1f, 1, false, 0.05f},
        {"drag, high arc", {30, 0, 90}, {-2, 0, 0}, 50, -9.81f, 0.02f, 1, true, 0.05f},
        {"coarse", {0, 0, 200}, {0, 0, 0}, 250, -9.81f, 0, 0.5f, false, 2.0f},
    };
    TempDir temp;
    std::ofstream shots(temp / "shots.txt");
    // The sample is two seconds old when the shot is fired, so the aimer must first move the
    // target on. The crossing one has by then gone 24 m in x and -6 m in z.
    const float now = 2.0f;
    std::vector<float> impacts;
    for (const auto& c : cases) {
        Aimer aimer;
        aimer.m_speed = c.speed;
        aimer.m_gravity = c.gravity;
        aimer.m_drag = c.drag;
        // Sampled at 0, fired at now.
        ASSERT_TRUE(aimer.addTargetSample(c.position, c.velocity, 0.0f));
        Vec3 direction;
        Vec3 target;
        float impact = 0.0f;
        ASSERT_TRUE(aimer.getFiringDirection(now, c.precision, c.highArc, direction, target, &impact)) << c.name;
        EXPECT_NEAR(direction.length(), 1.0f, 1e-4f) << c.name;
        impacts.push_back(impact);
        // Thirteen numbers in the order the script reads them: position, velocity, speed, gravity,
        // drag, time of firing, direction. A change here has to be made in the script too.
        shots << c.position.x << ' ' << c.position.y << ' ' << c.position.z << ' ' << c.velocity.x << ' '
              << c.velocity.y << ' ' << c.velocity.z << ' ' << c.speed << ' ' << c.gravity << ' ' << c.drag << ' '
              << now << ' ' << direction.x << ' ' << direction.y << ' ' << direction.z << '\n';
    }
    // Closing flushes the stream; without it the script could read a file that lacks its last
    // lines.
    shots.close();
    std::istringstream flown(
        commandOutput("python3 " VH_TESTS_DIR "/ai/aimer_flight.py '" + (temp / "shots.txt") + "'"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        float miss = -1.0f;
        float arrival = -1.0f;
        // Stops at the first missing pair, since after a failed read the later ones would fail as
        // well.
        ASSERT_TRUE(flown >> miss >> arrival) << "no flight for " << cases[i].name;
        EXPECT_LT(miss, cases[i].tolerance) << cases[i].name;
        EXPECT_NEAR(arrival, impacts[i], 0.01f) << cases[i].name;
    }
}

TEST(AimerTest, GivesUpWhereNoElevationReachesOrTheSearchCannotSettle)
{
    const struct {
        const char* name;
        Vec3 position;
        Vec3 velocity;
        float speed, precision;
    } cases[] = {
        {"out of range", {0, 0, 5000}, {0, 0, 0}, 100, 1},
        {"escaping faster than the shot", {0, 0, 100}, {0, 0, 1e30f}, 100, 1},
        // So fine a step that 1025 trials never bracket the target.
        {"too fine to bracket", {0, 60, 100}, {0, 0, 0}, 300, 1e6f},
    };
    for (const auto& c : cases) {
        Aimer aimer;
        aimer.m_speed = c.speed;
        aimer.m_gravity = -9.81f;
        aimer.addTargetSample(c.position, c.velocity, 0.0f);
        Vec3 direction;
        Vec3 target;
        EXPECT_FALSE(aimer.getFiringDirection(0.0f, c.precision, false, direction, target, nullptr)) << c.name;
    }
    // Finer than the cap allows to settle, yet bracketed: the cap ends it.
    Aimer aimer;
    aimer.m_speed = 300.0f;
    aimer.m_gravity = -9.81f;
    aimer.addTargetSample(Vec3(0.0f, 0.0f, 300.0f), Vec3(), 0.0f);
    Vec3 direction;
    Vec3 target;
    // Success here means that a direction is returned when the trials run out. How near it comes
    // to the target is not checked.
    EXPECT_TRUE(aimer.getFiringDirection(0.0f, 200.0f, false, direction, target, nullptr));
}

} // namespace
} // namespace vhtest::ai
