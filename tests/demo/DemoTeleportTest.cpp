// The demo's teleport booth, with the level's own physics and its side's
// commander at work: a soldier bot seated in the booth is sent on to its
// side's spawn group across the level.
#include <gtest/gtest.h>

#include "ai/core/Bot.h"
#include "ai/core/IAIObject.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/AIPlayer.h"
#include "support/DemoDuel.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectTemplate.h"

namespace {

using namespace kelv;
using vh::ai::Bot;

sarn::world::IObject* spawnedBooth()
{
    for (const auto& [id, object] : sarn::world::objectManager->getAllObjectsFromGrid())
        if (object && object->m_template && object->m_template->getName() == "teleport")
            return object;
    return nullptr;
}

sarn::Pos3 soldierPosition(Bot* bot)
{
    vh::ai::IAIObject* soldier = bot->getPlayer() ? bot->getPlayer()->getSoldier() : nullptr;
    return soldier ? soldier->getPosition() : sarn::Pos3(-1e6f, -1e6f, -1e6f);
}

float groundDistance(const sarn::Pos3& a, const sarn::Pos3& b)
{
    return sarn::Vec3(a.x - b.x, 0.0f, a.z - b.z).length();
}

TEST(DemoTeleport, ASoldierBotSeatedInTheBoothIsSentToItsSidesSpawnGroupAcrossTheLevel)
{
    // Side 1's spawn group in the north, side 2's far off in the east. The
    // level of detail on, which the demo turns off: with no player near, the
    // bots run at light detail, where a bot in the booth is handed on.
    const sarn::Pos3 north(128.0f, 12.0f, 200.0f);
    vhtest::DemoLevelOptions options = vhtest::demoDuelOptions({"128/12/200", "240/12/128"});
    options.autoexec = "aiSettings.lodEnable 1\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    Bot* bot = nullptr;
    for (int i = 0; i < 60 && bot == nullptr; ++i) {
        ASSERT_TRUE(level.run(1.0));
        bot = vhtest::sideOneBot();
    }
    ASSERT_NE(bot, nullptr);
    sarn::world::IObject* booth = spawnedBooth();
    ASSERT_NE(booth, nullptr);
    const sarn::Pos3 boothAt = booth->getAbsolutePosition();
    ASSERT_GT(groundDistance(boothAt, north), 100.0f);

    auto* game = vh::ai::AIServices::process().game;
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->putIntoVehicle(bot->getPlayer()->getPlayer(), booth));
    ASSERT_TRUE(level.run(0.5));
    const std::string id = std::to_string(bot->getBotId());
    ASSERT_EQ(level.command("AI.getBotVehicle " + id), "teleport");
    level.command("AI.botMoveTo 5 128/12/200 " + id);

    // Ordered to the north, it wants to move and, its fire dying down, no
    // longer to fight: the booth hands it on, and after the plan's 2 s wait
    // the commander's next cycle moves it to a spawn group of its side.
    bool across = false;
    for (int step = 0; step < 30 * 60 && !across; ++step) {
        ASSERT_TRUE(level.step());
        across = groundDistance(soldierPosition(bot), north) < 10.0f;
    }
    EXPECT_TRUE(across) << "the soldier stands at " << soldierPosition(bot).x << "/" << soldierPosition(bot).z;
    EXPECT_NE(level.command("AI.getBotVehicle " + id), "teleport");
    EXPECT_GT(groundDistance(soldierPosition(bot), boothAt), 100.0f);
    EXPECT_TRUE(level.warnings().empty()) << ::testing::PrintToString(level.warnings());
}

} // namespace
