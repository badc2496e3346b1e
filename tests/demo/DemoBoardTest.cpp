// A soldier bot sent far takes the free buggy beside it and drives it there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/DemoBots.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"

namespace {

using vhtest::botPosition;
using vhtest::botReady;
using vhtest::distance;
using vhtest::Flat;

// The buggy in the plateau's corner, 139 m from the hill, the level's one
// control point: as far from it as the plateau's ground allows.
constexpr Flat c_buggy{30.0f, 30.0f};
constexpr Flat c_hill{128.0f, 128.0f};
const std::string c_order = "AI.botMoveTo 10 128/12/128 0";

struct BoardCase {
    const char* name;
    // A line run once the bot is up.
    const char* setUp;
};

// One bot, whichever team it fills, spawns on foot 20 m south of a buggy
// nobody drives, with those lines run after the buggy is made.
vhtest::DemoLevelOptions buggyLevel(const std::string& more = "")
{
    vhtest::DemoLevelOptions options;
    options.settings = "game.serverMaxPlayers 1\n";
    options.alterLevels = [](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, {"30/12/10", "30/12/10"}));
    };
    options.autoexec = "Object.create buggy\nObject.absolutePosition 30/13.2/30\nObject.name free\n" + more;
    return options;
}

// Waits for the bot, turns the commanders off (their orders would replace
// the test's), runs the line, gives the order and waits until the bot sits
// in the buggy.
void boardTheBuggy(vhtest::DemoLevel& level, const std::string& setUp, const std::string& order)
{
    ASSERT_TRUE(level.serving());
    for (int i = 0; i < 60 && !botReady(0); ++i)
        ASSERT_TRUE(level.run(1.0));
    level.command("AI.saiEnable 0");
    ASSERT_TRUE(botReady(0));
    if (!setUp.empty())
        level.command(setUp);
    const Flat start = botPosition(level, 0);
    ASSERT_NEAR(distance(start, c_buggy), 20.0f, 2.0f) << start.x << "/" << start.z;
    ASSERT_EQ(level.command("AI.getBotVehicle 0"), "NoVehicle");

    level.command(order);
    // Bounded: ten seconds before a soldier just spawned weighs a change,
    // then a 20 m walk.
    bool boarded = false;
    for (int i = 0; i < 120 && !boarded; ++i) {
        ASSERT_TRUE(level.run(0.5));
        boarded = level.command("AI.getBotVehicle 0") == "buggy";
    }
    ASSERT_TRUE(boarded) << "at " << level.command("AI.getBotPosition 0");
    EXPECT_LT(distance(botPosition(level, 0), c_buggy), 2.0f) << "it sits where the buggy stood";
    // A bot that changes vehicle starts with no waypoints; its commander
    // orders it anew, here the test.
    level.command(order);
}

// Runs until the buggy stands still within 15 m of the point; where it stands.
Flat stopNear(vhtest::DemoLevel& level, const Flat& point, int halfSeconds, bool& stopped)
{
    Flat at = botPosition(level, 0);
    stopped = false;
    for (int i = 0; i < halfSeconds && !stopped; ++i) {
        if (!level.run(0.5))
            break;
        const Flat now = botPosition(level, 0);
        stopped = distance(now, point) <= 15.0f && distance(now, at) < 0.05f;
        at = now;
    }
    return at;
}

TEST(DemoBoard, ASoldierSentFarBoardsTheFreeBuggyAndStopsItAtThePoint)
{
    const BoardCase cases[] = {
        // No player: the bot drives at the light level of detail.
        {"far from every player", ""},
        // Level of detail off: the bot drives the buggy's physics through its
        // throttle and steering.
        {"at full detail", "aiSettings.lodEnable 0"},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level(buggyLevel());
        ASSERT_NO_FATAL_FAILURE(boardTheBuggy(level, c.setUp, c_order));
        // Bounded: 139 m at the buggy's 10 m/s, with room for its turns.
        bool stopped = false;
        const Flat at = stopNear(level, c_hill, 180, stopped);
        EXPECT_TRUE(stopped) << "at " << at.x << "/" << at.z;
        // It stays: the driver lets go there instead of circling its point.
        ASSERT_TRUE(level.run(10.0));
        EXPECT_LT(distance(botPosition(level, 0), at), 0.5f);
        EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy");
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

} // namespace
