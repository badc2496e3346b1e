// The demo's bots walk: a bot sent to a point goes there along its path,
// placed along it far from every player and through its input channels near
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/DemoBots.h"
#include "support/DemoLevel.h"

namespace {

using vhtest::botPosition;
using vhtest::botReady;
using vhtest::distance;
using vhtest::Flat;

struct WalkCase {
    const char* name;
    // A line run once the bots are up.
    const char* setUp;
};

// How near counts as there: the order's least radius of 5 m and the bot's
// stop short of its path's end, which must leave it where the order counts
// as reached (within 5 m and that stop), or it stands rebuilding its plan.
constexpr float c_arrived = 5.95f;

TEST(DemoWalk, ABotSentFortyMetresTowardsTheMiddleWalksThere)
{
    const WalkCase cases[] = {
        // No player: the bots stand at the light level of detail.
        {"far from every player", ""},
        // Level of detail off: every bot is handled at full detail.
        {"at full detail", "aiSettings.lodEnable 0"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level;
        ASSERT_TRUE(level.serving());
        for (int i = 0; i < 60 && !botReady(0); ++i)
            ASSERT_TRUE(level.run(1.0));
        ASSERT_TRUE(botReady(0));
        // The commanders spawn the bots; their orders would replace the test's.
        level.command("AI.saiEnable 0");
        // Nor may an enemy in sight draw the bot into a fight.
        level.command("aiSettings.setViewDistance 10");
        if (*c.setUp)
            level.command(c.setUp);
        const Flat start = botPosition(level, 0);
        const Flat goal{start.x, start.z + (start.z > 128.0f ? -40.0f : 40.0f)};
        level.command("AI.botMoveTo 3 " + std::to_string(goal.x) + "/12/" + std::to_string(goal.z) + " 0");
        // Bounded: a soldier walks 40 m in well under 40 s in any pose but lying.
        float closest = distance(start, goal);
        for (int i = 0; i < 80 && closest > c_arrived; ++i) {
            ASSERT_TRUE(level.run(0.5));
            closest = std::min(closest, distance(botPosition(level, 0), goal));
        }
        EXPECT_LE(closest, c_arrived) << "from " << start.x << "/" << start.z;
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

} // namespace
