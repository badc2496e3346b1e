// The AI module through its commands: starting the AI, killing and
// resetting it in any order, the settings text and the level of detail's
// one-time making.
#include <gtest/gtest.h>

#include "ai/commands/AIModule.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AILODManager.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/knowledge/InformationPool.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/FakeAIKnowledge.h"

using namespace kelv::vh::ai;

namespace {

// The console gives the same answer when the object behind a command does not exist at the moment,
// so the tests use it to tell that something is gone.
constexpr const char* c_unknown = "Unknown object or method!";

class AIModuleTest : public ::testing::Test {
protected:
    // The module's objects are global, so each test begins with a reset and ends with a kill. The
    // level of detail manager is not covered by this; the test that makes one destroys it itself.
    AIModuleTest()
    {
        Module::reset();
        m_commands.registerConsoleObjects(aiCommands());
    }
    ~AIModuleTest() override { Module::kill(); }

    // Gives back the text a command answers. It runs with both end user and full access, so access
    // rights play no part in what is tested.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result,
                                static_cast<kelv::sarn::AccessType>(kelv::sarn::endUserAccess | kelv::sarn::fullAccess));
        return result;
    }

    // Declared before the console, which is built on it and is destroyed before it.
    kelv::sarn::ConsoleObjects m_commands;
    kelv::sarn::io::OldConsole m_console{true, m_commands};
};

} // namespace

TEST_F(AIModuleTest, InitMakesTheAIMainObjectOnceAndItsQuotientTakesOnlyZeroToOne)
{
    EXPECT_EQ(run("AI.aiSystemQuotient"), c_unknown);
    run("AI.init 0");
    AIMain* first = AIConsole::getActiveAIMain();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isInitialised());
    // A second init keeps the object already there: the pointer compared below is the same one.
    run("AI.init 0");
    EXPECT_EQ(AIConsole::getActiveAIMain(), first);
    EXPECT_EQ(run("AI.aiSystemQuotient"), "0.2");
    run("AI.aiSystemQuotient 0.5");
    // 20 is refused, so the 0.5 set just before is still what is read.
    run("AI.aiSystemQuotient 20");
    EXPECT_EQ(run("AI.aiSystemQuotient"), "0.5");
}

TEST_F(AIModuleTest, KillAndResetAnswerTheirTextsInAnyOrder)
{
    run("aiSettings.setMaxNBots 4");
    run("AI.init 0");
    EXPECT_EQ(run("AI.kill"), "AI shut down.");
    // A kill leaves the global pointers null, so code that uses them after it must check them
    // first.
    EXPECT_EQ(core::IAISettings::instance, nullptr);
    EXPECT_EQ(AIConsole::m_instance, nullptr);
    EXPECT_EQ(AIConsole::getActiveAIMain(), nullptr);
    EXPECT_EQ(informationManager, nullptr);
    EXPECT_EQ(aiSettings, nullptr);
    EXPECT_EQ(run("aiSettings.setMaxNBots 4"), c_unknown);
    // After a kill even AI.init is unknown; the module answers again only once AI.reset has made
    // its objects anew. A second kill gives the same text as the first.
    EXPECT_EQ(run("AI.init 0"), c_unknown);
    EXPECT_EQ(run("AI.kill"), "AI shut down.");
    EXPECT_EQ(run("AI.reset"), "AI reseted.");
    EXPECT_EQ(core::IAISettings::instance, aiSettings);
    // The settings are new ones: the limit of 4 set before the kill is gone and -1 stands for a
    // count not set.
    EXPECT_EQ(core::IAISettings::instance->getMaxNBots(), -1);
    EXPECT_EQ(run("AI.reset"), "AI reseted.");
    // A reset does not make the AI main object; that takes another AI.init.
    EXPECT_EQ(AIConsole::getActiveAIMain(), nullptr);
}

