// The bot manager's bots and their life: the pool, adding, deactivating and
// reactivating, the player and vehicle maps, damage, and the game's events.
#include <gtest/gtest.h>

#include "support/FakeAIKnowledge.h"

#include "BotFixture.h"

using namespace kelv::vh::ai;
using namespace vhtest;

namespace {

// Takes the fixture's defaults of four bots and two behaviours, from which the pool sizes, limits
// and weight counts below follow.
class BotManagerTest : public vhtest::BotFixture {};

} // namespace

// The constructor fills the whole pool before a bot is added. The bots are made in the order of
// their places, so made[i] carries id i, and later tests rely on id and place being the same.
TEST_F(BotManagerTest, ANewManagerPoolsABotForEveryPlaceWithTheIdOfThePlace)
{
    EXPECT_EQ(manager->getPoolSize(), 4u);
    EXPECT_EQ(factory.pooled, 4);
    EXPECT_EQ(manager->getBotCount(), 0u);
    EXPECT_EQ(manager->getPlayerIdMapSize(), 256u);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(made[i]->getBotId(), i);
    EXPECT_EQ(manager->getSensingQuotient(), 0.5);
    EXPECT_DOUBLE_EQ(manager->getSystemDecisionMakingQuotient(), 0.2);
    EXPECT_DOUBLE_EQ(manager->getSystemSensingQuotient(), 0.4);
}

TEST_F(BotManagerTest, AddingTakesThePooledBotOfTheNextPlaceAndPutsItInTheWorld)
{
    vhtest::AITestPlayer& one = player(5, "Ann");
    ASSERT_TRUE(manager->addBot(&one, 2, nullptr, nullptr, nullptr));
    FakeBot& first = bot(0);
    EXPECT_EQ(manager->getPoolSize(), 3u);
    EXPECT_EQ(first.player.player, &one);
    EXPECT_EQ(first.side, 2);
    ASSERT_NE(first.order, nullptr);
    // Without an order passed in, the bot gets one of its own with a weight of 1 for each of the
    // two behaviours.
    EXPECT_EQ(first.order->weights, std::vector<float>(2, 1.0f));
    EXPECT_EQ(manager->getActiveList(), std::list<unsigned>{0});
    EXPECT_EQ(manager->getBotFromPlayerId(5), &first);
    EXPECT_EQ(manager->getLastCreatedBot(), &first);
    EXPECT_FLOAT_EQ(records[0]->weight, 1.0f);
    kelv::sarn::Pos3 goal;
    ASSERT_NE(first.getWaypoints(), nullptr);
    // The new bot's waypoints already have a goal, and it is where the bot stands: the fixture
    // puts its record at 5/0/7, hence the z of 7.
    EXPECT_TRUE(first.getWaypoints()->getGoalPoint(goal));
    EXPECT_EQ(goal.z, 7.0f);
    // The same player again is refused and changes nothing.
    EXPECT_FALSE(manager->addBot(&one, 2, nullptr, nullptr, nullptr));
    EXPECT_EQ(manager->getBotCount(), 1u);
}

TEST_F(BotManagerTest, BotsMadeOutsideThePoolKeepIdsEqualToPlaces)
{
    // The unspawned bot takes place 0 without drawing on the pool. The next addBot fills place 1
    // and so has to pick the pooled bot with id 1, not the first one left.
    manager->addUnspawnedBot(&player(1), 1, nullptr, nullptr);
    manager->addBot(&player(2), 1, nullptr, nullptr, nullptr);
    manager->addBot(&player(3), 1, nullptr, nullptr, nullptr);
    for (unsigned i = 0; i < manager->getBotCount(); ++i)
        EXPECT_EQ(manager->getBot(i)->getBotId(), i);
    EXPECT_EQ(manager->getUnspawnedList(), std::list<unsigned>{0});
}

