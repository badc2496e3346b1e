// The demo's bots walk: a bot sent to a point goes there along its path,
// placed along it far from every player and through its input channels near
// one, and round an object that stands on its straight way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/bot/BotMain.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObject.h"
#include "ai/plangen/PlanFrame.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/DemoBots.h"
#include "support/DemoDuel.h"
#include "support/DemoLevel.h"
#include "support/NoVehicleChange.h"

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
// The stop comes of the bot's own size, 0.95 m for the demo soldier at full
// detail.
float arrivedWithin(unsigned id)
{
    auto* bots = kelv::vh::ai::core::IBotManager::instance;
    auto* owner = bots ? dynamic_cast<kelv::vh::ai::BotMain*>(bots->getBot(id)) : nullptr;
    return 5.0f + (owner ? owner->getMaxPathPosRemovalDistance() : 0.0f);
}

TEST(DemoWalk, ABotSentFortyMetresTowardsTheMiddleWalksThere)
{
    const WalkCase cases[] = {
        // No player: with the level of detail on (the demo turns it off),
        // the bots stand at the light level.
        {"far from every player", "aiSettings.lodEnable 1"},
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
        for (int i = 0; i < 80 && closest > arrivedWithin(0); ++i) {
            ASSERT_TRUE(level.run(0.5));
            closest = std::min(closest, distance(botPosition(level, 0), goal));
        }
        EXPECT_LE(closest, arrivedWithin(0)) << "from " << start.x << "/" << start.z;
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

// Whether the segments a-b and c-d cross.
bool crosses(const Flat& a, const Flat& b, const Flat& c, const Flat& d)
{
    const auto side = [](const Flat& p, const Flat& q, const Flat& r) {
        return (q.x - p.x) * (r.z - p.z) - (q.z - p.z) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0.0f && side(c, d, a) * side(c, d, b) < 0.0f;
}

// How fast the bot's soldier walks: at full detail its own top speed on
// foot, the standing soldier's forward speed times the skill factor its bot
// drew when it entered; at the light level the speed the AI template gives,
// at which the light move places it.
float walkingSpeed(kelv::vh::ai::Bot* bot, bool light)
{
    using namespace kelv::vh;
    ai::planframe::Equipment own;
    if (!ai::planframe::readEquipment(bot, own))
        return 0.0f;
    if (light)
        return own.maxSpeed;
    ai::AIObject* object = own.record->aiObject();
    auto* soldier = object ? dynamic_cast<gameobjects::VHSoldier*>(object->getObject()) : nullptr;
    return soldier ? gameobjects::VHSoldierTemplate::directionalSpeed[0].forward * soldier->m_aiSkill : 0.0f;
}

TEST(DemoWalk, ABotSentToTheHill150MetresAwayArrivesRoundTheWallWithinThreeQuartersAgainTheStraightWalk)
{
    // The hill's control point, and a start 150 m from it whose straight line
    // to it runs through the middle of the cover wall, 6 m long on x at z 140.
    const Flat hill{128.0f, 128.0f}, start{21.9f, 234.1f};
    const Flat wallWest{113.0f, 140.0f}, wallEast{119.0f, 140.0f};
    ASSERT_TRUE(crosses(start, hill, wallWest, wallEast));
    // The walk follows the strategic path's points, within 11 to 25 m of each
    // on the way, then goes straight to the hill. The hill stands on the
    // corner of four 64 m cells and belongs to the one north-east of it, so
    // the strategic search runs to that cell's point, 48 m past the hill,
    // and every chain of cells there costs the same: the engine's draw picks
    // one. The chain that turns south first comes to 144 m at the light
    // level and 158 to 170 m at full detail; the one that runs east first
    // turns south in the cell north of the hill's, 34 m east of the hill,
    // and comes to 237 m at the light level and 202 to 218 m at full detail.
    // So the time allowed is that of three quarters again the straight line
    // at the soldier's own speed: the longer chain at the light level takes
    // 41.5 s of the 43.75 s allowed, at full detail at most 85 % of it.
    const struct {
        const char* name;
        // A line run before the bots are up.
        const char* setUp;
        bool light;
    } cases[] = {
        // As near a player: every bot at full detail, which meets objects.
        {"at full detail", "aiSettings.lodEnable 0\n", false},
        // No player, with the level of detail on (the demo turns it off):
        // the light level, which places the soldier along its path without
        // meeting objects.
        {"far from every player", "aiSettings.lodEnable 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Side 1's bot spawns at the start, side 2's far off. The level's
        // maps know its objects as well as its ground.
        vhtest::DemoLevelOptions options = vhtest::demoDuelOptions({"21.9/12/234.1", "240/12/20"});
        // Nor may the free buggy tempt the bot: this is a walk.
        options.autoexec = std::string(vhtest::c_noVehicleChange) + c.setUp;
        vhtest::DemoLevel level(options);
        ASSERT_TRUE(level.serving());
        kelv::vh::ai::Bot* bot = vhtest::awaitSideOneBot(level);
        ASSERT_NE(bot, nullptr);
        const unsigned id = bot->getBotId();
        const Flat from = botPosition(level, id);
        ASSERT_LT(distance(from, start), 1.0f);
        const float speed = walkingSpeed(bot, c.light);
        ASSERT_GT(speed, 0.0f);
        const float allowed = 1.75f * distance(from, hill) / speed;

        level.command("AI.botMoveTo 5 128/12/128 " + std::to_string(id));
        Flat at = from;
        bool throughTheWall = false;
        float walked = 0.0f, route = 0.0f;
        for (; walked < allowed && distance(at, hill) > 6.0f; walked += 0.1f) {
            ASSERT_TRUE(level.run(0.1));
            const Flat next = botPosition(level, id);
            throughTheWall = throughTheWall || crosses(at, next, wallWest, wallEast);
            route += distance(at, next);
            at = next;
        }
        EXPECT_LE(distance(at, hill), 6.0f) << "at " << at.x << "/" << at.z << " after " << walked << " s of "
                                             << allowed << " s, " << route << " m walked";
        if (!c.light) {
            EXPECT_FALSE(throughTheWall) << "the path maps know the wall";
        }
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

} // namespace
