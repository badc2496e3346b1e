// The demo's soldier bots fight: a bot that sees an enemy grows urgent to
// fire at it, and one that sees none does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"
#include "support/DemoSpawns.h"

namespace {

using kelv::vh::ai::Bot;
using kelv::vh::ai::core::IBotManager;

// The demo's behaviour places: 2 is Fire.
constexpr unsigned c_fire = 2;

Bot* botOf(unsigned id) { return IBotManager::instance ? IBotManager::instance->getBot(id) : nullptr; }

bool alive(unsigned id)
{
    Bot* bot = botOf(id);
    return bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr;
}

float fireUrgency(unsigned id)
{
    Bot* bot = botOf(id);
    kelv::vh::ai::BotBehaviour* fire = bot ? bot->getBehaviour(c_fire) : nullptr;
    return fire ? fire->getUrgency(bot) : -1.0f;
}

// The demo with each team's spawn moved, every bot at full detail, and the
// round's first bots up: false when they did not spawn.
bool fightReady(vhtest::DemoLevel& level)
{
    if (!level.serving())
        return false;
    for (int i = 0; i < 60 && !(alive(0) && alive(1)); ++i)
        if (!level.run(1.0))
            return false;
    // The commanders' orders would walk the bots away from where they stand.
    level.command("AI.saiEnable 0");
    return alive(0) && alive(1) && botOf(0)->getSide() != botOf(1)->getSide();
}

vhtest::DemoLevelOptions placed(const vhtest::SpawnPlaces& places)
{
    vhtest::DemoLevelOptions options;
    options.alterLevels = [places](const std::filesystem::path& levels) {
        ASSERT_TRUE(vhtest::placeDemoSpawns(levels, places));
    };
    options.autoexec = "aiSettings.lodEnable 0\n";
    return options;
}

} // namespace

TEST(DemoFight, ABotsFireUrgencyRisesWithinFiveSecondsOfAnEnemyInViewAndStaysZeroWithout)
{
    const struct {
        const char* name;
        // Team 1 spawns facing south, team 2 facing north.
        vhtest::SpawnPlaces places;
        bool urgent;
    } cases[] = {
        {"20 m apart, facing each other", {"75/12/140", "75/12/120"}, true},
        {"210 m apart, each facing away", {"75/12/20", "75/12/230"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vhtest::DemoLevel level(placed(c.places));
        ASSERT_TRUE(fightReady(level));
        float most = 0.0f;
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(level.run(0.5));
            for (unsigned id : {0u, 1u})
                most = std::max(most, fireUrgency(id));
        }
        if (c.urgent)
            EXPECT_GT(most, 0.0f);
        else
            EXPECT_EQ(most, 0.0f);
        EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
    }
}

// A shot that the AI resolves by chance, for a bot far from every player,
// hits through the AI's damage record: the kill names the shooter's rifle.
TEST(DemoFight, AKillByAShotResolvedByChanceNamesTheRifle)
{
    vhtest::DemoLevel level(placed({"75/12/140", "75/12/120"}));
    ASSERT_TRUE(fightReady(level));
    Bot* shooter = botOf(0);
    Bot* target = botOf(1);
    IBotManager::instance->registerDamageOnBot(1000.0f, static_cast<int>(target->getBotId()),
                                               static_cast<int>(shooter->getBotId()));
    ASSERT_TRUE(level.run(0.5));
    EXPECT_TRUE(target->isDead());
    std::string killed;
    for (const std::string& line : level.consoleLines())
        if (line.find(") killed ") != std::string::npos)
            killed = line;
    EXPECT_NE(killed.find("(player " + std::to_string(shooter->getPlayerId()) + ") killed "), std::string::npos)
        << killed;
    EXPECT_TRUE(killed.ends_with("(player " + std::to_string(target->getPlayerId()) + ") with demo_rifle")) << killed;
}

// Bots alone, far from any player, fight at full detail with real rounds:
// within a round's first minutes they kill, and each kill names what killed.
TEST(DemoFight, ARoundOfBotsAloneHasKillsEachNamingItsWeaponOrVehicle)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    const std::string killers[] = {"demo_rifle", "buggy", "plane", "cart", "teleport"};
    std::vector<std::string> kills;
    // Bounded on game time.
    for (int i = 0; i < 300 && kills.size() < 5; ++i) {
        ASSERT_TRUE(level.run(1.0));
        kills.clear();
        for (const std::string& line : level.consoleLines())
            if (line.find(") killed ") != std::string::npos)
                kills.push_back(line);
    }
    EXPECT_GE(kills.size(), 5u);
    for (const std::string& kill : kills) {
        const std::size_t with = kill.rfind(") with ");
        ASSERT_NE(with, std::string::npos) << kill;
        const std::string killer = kill.substr(with + 7);
        EXPECT_NE(std::find(std::begin(killers), std::end(killers), killer), std::end(killers)) << kill;
    }
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}
