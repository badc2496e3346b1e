// The bot manager's step: the shares of the budget, each stage's deadline on
// the AI clock, and the choice of bots by priority and level of detail.
#include <gtest/gtest.h>

#include "BotFixture.h"

using namespace kelv::vh::ai;
using namespace vhtest;

namespace {

// Sixteen places leave room for the tests with eight bots. Time on the AI clock moves when a test
// moves it, which makes the deadlines exact.
class BotSchedulerTest : public BotFixture {
protected:
    BotSchedulerTest() : BotFixture(16) { timer.timeIncrease = 1.0f; }

    // Every bot due for a decision: planned when it has a plan of its own.
    void due(unsigned index, bool planned)
    {
        bot(index).plan = planned;
        // Ten seconds without a decision make the bot due. The record exists once the bot has been
        // added, so the helper comes after activeBots.
        manager->getBotInfoForTest(index).timeSinceDecision = 10.0;
    }
};

} // namespace

// The first step gets the search going and the second is measured. Decision and search receive
// 0.12 and 0.24, the one to two of their quotients 0.2 and 0.4. The 0.216 for sensing is then
// halved by the sensing quotient, which leaves 0.108 each for the senses and the memory.
TEST_F(BotSchedulerTest, TheBudgetIsSharedBetweenTheStagesByTheQuotients)
{
    activeBots(1);
    bot(0).searchGoesOn = true;
    manager->action(1.0); // starts the search
    bot(0).senseTimes.clear();
    bot(0).searchTimes.clear();
    manager->action(1.0);
    ASSERT_EQ(bot(0).decisionTimes.size(), 2u);
    // Decision times were not cleared, so index 1 belongs to the second step.
    EXPECT_DOUBLE_EQ(bot(0).decisionTimes[1], 0.12);
    ASSERT_FALSE(bot(0).searchTimes.empty());
    EXPECT_DOUBLE_EQ(bot(0).searchTimes.back(), 0.24);
    ASSERT_EQ(bot(0).senseTimes.size(), 1u);
    EXPECT_DOUBLE_EQ(bot(0).senseTimes[0], 0.216 * 0.5);
    EXPECT_DOUBLE_EQ(bot(0).memoryTimes.back(), 0.216 * 0.5);
}

// Weights that sum to zero cannot be turned into shares and leave the old ones standing. Otherwise
// each is divided by the sum: 1, 1 and 2 become 0.25, 0.25 and 0.5.
TEST_F(BotSchedulerTest, QuotientsOfNoWeightChangeNothingAndThresholdsAreStoredPositive)
{
    manager->setSystemQuotient(0, 0, 0);
    manager->setSensingQuotient(0, 0);
    EXPECT_DOUBLE_EQ(manager->getSystemDecisionMakingQuotient(), 0.2);
    EXPECT_DOUBLE_EQ(manager->getSensingQuotient(), 0.5);
    manager->setSystemQuotient(1, 1, 2);
    EXPECT_DOUBLE_EQ(manager->getSystemDecisionMakingQuotient(), 0.25);
    EXPECT_DOUBLE_EQ(manager->getSystemPathfindingQuotient(), 0.25);
    EXPECT_DOUBLE_EQ(manager->getSystemSensingQuotient(), 0.5);
    manager->setPlannedDecisionMakingThreshold(-1.0, 2.0, 3.0);
    EXPECT_DOUBLE_EQ(manager->getPlannedDecisionMakingThresholdFull(), 1.0);
}

TEST_F(BotSchedulerTest, BotsPastThePlanDeadlineKeepTheirPlaceAndRepeatTheirInputReleased)
{
    activeBots(3); // A, B, C
    // The first plan uses one second of a budget of half a second, so the deadline has passed
    // before B and C get a turn.
    bot(0).onPlan = [this] { clock.advance(1.0); };
    factory.log.clear();
    manager->actionExecutePlan(0.5);
    // The bot that ran goes to the back and the two that did not stay in front, so they come first
    // in the next step.
    EXPECT_EQ(manager->getActiveList(), (std::list<unsigned>{1, 2, 0}));
    for (const char* expected : {"0 input", "1 input released", "2 input released"})
        EXPECT_NE(std::find(factory.log.begin(), factory.log.end(), expected), factory.log.end()) << expected;
    EXPECT_EQ(manager->getPlanExecutionUpdateCount(0), 1u);
    EXPECT_EQ(manager->getPlanExecutionUpdateCount(1), 0u);
    EXPECT_DOUBLE_EQ(manager->getPlanExecutionRunTime(0), 1.0);
}

