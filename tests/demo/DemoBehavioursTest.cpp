// Behaviours in the hosted demo level: a bot the console puts into the
// buggy's driver's place runs a behaviour of the buggy's type.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
