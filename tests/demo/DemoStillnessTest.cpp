// Rounds of bots alone on the demo as it ships, every bot read once a
// second: no bot stands for long where nothing keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "support/BotRoundRecord.h"
#include "support/DemoLevel.h"

namespace vhtest {
namespace {

// The cover wall by the hill, on the ground: 6 m on x, half a metre thick.
constexpr float c_wallX0 = 113.0f, c_wallX1 = 119.0f, c_wallZ0 = 139.75f, c_wallZ1 = 140.25f;

float distanceToTheWall(const kelv::sarn::Vec3& p)
{
    const float dx = std::max({c_wallX0 - p.x, 0.0f, p.x - c_wallX1});
    const float dz = std::max({c_wallZ0 - p.z, 0.0f, p.z - c_wallZ1});
    return std::sqrt(dx * dx + dz * dz);
}

// Alive against the wall's face, not taking cover there, with its goal
// more than 10 m off on the wall's other side.
bool againstTheWall(const BotSample& s)
{
    if (!s.alive || !s.hasGoal || s.behaviour == "TakeCover" || distanceToTheWall(s.position) > 0.6f)
        return false;
    const bool acrossTheWall = (s.position.z < 140.0f) != (s.goal.z < 140.0f);
    return acrossTheWall && BotRoundRecord::flatDistance(s.position, s.goal) > 10.0f;
}

std::string describe(const Stretch& s)
{
    std::ostringstream out;
    out << s.seconds << " s from " << s.from << " s at " << s.where.x << "/" << s.where.z << " in " << s.behaviour;
    return out.str();
}

TEST(DemoStillness, InARoundOfBotsAloneNoBotStandsStuck)
{
    DemoLevel level;
    ASSERT_TRUE(level.serving());
    BotRoundRecord record;
    ASSERT_TRUE(record.play(level, 300.0));
    const Stretch wall = record.longestStill(againstTheWall, 1.0f);
    EXPECT_LE(wall.seconds, 20.0) << "against the wall: " << describe(wall);
    // Nor in its change behaviour, as a bot stands that presses use again
    // and again at a body the game never lets it into.
    const Stretch change =
        record.longestStill([](const BotSample& s) { return s.alive && s.behaviour == "Change"; }, 1.0f);
    EXPECT_LE(change.seconds, 30.0) << "changing: " << describe(change);
    // Nor on foot in its move-to far from its goal, as a bot stands that
    // swaps with its fire behaviour at every decision. A soldier that lay
    // down stands up only 10 s after its last pose key.
    const Stretch moving = record.longestStill(
        [](const BotSample& s) {
            return s.alive && s.hasGoal && s.vehicle == "NoVehicle" && s.behaviour == "MoveTo" &&
                   BotRoundRecord::flatDistance(s.position, s.goal) > 10.0f;
        },
        1.0f);
    EXPECT_LE(moving.seconds, 20.0) << "moving: " << describe(moving);
}

} // namespace
} // namespace vhtest