TEST_F(BotSchedulerTest, ADeadBotLeavesTheWorldUntilItHasSpawnedAgain)
{
    activeBots(2);
    bot(1).dead = true;
    manager->actionExecutePlan(1.0);
    EXPECT_EQ(manager->getActiveList(), std::list<unsigned>{0});
    // A dead bot is moved to the unspawned list by the plan step, and loses its equipment handle
    // and spawn group there. It returns through actionDeadBots, at the end of the active list.
    EXPECT_EQ(manager->getUnspawnedList(), std::list<unsigned>{1});
    EXPECT_EQ(bot(1).equipment, ~0u);
    EXPECT_EQ(bot(1).player.spawnGroup, 0);
    bot(1).dead = false;
    manager->actionDeadBots();
    EXPECT_EQ(manager->getActiveList(), (std::list<unsigned>{0, 1}));
}

// Five planned and three unplanned bots are due, and four may decide: two of each kind. One
// unplanned bot has to wait although it is due.
TEST_F(BotSchedulerTest, DecisionsGoToTheUnplannedFirstWithThePlannedPlacesLeftOver)
{
    activeBots(8);
    for (unsigned i = 0; i < 5; ++i)
        due(i, true);
    for (unsigned i = 5; i < 8; ++i)
        due(i, false);
    manager->actionExecutePlan(1.0);
    manager->actionDecisionMaking(1.0);
    int planned = 0, unplanned = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (!bot(i).decisionTimes.empty())
            ++(i < 5 ? planned : unplanned);
    EXPECT_EQ(planned, 2);
    EXPECT_EQ(unplanned, 2);
}

// The two places that planned bots took in the test before now go to unplanned ones, so four of
// the five decide.
TEST_F(BotSchedulerTest, WithNoPlannedBotsFourUnplannedOnesDecide)
{
    activeBots(5);
    for (unsigned i = 0; i < 5; ++i)
        due(i, false);
    manager->actionExecutePlan(1.0);
    manager->actionDecisionMaking(1.0);
    int decided = 0;
    for (unsigned i = 0; i < 5; ++i)
        decided += bot(i).decisionTimes.empty() ? 0 : 1;
    EXPECT_EQ(decided, 4);
}

TEST_F(BotSchedulerTest, DecisionTimeIsSharedByTheLevelsTicks)
{
    activeBots(2);
    due(0, false);
    due(1, false);
    bot(1).lod = BLLLight;
    manager->actionExecutePlan(1.0);
    manager->actionDecisionMaking(1.0);
    // The second is split three to one between the full and the light bot.
    EXPECT_DOUBLE_EQ(bot(0).decisionTimes.at(0), 0.75);
    EXPECT_DOUBLE_EQ(bot(1).decisionTimes.at(0), 0.25);
    // Without full ticks the full bot does not decide, but its turn has passed.
    manager->setLodLevelTicks(0, 2, 1);
    due(0, false);
    due(1, false);
    manager->actionExecutePlan(1.0);
    manager->actionDecisionMaking(1.0);
    EXPECT_EQ(bot(0).decisionTimes.size(), 1u);
    // With the full bot out, the light one is the sole bot left to share the time and gets the
    // whole second.
    EXPECT_DOUBLE_EQ(bot(1).decisionTimes.at(1), 1.0);
    EXPECT_EQ(manager->getBotInfo(0)->decisionPriority, 0u);
}

TEST_F(BotSchedulerTest, ABotWithoutLevelOfDetailRunsItsPlanButNeitherDecidesNorSenses)
{
    activeBots(1);
    bot(0).lod = BLLNone;
    // The bot is made due so that the missing decision comes from its level of detail and not from
    // having decided too recently.
    due(0, false);
    manager->action(1.0);
    EXPECT_EQ(manager->getPlanExecutionUpdateCount(0), 1u);
    EXPECT_TRUE(bot(0).decisionTimes.empty());
    EXPECT_TRUE(bot(0).senseTimes.empty());
}

