// The AI main object: its share of each step and how it is divided, the
// sides' turns, the optional tail, bots added through it, and its stage.
#include <gtest/gtest.h>

#include "ai/core/Checkpoints.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/AIRadio.h"
#include "ai/framework/BotManager.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeSAI.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;
using namespace vhtest;

namespace {

// A thirtieth of a second, about 0.033333 s; the expected budgets in the tests below are worked
// out from it.
constexpr float c_step = 1.0f / 30.0f;

// makeSAI is a free function and cannot reach the fixture, so it leaves its objects here in order
// of creation. Nothing here deletes them, and an entry stays in the list after its side has been
// replaced.
std::vector<FakeSAI*> g_sais;
// The sides write to one log, so a test can check the order of calls across sides as well as
// within one.
std::vector<std::string> g_saiLog;

ISAI* makeSAI(int side, int, int, kelv::sarn::Vec2, kelv::sarn::Vec2)
{
    auto* sai = new FakeSAI(side, &g_saiLog);
    g_sais.push_back(sai);
    return sai;
}

class AIMainTest : public AIFixture {
protected:
    // The two globals outlive a test, so they are emptied first. The factory function and the
    // settings are in place before AIMain is built and initialised. The 16 is the limit that
    // UnspawnedBotsStopAtTheLimit runs into.
    AIMainTest()
    {
        g_sais.clear();
        g_saiLog.clear();
        services.createSAI = &makeSAI;
        makeSettings(16);
        settings->setNSides(2);
        main = std::make_unique<AIMain>(services);
        main->init(0);
    }

    void step()
    {
        main->tick(c_step);
        main->action();
    }

    // Each player is a heap object of its own, so the returned reference stays good when the
    // vector grows. The players share one vehicle.
    AITestPlayer& player(int id)
    {
        players.push_back(std::make_unique<AITestPlayer>(id));
        players.back()->vehicle = &vehicle;
        return *players.back();
    }

    std::unique_ptr<AIMain> main;
    FakeAIObject vehicleAI;
    AITestObject vehicle{&vehicleAI};
    std::vector<std::unique_ptr<AITestPlayer>> players;
};

} // namespace

TEST_F(AIMainTest, TheBudgetIsAFifthOfTheStepAndTheBotsGet95PercentOfIt)
{
    EXPECT_EQ(core::IAIMain::instance, main.get());
    EXPECT_EQ(IAITimer::instance, main.get());
    step();
    // With the strategic AI off the bots get the whole 95 percent: 0.033333 * 0.2 = 0.006667, and
    // 0.006667 * 0.95 = 0.006333.
    EXPECT_NEAR(main->getBotManager()->getLastBudget(), c_step * 0.2 * 0.95, 1e-9);
    EXPECT_NEAR(c_step * 0.2, 0.006667, 1e-6);
    EXPECT_NEAR(main->getBotManager()->getLastBudget(), 0.006333, 1e-6);
    EXPECT_EQ(main->getNextStrategicSide(), 0u); // no strategic AI: the turn stays
}

TEST_F(AIMainTest, WithTheStrategicAITheSidesTakeTurnsAndShareTheBudget)
{
    main->createSAI();
    main->setSAIEnable(true);
    ASSERT_EQ(g_sais.size(), 2u);
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_EQ(g_saiLog, (std::vector<std::string>{"side 1 update", "side 2 update", "side 1 update"}));
    // The 0.006333 is split one to seven: 0.006333 * 0.125 = 0.000792 for the side whose turn it
    // is and 0.006333 * 0.875 = 0.005542 for the bots.
    EXPECT_NEAR(g_sais[0]->budgets[0], 0.000792, 1e-6);
    EXPECT_NEAR(main->getBotManager()->getLastBudget(), 0.005542, 1e-6);
    // A side made again replaces the one before it.
    main->createSAI();
    // The second createSAI appended entries 2 and 3, so side 1 is now g_sais[2]. Sides are counted
    // from 1, which is why both 0 and 3 answer null when there are two.
    EXPECT_EQ(main->getSAI(1), g_sais[2]);
    EXPECT_EQ(main->getSAI(0), nullptr);
    EXPECT_EQ(main->getSAI(3), nullptr);
}

