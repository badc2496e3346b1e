// A soldier's walking step at the edge of its walking cone, its channel
// groups released, and its pose keys from every pose to every pose.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/interpreter/ControlTemplateFixture.h"
#include "ai/interpreter/InfanteryControl.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

class InfanteryControlTest : public ControlTemplateFixture {
protected:
    InfanteryControlTest() { controls.m_rollScale = 1.0f; }
    // One step from a soldier looking along z; answers whether it turned.
    bool step(const Vec3& d, float throttle = 6.0f)
    {
        bool turning = false;
        EXPECT_TRUE(infanteryControlTowardsDirection(d, &input, camera, controls, 0.0f, turning, throttle));
        return turning;
    }
};

TEST_F(InfanteryControlTest, ASoldierWalksWithinItsConeAndOtherwiseStandsAndTurns)
{
    // The horizontal component to the right whose yaw error is exactly the
    // cone's edge, found in single precision as the step computes it.
    float x = std::sin(c_infanteryWalkCone);
    for (int i = 0; i < 200 && std::acos(x) - 1.5707964f != -c_infanteryWalkCone; ++i)
        x = std::nextafter(x, std::acos(x) - 1.5707964f > -c_infanteryWalkCone ? 1.0f : 0.0f);
    ASSERT_EQ(std::acos(x) - 1.5707964f, -c_infanteryWalkCone);
    const float z = std::sqrt(1.0f - x * x);

    EXPECT_FALSE(step(Vec3(x, 0.0f, z))) << "exactly at the edge it walks";
    EXPECT_EQ(at(io::PIThrottle), 1.0f) << "no sensitivity: full throttle";
    EXPECT_LT(at(io::PIMouseLookX), 0.0f) << "and turns right as it goes";

    float wider = x;
    while (std::acos(wider) - 1.5707964f == -c_infanteryWalkCone)
        wider = std::nextafter(wider, 1.0f);
    EXPECT_TRUE(step(Vec3(wider, 0.0f, std::sqrt(1.0f - wider * wider))));
    EXPECT_EQ(at(io::PIThrottle), 0.0f);
    EXPECT_TRUE(step(Vec3(-x, 0.0f, z)) == false) << "the cone is the same on the left";
    EXPECT_TRUE(step(Vec3(0.0f, 0.0f, -1.0f))) << "behind: always turns";
    EXPECT_EQ(at(io::PIThrottle), 0.0f);

    input.values[io::PIMouseLookX] = 0.5f;
    EXPECT_FALSE(step(Vec3(0.0f, 1.0f, 0.0f))) << "no horizontal part: straight on";
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_EQ(at(io::PIMouseLookX), 0.0f) << "the view is held along its own axis";

    controls.m_throttleSensitivity = 8.0f;
    step(Vec3(0, 0, 1), 6.0f);
    EXPECT_EQ(at(io::PIThrottle), 0.75f);
    step(Vec3(0, 0, 1), -9.0f);
    EXPECT_EQ(at(io::PIThrottle), -1.0f);
}

TEST_F(InfanteryControlTest, ASoldierWhoseWayLiesStraightBehindTurnsRoundAndThenWalks)
{
    // It turns by its horizontal look value at 3 rad/s, in steps of a thirtieth.
    float heading = 0.0f;
    int steps = 0;
    for (; steps < 90 && step(Vec3(0.0f, 0.0f, -1.0f)); ++steps) {
        heading -= at(io::PIMouseLookX) * 3.0f / 30.0f;
        camera.setRow(0, Vec3(std::cos(heading), 0.0f, -std::sin(heading)));
        camera.setRow(2, Vec3(std::sin(heading), 0.0f, std::cos(heading)));
    }
    EXPECT_GT(steps, 0) << "it first stands and turns";
    EXPECT_LT(steps, 90) << "and walks within three seconds";
    EXPECT_EQ(at(io::PIThrottle), 1.0f);
    EXPECT_GT(heading, 0.0f) << "round to the right";
}