TEST_F(BotSchedulerTest, SensingWithoutFullTicksSensesNobodyAndKeepsThePriorities)
{
    activeBots(2);
    manager->setLodLevelTicks(0, 2, 1);
    manager->actionExecutePlan(1.0);
    manager->actionSensing(1.0);
    EXPECT_TRUE(bot(0).senseTimes.empty());
    // Unlike in decision making, where the priority drops to 0 without full ticks, the bot keeps
    // its claim to sense.
    EXPECT_EQ(manager->getBotInfo(0)->sensingPriority, 3u);
}

TEST_F(BotSchedulerTest, ASearchStillGoingOnStaysPendingAndTheNextSharesWhatIsLeft)
{
    activeBots(2);
    bot(0).searchGoesOn = true;
    bot(1).searchGoesOn = true;
    manager->buildObjectMap();
    manager->actionPathfinding(1.0); // both start
    EXPECT_TRUE(manager->isPathfinding(0));
    EXPECT_TRUE(manager->isPathfinding(1));
    // The first search uses a quarter of the second, so the next bot is given 1 - 0.25 = 0.75.
    bot(0).onSearch = [this] { clock.advance(0.25); };
    manager->buildObjectMap();
    manager->actionPathfinding(1.0);
    EXPECT_DOUBLE_EQ(bot(0).searchTimes.back(), 1.0);
    EXPECT_DOUBLE_EQ(bot(1).searchTimes.back(), 0.75);
    EXPECT_TRUE(manager->isPathfinding(0));
    bot(1).searchGoesOn = false;
    // A search that ends without a path is no longer pending, and its failure can be asked for
    // afterwards.
    bot(1).searchOk = false;
    manager->actionPathfinding(1.0);
    EXPECT_FALSE(manager->isPathfinding(1));
    EXPECT_FALSE(manager->getLastPathfindingSucceeded(1));
}

// A held search is marked as stalled, and its priority goes up to 3 rather than being spent on the
// attempt.
TEST_F(BotSchedulerTest, AHeldSearchStallsAndGrowsItsPriority)
{
    activeBots(1);
    bot(0).searchHeld = true;
    manager->buildObjectMap();
    manager->actionPathfinding(1.0);
    EXPECT_TRUE(manager->getPathfindingStall(0));
    EXPECT_EQ(manager->getBotInfo(0)->pathfindingPriority, 3u);
}

TEST_F(BotSchedulerTest, AShotIsHeardForThreeSecondsWithinTheWeaponsSoundSphere)
{
    activeBots(1); // side 1, at 5/0/7
    FakeAIObject shooter;
    shooter.side = 2;
    // The shooter stands 47 - 7 = 40 m from the bot, inside the weapon's radius of 50.
    shooter.position = {5, 0, 47};
    // Index 1 is the bot's side, and 77 is the value the bot is expected to hear.
    shooter.information[1] = 77;
    FakeAIObjectArmament armament;
    FakeAIWeapon weapon;
    weapon.radius = 50.0f;
    weapon.firedAt = 0.0f;
    armament.weapon = &weapon;
    shooter.plugIns[AIOFArmament] = &armament;
    vehicleAI.position = {5, 0, 7};
    AITestObject body(&shooter);
    AITestPlayer& enemy = player(1);
    // Replaces the shared vehicle that the helper gave the player, so that the game's player list
    // leads to the shooter and its weapon.
    enemy.vehicle = &body;
    timer.gameTime = 2.9f;
    manager->actionHearing(1.0);
    EXPECT_EQ(bot(0).heard, std::vector<unsigned>{77});
    // The shot was fired at 0 and is still heard at 2.9 s. At exactly 3.0 s it is over, so the
    // list stays at one entry.
    timer.gameTime = 3.0f;
    manager->actionHearing(1.0);
    EXPECT_EQ(bot(0).heard.size(), 1u);
}
