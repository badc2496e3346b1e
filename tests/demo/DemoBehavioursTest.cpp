// Behaviours in the hosted demo level: a bot the console puts into the
// buggy's driver's place runs a behaviour of the buggy's type, and every bot
// weighs its behaviours by the demo's basic weights.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"

namespace {

using kelv::vh::ai::core::IBotManager;

} // namespace

// The buggy's type (Car) gets an idle and an unarmed fire behaviour; the
// soldier's move is not in its list.
TEST(DemoBehaviours, ABotInTheBuggysDriversPlaceRunsABehaviourOfTheBuggysType)
{
    vhtest::DemoLevelOptions options;
    options.autoexec = "game.autoSpawnBots 0\n"
                       "aiSettings.setVehicleBehaviour Car Idle BBIdle BBPIdle2d 0 1 flat steady\n"
                       "aiSettings.setVehicleBehaviour Car Fire BBFireUnarmed none 0 1 rising steady\n"
                       "Object.create buggy\nObject.absolutePosition 150/13.2/150\nObject.name driven\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    ASSERT_TRUE(level.run(2.0));
    level.command("game.createAIPlayer Driver 1 KTScout 150/13/140");
    EXPECT_EQ(level.command("AI.addBot Driver 1 default steady driven"), "0");
    EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy");
    // The console answers 0 also for no behaviour at all: the bot itself tells which.
    kelv::vh::ai::Bot* driver = IBotManager::instance ? IBotManager::instance->getBot(0u) : nullptr;
    ASSERT_NE(driver, nullptr);
    const std::set<std::string> carBehaviours{"0", "2"};
    std::string active;
    for (int i = 0; i < 100 && (driver->getActiveBehaviour() == nullptr || carBehaviours.count(active) == 0); ++i) {
        ASSERT_TRUE(level.run(0.1));
        active = level.command("AI.getActiveBehaviour 0");
    }
    ASSERT_NE(driver->getActiveBehaviour(), nullptr);
    EXPECT_EQ(active, std::to_string(driver->getActiveBehaviour()->getId()));
    EXPECT_EQ(carBehaviours.count(active), 1u) << active;
    EXPECT_EQ(level.command("AI.getBotVehicle 0"), "buggy") << "it is still in the buggy";
    EXPECT_EQ(level.warnings(), std::vector<std::string>{});
}

// The demo's "steady" set is the bots' basic weights: Idle 0.2, TakeCover 0.8.
TEST(DemoBehaviours, EveryBotWeighsIdleAndTakeCoverByTheSteadyBasicWeights)
{
    constexpr unsigned c_idle = 0, c_takeCover = 3;
    vhtest::DemoLevelOptions options;
    options.settings = "game.serverMaxPlayers 2\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    const auto upAt = [](unsigned id) {
        kelv::vh::ai::Bot* bot = IBotManager::instance ? IBotManager::instance->getBot(id) : nullptr;
        return bot && !bot->isDead() && bot->getActiveBehaviour() ? dynamic_cast<kelv::vh::ai::BotMain*>(bot) : nullptr;
    };
    for (int i = 0; i < 60 && !(upAt(0) && upAt(1)); ++i)
        ASSERT_TRUE(level.run(1.0));
    const float* basic = kelv::vh::ai::BotMain::getBasicWeights();
    ASSERT_NE(basic, nullptr) << "the bots have no basic weights";
    EXPECT_FLOAT_EQ(basic[c_idle], 0.2f);
    EXPECT_FLOAT_EQ(basic[c_takeCover], 0.8f);
    // Each side's bot takes them into its modifiers, beside its side's
    // personality and its morale.
    for (unsigned id : {0u, 1u}) {
        kelv::vh::ai::BotMain* bot = upAt(id);
        ASSERT_NE(bot, nullptr) << "bot " << id;
        bot->calculateMods();
        for (unsigned b : {c_idle, c_takeCover}) {
            const float* moral = bot->getCurrentMoralMods();
            const float* personality = bot->getBasicBehaviourMods();
            const float* orders = bot->isTakingOrders() ? bot->getCurrentOrders() : nullptr;
            const float rest = (moral ? moral[b] : 1.0f) * (personality ? personality[b] : 1.0f) * (orders ? orders[b] : 1.0f);
            EXPECT_FLOAT_EQ(bot->getCurrentBehaviourMods()[b], rest * basic[b]) << "bot " << id << " behaviour " << b;
        }
    }
}
