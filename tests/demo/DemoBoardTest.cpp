// A soldier bot sent far takes the free buggy beside it and drives it there;
// with the buggy's nose at a wall, it backs off first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "support/DemoBots.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"

namespace {

using vhtest::botPosition;
using vhtest::botReady;
using vhtest::distance;
using vhtest::Flat;

// The buggy in the plateau's south-east corner, 134 m from the hill, the
// level's one control point, and far from the aircraft, which a bot would
// rather take. It stands 20 m along the way from the bot's spawn to the
// hill, where the bot walking there sees it.
constexpr Flat c_buggy{213.0f, 25.0f};
constexpr Flat c_hill{128.0f, 128.0f};
// Where the buggy's driver is sent: 123 m on, inside one 64 m cell of the
// strategic map. On the hill's corner of four, a driver that rolls past its
// point may be sent back from the diagonal cell, round by a third cell's
// point and into the cover wall.
constexpr Flat c_destination{170.0f, 140.0f};
const std::string c_order = "AI.botMoveTo 10 170/12/140 0";

struct BoardCase {
    const char* name;
    // A line run once the bot is up.
    const char* setUp;
};

// One bot, whichever team it fills, spawns on foot 20 m from a buggy nobody
// drives (by default south-east of it), with those lines run after the
// buggy is made.
vhtest::DemoLevelOptions buggyLevel(const std::string& more = "", const std::string& spawn = "226/12/10",
                                    const std::string& buggy = "213/13.2/25")
{
    vhtest::DemoLevelOptions options;
    options.settings = "game.serverMaxPlayers 1\n";
    options.alterLevels = [spawn](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, {spawn, spawn}));
    };
    options.autoexec = "Object.create buggy\nObject.absolutePosition " + buggy + "\nObject.name free\n" + more;
    return options;
}

// Waits for the bot, turns the commanders off (their orders would replace
// the test's), runs the line, gives the order and waits until the bot sits
// in the buggy.
void boardTheBuggy(vhtest::DemoLevel& level, const std::string& setUp, const std::string& order,
                   const Flat& buggy = c_buggy)
{
    ASSERT_TRUE(level.serving());
    for (int i = 0; i < 60 && !botReady(0); ++i)
        ASSERT_TRUE(level.run(1.0));
    level.command("AI.saiEnable 0");
    ASSERT_TRUE(botReady(0));
    if (!setUp.empty())
        level.command(setUp);
    const Flat start = botPosition(level, 0);
    // It may have taken a step or two for its first order before the commanders stopped.
    ASSERT_NEAR(distance(start, buggy), 20.0f, 3.0f) << start.x << "/" << start.z;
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
    EXPECT_LT(distance(botPosition(level, 0), buggy), 2.0f) << "it sits where the buggy stood";
    // A bot that changes vehicle starts with no waypoints; its commander
    // orders it anew, here the test.
    level.command(order);
}

// Runs until the buggy has stood still for 2 s within 15 m of the point;
// where it stands. A buggy that edges round an object on its way is not
// standing.
Flat stopNear(vhtest::DemoLevel& level, const Flat& point, int halfSeconds, bool& stopped)
{
    Flat at = botPosition(level, 0);
    int still = 0;
    stopped = false;
    for (int i = 0; i < halfSeconds && !stopped; ++i) {
        if (!level.run(0.5))
            break;
        const Flat now = botPosition(level, 0);
        still = distance(now, point) <= 15.0f && distance(now, at) < 0.05f ? still + 1 : 0;
        stopped = still >= 4;
        at = now;
    }
    return at;
}