TEST_F(AIMainTest, WithNoSidesOrNoStrategicAITheStrategicUpdateIsSkipped)
{
    main->setSAIEnable(true);
    step(); // no strategic AI made: the turn passes
    // Enabled but not made, the strategic AI still passes its turn from 0 to 1; switched off, as
    // in the first test, it leaves the turn at 0.
    EXPECT_EQ(main->getNextStrategicSide(), 1u);
    settings->setNSides(0);
    step();
    EXPECT_EQ(main->getNextStrategicSide(), 1u);
}

TEST_F(AIMainTest, QuotientsAreKeptWithinTheirRules)
{
    // Two zeros give no proportion to divide by, so the call changes nothing and the bots keep
    // 0.875.
    main->setAISystemComponentsQuotient(0, 0);
    EXPECT_DOUBLE_EQ(main->getBotManagerQuotient(), 0.875);
    // The parts are divided by their sum: 3 / 4 for the bots and 1 / 4 for the strategic AI.
    main->setAISystemComponentsQuotient(3, 1);
    EXPECT_DOUBLE_EQ(main->getBotManagerQuotient(), 0.75);
    EXPECT_DOUBLE_EQ(main->getSAIQuotient(), 0.25);
    // Values outside zero to one are ignored, not clamped: after 20 and -0.5 the quotient is still
    // 0.2. The upper bound 1.0 itself is accepted below.
    main->setAISystemQuotient(20.0);
    main->setAISystemQuotient(-0.5);
    EXPECT_DOUBLE_EQ(main->getAISystemQuotient(), 0.2);
    main->setAISystemQuotient(1.0);
    EXPECT_DOUBLE_EQ(main->getAISystemQuotient(), 1.0);
    // A reset puts the system quotient back to 0.2 but leaves the split at 0.75.
    main->reset();
    EXPECT_DOUBLE_EQ(main->getAISystemQuotient(), 0.2);
    EXPECT_DOUBLE_EQ(main->getBotManagerQuotient(), 0.75);
    EXPECT_FALSE(main->isInitialised());
}

TEST_F(AIMainTest, AStepOverItsBudgetSkipsTheTail)
{
    step();
    EXPECT_STREQ(codeCheckpointsStr[currentCheckpoint], "AI End");
    // Planning moves the fake clock on by 0.1 s, far more than the 0.006667 s a step may use, so
    // the overrun does not depend on real time. The hook must be set before the bot is made.
    factory.onMake = [this](FakeBot& bot) { bot.onPlan = [this] { clock.advance(0.1); }; };
    ASSERT_TRUE(main->addUnspawnedBot(&player(1), 1, nullptr, nullptr));
    FakeInformation information;
    static_cast<FakeBot*>(main->getBotManager()->getBot(0u))->equipment = information.handle;
    step(); // spawns
    step(); // runs its plan for a tenth of a second
    // The last checkpoint passed shows where the step ended: the radio update was still done, but
    // "AI End" was not reached as it was in the first step.
    EXPECT_STREQ(codeCheckpointsStr[currentCheckpoint], "AIRadio::updateRadioEnd");
}

