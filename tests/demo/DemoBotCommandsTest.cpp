// The AI's bot commands on the demo level, as a level script runs them: a
// spawned bot is reported at its team's spawn, and one killed comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "rules/IVHSpawnPointManager.h"
#include "rules/VHSpawnGroup.h"
#include "rules/VHSpawnPoint.h"
#include "support/DemoLevel.h"

namespace {

using kelv::vh::ai::core::IBotManager;

kelv::vh::ai::Bot* bot0() { return IBotManager::instance ? IBotManager::instance->getBot(0u) : nullptr; }

bool alive(kelv::vh::ai::Bot* bot) { return bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr; }

// The flat distance of the bot's reported position from the nearest point
// of the teams' groups that bots spawn on, or -1 for an answer that is no
// position.
float fromSpawn(vhtest::DemoLevel& level)
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (std::sscanf(level.command("AI.getBotPosition 0").c_str(), "%f/%f/%f", &x, &y, &z) != 3)
        return -1.0f;
    kelv::vh::rules::IVHSpawnPointManager* manager = kelv::vh::rules::getVHSpawnPointManager();
    float nearest = 1.0e9f;
    for (const int team : {1, 2}) {
        const std::vector<int> groups = manager ? manager->getGroupListForTeam(team) : std::vector<int>{};
        for (const int number : groups) {
            const auto* group = dynamic_cast<kelv::vh::rules::VHSpawnGroup*>(manager->getSpawnGroup(number));
            if (group == nullptr || group->getOnlyForHuman())
                continue;
            for (kelv::sarn::world::ISpawnPoint* point : group->getPoints()) {
                const kelv::sarn::Pos3& at = kelv::vh::rules::getVHSpawnPoint(point)->getAbsolutePosition();
                nearest = std::min(nearest, std::hypot(x - at.x, z - at.z));
            }
        }
    }
    return nearest;
}

TEST(DemoBotCommands, ASpawnedBotIsAtItsSpawnAndOneKilledRespawns)
{
    vhtest::DemoLevel level;
    ASSERT_TRUE(level.serving());
    for (int i = 0; i < 60 && !alive(bot0()); ++i)
        ASSERT_TRUE(level.run(1.0));
    ASSERT_TRUE(alive(bot0()));
    const float near = fromSpawn(level);
    EXPECT_GE(near, 0.0f);
    EXPECT_LT(near, 5.0f);

    EXPECT_EQ(level.command("AI.killBotId 0").rfind("Bot ", 0), 0u);
    ASSERT_TRUE(level.step(2));
    EXPECT_TRUE(bot0()->isDead());
    for (int i = 0; i < 60 && !alive(bot0()); ++i)
        ASSERT_TRUE(level.run(1.0));
    EXPECT_TRUE(alive(bot0())) << "respawned";
    const float again = fromSpawn(level);
    EXPECT_GE(again, 0.0f);
    EXPECT_LT(again, 5.0f);
    EXPECT_EQ(level.command("AI.killBotId 16"), "Failed to find bot with id: 16.");
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