TEST(DemoBoard, ASoldierSentFarBoardsTheFreeBuggyAndStopsItAtThePoint)
{
    const BoardCase cases[] = {
        // No player: with the level of detail on (the demo turns it off),
        // the bot drives at the light level.
        {"far from every player", "aiSettings.lodEnable 1"},
        // Level of detail off: the bot drives the buggy's physics through its
        // throttle and steering.
        {"at full detail", "aiSettings.lodEnable 0"},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level(buggyLevel());
        ASSERT_NO_FATAL_FAILURE(boardTheBuggy(level, c.setUp, c_order));
        // Bounded: 123 m at the buggy's 10 m/s, with room for its turns.
        bool stopped = false;
        const Flat at = stopNear(level, c_destination, 180, stopped);
        EXPECT_TRUE(stopped) << "at " << at.x << "/" << at.z;
        // It stays: the driver lets go there instead of circling its point.
        ASSERT_TRUE(level.run(10.0));
        EXPECT_LT(distance(botPosition(level, 0), at), 0.5f);
        EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy");
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

// The speed along the facing of the vehicle bot 0 drives: negative while it
// backs.
float forwardSpeed()
{
    using namespace kelv::vh::ai;
    Bot* bot = core::IBotManager::instance ? core::IBotManager::instance->getBot(0u) : nullptr;
    Information* car = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    auto* mobile = plugInOf<IPIMobile>(car, IPKMobile);
    if (mobile == nullptr)
        return 0.0f;
    const kelv::sarn::Vec3 f = car->getFaceing(), v = mobile->getSpeed();
    return v.x * f.x + v.y * f.y + v.z * f.z;
}

TEST(DemoBoard, ADriverWithItsNoseAtAWallItsMapsKnowBacksOffAndDrivesRoundItToItsPoint)
{
    // The level's cover wall runs 6 m east-west at 116/140. The buggy stands
    // 3.5 m north of it, facing it; its point lies 18 m beyond it. The maps
    // are built in the program before anyone joins, so they hold the wall.
    constexpr Flat c_nose{116.0f, 143.5f};
    constexpr Flat c_point{116.0f, 122.0f};
    vhtest::DemoLevel level(
        buggyLevel("Object.rotation 180/0/0\nAI.createMaps 0\n", "116/12/163.5", "116/13.2/143.5"));
    auto* maps = kelv::vh::ai::IAIPathfinding::instance;
    ASSERT_NE(maps, nullptr);
    EXPECT_FALSE(maps->isValidPosition(0, kelv::sarn::Vec2(116.0f, 140.0f))) << "the built maps hold the wall";
    EXPECT_TRUE(maps->isValidPosition(0, kelv::sarn::Vec2(116.0f, 144.0f)));
    ASSERT_NO_FATAL_FAILURE(
        boardTheBuggy(level, "aiSettings.lodEnable 0", "AI.botMoveTo 5 116/12/122 0", c_nose));

    // Bounded: a minute of game time for a 40 m way round the wall.
    bool backed = false, stopped = false;
    float backedAt = 0.0f;
    Flat at = botPosition(level, 0);
    for (int i = 0; i < 600 && !stopped; ++i) {
        ASSERT_TRUE(level.run(0.1));
        const Flat now = botPosition(level, 0);
        if (!backed && forwardSpeed() < -1.0f) {
            backed = true;
            backedAt = now.z;
        }
        stopped = backed && now.z < 138.0f && distance(now, c_point) <= 10.0f && distance(now, at) < 0.005f;
        at = now;
    }
    EXPECT_TRUE(backed) << "it never backed from the wall";
    EXPECT_GT(backedAt, 140.0f) << "it backed on the wall's near side";
    EXPECT_TRUE(stopped) << "at " << at.x << "/" << at.z;
    EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy");
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

// Where bot 0's waypoints lead, on the ground.
Flat goalOf(vhtest::DemoLevel& level)
{
    const std::string answer = level.command("AI.getBotGoalPosition 0");
    Flat p;
    float y = 0.0f;
    std::sscanf(answer.c_str(), "%f/%f/%f", &p.x, &y, &p.z);
    return p;
}

// Moves the level's object whose position follows that line (its creation
// or its name); false when the line is not found.
bool placeLevelObject(const std::filesystem::path& levels, const std::string& line, const std::string& at)
{
    const std::filesystem::path file = levels / "demo/staticobjects.con";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string script = text.str();
    const std::string placed = line + "\nObject.absolutePosition ";
    const std::size_t found = script.find(placed);
    if (found == std::string::npos)
        return false;
    const std::size_t from = found + placed.size();
    script.replace(from, script.find('\n', from) - from, at);
    std::ofstream(file) << script;
    return true;
}

} // namespace

TEST(DemoBoard, WithTheCommandersOnABotThatBoardsTheLevelsBuggyWhereItWasSentDrivesItToItsNextOrder)
{
    // One bot, south-east of the hill, and the level's buggy on the hill's
    // east side, within the reach in which the hill's area looks for
    // vehicles, and in the bot's own 64 m cell of the strategic map, so
    // that its walk to the buggy runs through no other cell's point. The
    // bot is on side 1, whose commander sends it to a spot of the hill; it
    // takes the buggy on its way; the change drops its waypoints, and the
    // commander orders it again, some 20 m on from the buggy.
    vhtest::DemoLevelOptions options;
    options.settings = "game.serverMaxPlayers 1\n";
    options.autoexec = "game.setTeamRatio 1 0\n";
    options.alterLevels = [](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, {"185/12/100", "185/12/100"}));
        ASSERT_TRUE(placeLevelObject(levels, "Object.create buggy_spawner", "148/13.2/120"));
        // The aircraft, which a bot would rather take, far off by the west edge.
        ASSERT_TRUE(placeLevelObject(levels, "Object.create plane_spawner", "12/13.3/16"));
        // The empty soldier, far off too: the maps do not hold it, and a buggy
        // led round by the crates where it stands runs into it.
        ASSERT_TRUE(placeLevelObject(levels, "Object.name demo_trooper", "24/15/232"));
    };
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    bool boarded = false;
    // Bounded: the bot spawns, its commander's cycles come 20 s apart, it
    // walks 40 m, and a soldier weighs a change ten seconds after it spawned.
    for (int i = 0; i < 240 && !boarded; ++i) {
        ASSERT_TRUE(level.run(0.5));
        boarded = level.command("AI.getBotVehicle 0") == "buggy";
    }
    ASSERT_TRUE(boarded) << "at " << level.command("AI.getBotPosition 0");
    const Flat start = botPosition(level, 0);

    // Bounded: a commander's cycle for the new order, then 40 m at the
    // buggy's 10 m/s.
    float ordered = -1.0f, nearest = 1.0e9f;
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(level.run(0.5));
        const Flat at = botPosition(level, 0), goal = goalOf(level);
        // An order there is a spot of the hill's area, within 6 m of it; a
        // bot without one has its own place for its goal.
        if (ordered < 0.0f && (distance(goal, c_hill) > 6.0f || distance(goal, at) < 2.0f))
            continue;
        if (ordered < 0.0f)
            ordered = distance(at, goal);
        nearest = std::min(nearest, distance(at, goal));
    }
    ASSERT_GE(ordered, 0.0f) << "no order into the hill's area; it stands at " << start.x << "/" << start.z;
    EXPECT_GT(ordered - nearest, 10.0f) << "from " << ordered << " m to " << nearest << " m";
    EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy");
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