TEST_F(InfanteryControlTest, ASoldierWalksRoundAnObstacleToAPoint150MetresAwayInOneAndAHalfTimesItsWalkingTime)
{
    // The soldier turns by its horizontal look value and walks by its
    // throttle at 6 m/s, on flat ground; the path goes round a box that
    // stands across the straight line.
    const float speed = 6.0f, turnRate = 3.0f, dt = 1.0f / 30.0f;
    const kelv::sarn::Pos2 path[] = {{0.0f, 0.0f}, {9.0f, 68.0f}, {9.0f, 82.0f}, {0.0f, 150.0f}};
    float length = 0.0f;
    for (int i = 1; i < 4; ++i)
        length += kelv::sarn::distance(path[i - 1], path[i]);
    const int limit = static_cast<int>(1.5f * length / speed / dt);

    kelv::sarn::Pos2 pos(0.0f, 0.0f);
    float heading = 1.2f; // starts facing well off its way
    int next = 1, steps = 0, turningSteps = 0;
    for (; steps < limit && next < 4; ++steps) {
        camera.setRow(0, Vec3(std::cos(heading), 0.0f, -std::sin(heading)));
        camera.setRow(2, Vec3(std::sin(heading), 0.0f, std::cos(heading)));
        const kelv::sarn::Vec2 to = path[next] - pos;
        if (to.length() < 1.0f) {
            ++next;
            continue;
        }
        turningSteps += step(Vec3(to.x / to.length(), 0.0f, to.y / to.length()), speed);
        heading -= at(io::PIMouseLookX) * turnRate * dt;
        pos += kelv::sarn::Vec2(std::sin(heading), std::cos(heading)) * (at(io::PIThrottle) * speed * dt);
        EXPECT_FALSE(pos.x > -5.0f && pos.x < 5.0f && pos.y > 70.0f && pos.y < 80.0f) << "inside the box at step " << steps;
    }
    EXPECT_LT(kelv::sarn::distance(pos, path[3]), 6.0f) << "after " << steps << " of " << limit << " steps";
    EXPECT_GT(turningSteps, 0) << "it first turned on the spot";
}

TEST_F(InfanteryControlTest, ResetsReleaseTheirGroupsAndPoseKeysToggleBetweenPoses)
{
    const struct {
        bool steering, look, buttons;
        std::uint64_t zeroed;
    } groups[] = {
        {true, false, false, 0x3Fu},
        {false, true, false, 0x30u},
        {false, false, true, (1u << 8) | (1u << 10) | (7u << 14) | (3u << 23)},
        {false, false, false, 0u},
    };
    for (const auto& g : groups) {
        for (float& v : input.values)
            v = 1.0f;
        EXPECT_TRUE(infanteryResetControls(&input, g.steering, g.look, g.buttons));
        for (unsigned c = 0; c < io::PlayerInput::count; ++c)
            EXPECT_EQ(input.values[c], (g.zeroed >> c & 1u) ? 0.0f : 1.0f) << "channel " << c;
    }

    // Crouch and lie keys from each pose (row) to each (column).
    const char* keys[3][3] = {{"", "C", "L"}, {"C", "", "L"}, {"L", "C", ""}};
    for (int from = 1; from <= 3; ++from)
        for (int to = 1; to <= 3; ++to) {
            input.values[io::PICrouch] = input.values[io::PILie] = 0.5f;
            EXPECT_TRUE(infanteryPose(&input, SoldierPose(from), SoldierPose(to)));
            const std::string pressed = std::string(at(io::PICrouch) == 1.0f ? "C" : "") +
                                        (at(io::PILie) == 1.0f ? "L" : "");
            EXPECT_EQ(pressed, keys[from - 1][to - 1]) << from << " to " << to;
            EXPECT_EQ(at(io::PICrouch) + at(io::PILie), pressed.empty() ? 0.0f : 1.0f);
        }

    input.values[io::PICrouch] = 0.5f;
    EXPECT_FALSE(infanteryPose(&input, SPNone, SPStanding));
    EXPECT_FALSE(infanteryPose(&input, SPStanding, SoldierPose(7)));
    EXPECT_EQ(at(io::PICrouch), 0.5f) << "nothing written";
    EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "Internal error, unknown pose."));
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

} // namespace
} // namespace vhtest::ai