TEST_F(AIModuleTest, AFreshPoolStartsAtHandleOneAndHoldersKeepTheOldOne)
{
    vhtest::FakeInformation held;
    // This copy of the shared pointer keeps the old pool alive after the reset replaces the
    // module's own.
    const std::shared_ptr<InformationPool> old = informationManager->pool;
    EXPECT_EQ(old->get(held.handle), &held);
    Module::reset();
    vhtest::FakeInformation fresh;
    // Numbering starts anew in each pool, so a handle means something only together with the pool
    // that gave it out.
    EXPECT_EQ(fresh.handle, 1u);
    EXPECT_EQ(old->get(held.handle), &held);
}

TEST_F(AIModuleTest, TheSettingsTextListsTheCountsAndEachVehiclesBehaviours)
{
    EXPECT_EQ(run("aiSettings.showAISettings"),
              "Number of vehicle types: -1\nMaximum number of bots: -1\nNumber of behaviours: -1\n"
              "World size (x,z): (0, 0)\n");
    run("aiSettings.setNVehiclesTypes 2");
    run("aiSettings.setMaxNBots 8");
    run("aiSettings.setNBehaviours 2");
    // Only vehicle 0 gets a name. The second of the two types is listed all the same, with an
    // empty name and the same two behaviours.
    aiSettings->setVehicle(0, "Soldier");
    aiSettings->setWorldMapSize(1024.0f, 512.5f);
    botBehaviourManager->setBehaviourName(0, "Idle");
    botBehaviourManager->setBehaviourName(1, "Fire");
    EXPECT_EQ(run("aiSettings.showAISettings"),
              "Number of vehicle types: 2\nMaximum number of bots: 8\nNumber of behaviours: 2\n"
              "World size (x,z): (1024, 512.5)\n"
              "Vehicle 'Soldier'\n{\n  Idle, HasGenerator=FALSE\n  Fire, HasGenerator=FALSE\n}\n"
              "Vehicle ''\n{\n  Idle, HasGenerator=FALSE\n  Fire, HasGenerator=FALSE\n}\n");
}

TEST_F(AIModuleTest, TheLevelOfDetailIsMadeOnceAndKilledOnlyEmptied)
{
    EXPECT_EQ(run("aiSettings.createLODManager 300 2"), "LODManager created.");
    // The second call changes nothing: the distance stays at 300 and does not become 100.
    EXPECT_EQ(run("aiSettings.createLODManager 100 1"), "LODManager already created.");
    ASSERT_NE(AILODManager::m_instance, nullptr);
    EXPECT_EQ(AILODManager::m_instance->getBasicLODDistance(), 300.0f);
    // Without an argument the command reads the switch; with one it sets it and answers the new
    // value.
    EXPECT_EQ(run("aiSettings.lodEnable"), "1");
    EXPECT_EQ(run("aiSettings.lodEnable 0"), "0");
    EXPECT_EQ(run("aiSettings.lodEnable"), "0");
    run("aiSettings.setBasicLODDistance 120");
    EXPECT_EQ(AILODManager::m_instance->getBasicLODDistance(), 120.0f);
    Module::kill();
    EXPECT_NE(AILODManager::m_instance, nullptr);
    // Needed for the tests that follow, since neither kill nor reset removes the manager and a
    // later creation would be refused.
    AIConsole::destroyLODManager();
    EXPECT_EQ(AILODManager::m_instance, nullptr);
}

TEST_F(AIModuleTest, KillingWithBotsDeletesThemWithTheAIMainObject)
{
    run("aiSettings.setMaxNBots 4");
    run("AI.init 0");
    ASSERT_NE(core::IBotManager::instance, nullptr);
    EXPECT_EQ(run("AI.kill"), "AI shut down.");
    // The bot manager and the timer pointer go down together with the main object, so neither is
    // left pointing at something deleted.
    EXPECT_EQ(core::IBotManager::instance, nullptr);
    EXPECT_EQ(IAITimer::instance, nullptr);
}