// The limit of four holds for addBot alone. A refused call also leaves the last created bot as it
// was, while addUnspawnedBot goes on to a fifth.
TEST_F(BotManagerTest, TheBotLimitStopsAddingButNotUnspawnedBots)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(manager->addBot(&player(i), 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(manager->addBot(&player(9), 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(manager->getLastCreatedBot(), manager->getBot(3));
    EXPECT_TRUE(manager->addUnspawnedBot(&player(10), 1, nullptr, nullptr));
    EXPECT_EQ(manager->getBotCount(), 5u);
}

// Without a vehicle the call fails before the game is asked to seat the player, so the game's list
// names just the second one. That player is offered a vehicle, but the game turns him down.
// Neither attempt may leave a bot behind.
TEST_F(BotManagerTest, APlayerWithoutAnAIVehicleGetsNoBot)
{
    vhtest::AITestPlayer& walker = player(1);
    walker.vehicle = nullptr;
    EXPECT_FALSE(manager->addBot(&walker, 1, nullptr, nullptr, nullptr));
    game.vehicleTakes = false;
    EXPECT_FALSE(manager->addBot(&player(2), 1, nullptr, nullptr, &vehicle));
    EXPECT_EQ(game.entered, std::vector<std::string>{"player2"});
    EXPECT_EQ(manager->getBotCount(), 0u);
}

// The map is indexed by player id and starts at 256 entries. Id 300 grows it to 301, and the ids
// skipped on the way read as null. An id of 1 << 30 must not grow it, and a negative id must not
// be used as an index.
TEST_F(BotManagerTest, ThePlayerMapGrowsForALargeIdAndStopsAtItsLimit)
{
    manager->addUnspawnedBot(&player(300), 1, nullptr, nullptr);
    EXPECT_EQ(manager->getPlayerIdMapSize(), 301u);
    EXPECT_EQ(manager->getBotFromPlayerId(299), nullptr);
    // The suffix is needed: getBot also takes a pointer, and a plain 0 would fit both overloads
    // equally well.
    EXPECT_EQ(manager->getBotFromPlayerId(300), manager->getBot(0u));
    manager->addUnspawnedBot(&player(1 << 30), 1, nullptr, nullptr);
    EXPECT_EQ(manager->getPlayerIdMapSize(), 301u);
    EXPECT_EQ(manager->getBotFromPlayerId(-1), nullptr);
}

// The helper numbers its players from 100, so 100 is the player of place 0. While that bot lives
// the call returns -1 and changes nothing. Once dead it moves to the deactivated list and loses
// its player, but it keeps its place, so the bot count stays at two.
TEST_F(BotManagerTest, OnlyADeadActiveBotOrAnUnspawnedOneIsDeactivated)
{
    activeBots(2);
    EXPECT_EQ(manager->deactivateBotFromPlayerId(100), -1);
    EXPECT_EQ(manager->getActiveList().size(), 2u);
    bot(0).dead = true;
    EXPECT_EQ(manager->deactivateBotFromPlayerId(100), 0);
    EXPECT_EQ(manager->getDeactivatedList(), std::list<unsigned>{0});
    EXPECT_EQ(manager->getNumberOfActiveBots(), 1u);
    EXPECT_EQ(manager->getBotCount(), 2u);
    EXPECT_TRUE(bot(0).deactivated);
    EXPECT_EQ(bot(0).player.player, nullptr);
    EXPECT_EQ(manager->getBotFromPlayerId(100), nullptr);
}

TEST_F(BotManagerTest, ReactivationReusesTheDeactivatedBotInItsPlace)
{
    manager->addUnspawnedBot(&player(1), 2, nullptr, nullptr);
    // The argument is the side, not the player or the place: the bot has player 1 and place 0 but
    // side 2, so 1 finds nothing and 2 finds it.
    EXPECT_EQ(manager->deactivateBot(1), -1);
    EXPECT_EQ(manager->deactivateBot(2), 0);
    EXPECT_EQ(manager->getLastDeactivatedPlayerId(), 1);
    vhtest::AITestPlayer& next = player(7);
    EXPECT_TRUE(manager->reactivateBot(&next, 1, "Zed"));
    EXPECT_EQ(manager->getBotCount(), 1u);
    // A reactivated bot is not active at once; it waits in the unspawned list like a newly added
    // one.
    EXPECT_EQ(manager->getUnspawnedList(), std::list<unsigned>{0});
    EXPECT_EQ(bot(0).name, "Zed");
    EXPECT_EQ(bot(0).side, 1);
    EXPECT_FALSE(bot(0).deactivated);
    EXPECT_EQ(manager->getBotFromPlayerId(7), manager->getBot(0u));
    // By now no deactivated bot is left and the player already has one, so the second call is
    // refused.
    EXPECT_FALSE(manager->reactivateBot(&next, 1, "Zed"));
}

TEST_F(BotManagerTest, LookupsByNameAndVehicleFindTheFirst)
{
    manager->addBot(&player(1, "Twin"), 1, nullptr, nullptr, nullptr);
    manager->addBot(&player(2, "Twin"), 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(manager->getBotFromName("Twin"), manager->getBot(0u));
    EXPECT_EQ(manager->getBotFromName("twin"), nullptr);
    // The vehicle lookup reads a map that has to be built first. The fixture gives its bots the
    // same vehicle, so the map must keep the first bot it meets.
    manager->buildObjectMap();
    EXPECT_EQ(manager->getBot(&vehicleAI), manager->getBot(0u));
}

// The arguments are damage, victim and attacker. Bot 0 gets 10 + 5 = 15 in one call, credited to
// bot 2 as the latest source. The 7 for bot 1 is dropped because it is dead when the step is
// closed, and the second update finds the sums cleared.
TEST_F(BotManagerTest, DamageOfAStepIsSummedAndPassedOnOnceWithTheLatestSource)
{
    FakeAIEnvironment environment;
    activeBots(3);
    manager->registerDamageOnBot(10.0f, 0, 1);
    manager->registerDamageOnBot(5.0f, 0, 2);
    manager->registerDamageOnBot(7.0f, 1, 0);
    bot(1).dead = true;
    manager->registerDamageOnBot(3.0f, 9, 0); // no such bot
    manager->updateDamages();
    ASSERT_EQ(environment.calls.size(), 1u);
    EXPECT_EQ(environment.calls[0].damage, 15.0f);
    EXPECT_EQ(environment.calls[0].attacker, manager->getBot(2u));
    EXPECT_EQ(environment.calls[0].information, resolveInformation(bot(0).equipment));
    manager->updateDamages();
    EXPECT_EQ(environment.calls.size(), 1u);
}

TEST_F(BotManagerTest, DeathAndRespawnPassThroughTheTransition)
{
    activeBots(1);
    manager->setBotIsAlive(100); // not in transition: nothing
    // Making the bot active may already have written to the log, so just its last entry is looked
    // at.
    EXPECT_TRUE(factory.log.empty() || factory.log.back() != "0 vehicle");
    factory.log.clear();
    manager->setBotIsDead(100);
    EXPECT_TRUE(bot(0).transition);
    manager->setBotChangedVehicle(100, nullptr); // in transition: nothing but physics
    EXPECT_TRUE(factory.log.empty());
    // Leaving the transition reads the vehicle anew before the update, and takes the spawn
    // coordinate from the bot's record at x = 5.
    manager->setBotIsAlive(100);
    EXPECT_FALSE(bot(0).transition);
    EXPECT_EQ(factory.log, (std::vector<std::string>{"0 vehicle", "0 update"}));
    EXPECT_EQ(bot(0).spawnCoord.x, 5.0f);
    manager->setBotIsDead(55); // no bot: nothing
}

TEST_F(BotManagerTest, AVehicleChangeWakesThePhysicsOfThePhysicalObjectAndRefreshesTheBot)
{
    activeBots(1);
    FakeAIObject car;
    FakeAIObjectPhysical physics;
    car.plugIns[AIOFPhysical] = &physics;
    car.side = 2;
    factory.log.clear();
    manager->setBotChangedVehicle(100, &car);
    // The physics are woken with the side of the car, 2, and not that of the bot, which is 1.
    EXPECT_EQ(physics.enabledFor, std::vector<int>{2});
    EXPECT_EQ(factory.log, (std::vector<std::string>{"0 vehicle", "0 update", "0 invalidate"}));
}

// The bot is on side 1, so a request from team 2 goes unheard and the same one from team 1 reaches
// it.
TEST_F(BotManagerTest, AHumanAsksABotOfHisTeamForItsVehicle)
{
    activeBots(1);
    vhtest::AITestPlayer& botPlayer = *players[0];
    botPlayer.bot = true;
    vhtest::AITestPlayer& human = player(1, "Hugo");
    game.teams[&human] = 2;
    factory.log.clear();
    manager->playerRequestPlayerControlObject(&human, &botPlayer);
    EXPECT_TRUE(factory.log.empty());
    game.teams[&human] = 1;
    manager->playerRequestPlayerControlObject(&human, &botPlayer);
    EXPECT_EQ(factory.log, std::vector<std::string>{"0 requested by Hugo"});
    vhtest::AITestObject target(&vehicleAI);
    vehicleAI.object = &target;
    // The bot holds its wish as a handle. The handle leads to a record, the record to the
    // vehicle's AI object, and that to the game object returned.
    bot(0).changeTarget = records[0]->handle;
    EXPECT_EQ(manager->getBotRequestedPlayerControlObject(&botPlayer), &target);
    EXPECT_EQ(manager->getBotRequestedPlayerControlObject(&human), nullptr);
}

TEST_F(BotManagerTest, ResetDeletesTheBotsAndKeepsThePool)
{
    activeBots(2);
    // Set to values unlike the default, so that the 2 below can just come from the reset.
    manager->setDecisionMakingInterleave(9, 9);
    manager->reset();
    EXPECT_EQ(manager->getBotCount(), 0u);
    EXPECT_TRUE(manager->getActiveList().empty());
    EXPECT_EQ(manager->getPlannedDecisionMakingInterleave(), 2u);
    EXPECT_EQ(manager->getPoolSize(), 4u);
}