TEST_F(AIMainTest, AddingBotsSizesTheSearchesByTheirNumber)
{
    FakeAIPathfinding pathfinding;
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(main->addBot(&player(i), 1, nullptr, nullptr, nullptr));
    // Seven bots have a search each. The eighth brings the number down to four and the ninth up to
    // five, which is half the bots, rounded up.
    EXPECT_EQ(pathfinding.searches, 7u);
    ASSERT_TRUE(main->addBot(&player(7), 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(pathfinding.searches, 4u);
    ASSERT_TRUE(main->addUnspawnedBot(&player(8), 1, nullptr, nullptr));
    EXPECT_EQ(pathfinding.searches, 5u);
}

TEST_F(AIMainTest, UnspawnedBotsStopAtTheLimit)
{
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(main->addUnspawnedBot(&player(i), 1, nullptr, nullptr));
    EXPECT_FALSE(main->addUnspawnedBot(&player(99), 1, nullptr, nullptr));
    EXPECT_EQ(main->getBotManager()->getBotCount(), 16u);
}

TEST_F(AIMainTest, ActivatingReusesADeactivatedBotAndDeactivatingTellsTheSide)
{
    // The strategic AI is made but never enabled here, and the side still hears of bots added and
    // removed; only the deaths in the next test depend on the switch.
    main->createSAI();
    float personality[2] = {};
    settings->setStandardPersonality(personality, 2);
    ASSERT_TRUE(main->activateBot(&player(4), 2, "Bo"));
    // The addresses are compared: the bot points at the array given to the settings, not at a
    // copy, so the array has to outlive its use.
    EXPECT_EQ(static_cast<FakeBot*>(main->getBotManager()->getBot(0u))->personality, personality);
    EXPECT_FALSE(main->activateBot(nullptr, 2, "Bo"));
    // Starting from 0 shows that a failed call writes -1: side 1 has no bot to give up, while side
    // 2 then gives back player 4.
    int playerId = 0;
    EXPECT_FALSE(main->deactivateBot(playerId, 1));
    EXPECT_EQ(playerId, -1);
    EXPECT_TRUE(main->deactivateBot(playerId, 2));
    EXPECT_EQ(playerId, 4);
    ASSERT_TRUE(main->activateBot(&player(5), 2, "Cy"));
    EXPECT_EQ(main->getBotManager()->getBotCount(), 1u);
    EXPECT_EQ(g_saiLog, (std::vector<std::string>{"side 2 add bot", "side 2 remove bot", "side 2 add bot"}));
}

TEST_F(AIMainTest, TheBotsDeathsReachTheirSideOnlyWhileTheStrategicAIIsOn)
{
    main->createSAI();
    ASSERT_TRUE(main->addBot(&player(3), 1, nullptr, nullptr, nullptr));
    // Drops the entry for the added bot, so the log holds only what the deaths add.
    g_saiLog.clear();
    main->getBotManager()->setBotIsDead(3);
    EXPECT_TRUE(g_saiLog.empty());
    main->setSAIEnable(true);
    main->getBotManager()->setBotIsAlive(3);
    main->getBotManager()->setBotIsDead(3);
    // The death reported while the switch was off is not delivered later. The calls take the
    // player's id 3, but the side is told 0.
    EXPECT_EQ(g_saiLog, (std::vector<std::string>{"side 1 alive 0", "side 1 dead 0"}));
}

TEST_F(AIMainTest, ALevelRestartResetsTheSidesUntilOneFails)
{
    main->createSAI();
    // Side 1 refuses, so side 2 is not asked at all and the log has a single entry.
    g_sais[0]->resetResult = false;
    EXPECT_FALSE(main->resetLevel());
    EXPECT_EQ(g_saiLog, std::vector<std::string>{"side 1 reset"});
}

TEST_F(AIMainTest, SmallThingsAnswerAsTheyShould)
{
    main->setAttachCamera(true);
    EXPECT_FALSE(main->getAttachCamera());
    FakeAIObject truck;
    FakeAIObjectUnit unit;
    truck.plugIns[AIOFUnit] = &unit;
    step();
    main->setPlayerExitedVehicle(&truck);
    // The exit is stamped with the game time, which is one step after the single step above.
    EXPECT_FLOAT_EQ(unit.lastExit, c_step);
    main->updateAIObject(&truck);
    EXPECT_EQ(truck.moves, 1);
    EXPECT_FALSE(main->isDrawEnabled());
    main->setBotStatisticUpdateSpeed(-4.0);
    EXPECT_EQ(main->getBotStatisticUpdateSpeed(), 4.0);
}

TEST_F(AIMainTest, TheStageRunsTheAIOnlyWhileTheRoundPlays)
{
    AIStage stage;
    kelv::sarn::world::SimulationStep tick;
    tick.dt = c_step;
    // A step starts out as not playing, so the first call must leave the game time at zero.
    stage.step(tick);
    EXPECT_EQ(main->getGameTime(), 0.0f);
    tick.playing = true;
    stage.step(tick);
    EXPECT_FLOAT_EQ(main->getGameTime(), c_step);
    main->reset(); // no longer initialised
    stage.step(tick);
    EXPECT_EQ(main->getGameTime(), 0.0f);
}
