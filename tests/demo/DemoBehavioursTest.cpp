// Behaviours in the hosted demo level: a bot the console puts into the
// buggy's driver's place runs a behaviour of the buggy's type; the soldiers
// weigh cover at every decision, and ten thousand take-cover evaluations give
// no warning (the sanitized test program reports any leak when it ends).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/framework/BotManager.h"
#include "support/DemoLevel.h"

namespace {

using kelv::vh::ai::BotManager;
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

// A soldier decides about once every three seconds of game time, so this
// runs some hours of the level: slow.
TEST(DemoBehaviours, SlowTenThousandTakeCoverEvaluationsOfTheDemosSoldiersLeaveNothingBehind)
{
    vhtest::DemoLevelOptions options;
    options.autoexec =
        "aiSettings.setVehicleBehaviour Infantry TakeCover BBTakeCoverInfantry BBPTakeCoverInfantry 0 1 rising steady\n";
    vhtest::DemoLevel level(options);
    ASSERT_TRUE(level.serving());
    auto* bots = dynamic_cast<BotManager*>(IBotManager::instance);
    ASSERT_NE(bots, nullptr);
    // Every decision of a soldier weighs taking cover, fully or on the cheap road.
    const auto decisions = [&] {
        unsigned n = 0;
        for (unsigned i = 0; i < bots->getBotCount(); ++i)
            if (kelv::vh::ai::Bot* bot = bots->getBot(i); bot && bot->getBehaviour(3) != nullptr)
                n += bots->getDecisionMakingUpdateCount(i);
        return n;
    };
    for (int i = 0; i < 1500 && decisions() < 10000; ++i)
        ASSERT_TRUE(level.run(10.0));
    EXPECT_GE(decisions(), 10000u);
    EXPECT_EQ(level.warnings(), std::vector<std::string>{});
}
