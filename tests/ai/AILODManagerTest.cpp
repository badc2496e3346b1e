// The level of detail: players refreshed three a step round robin, bots four
// a step, and the thresholds that keep a bot from flickering between levels.
#include <gtest/gtest.h>

#include "ai/framework/AILODManager.h"
#include "support/FakeAIBotManager.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;
using namespace vhtest;

namespace {

class AILODManagerTest : public AIFixture {
protected:
    // Players are held by pointer, so a returned reference stays valid when later calls grow the
    // vector.
    AITestPlayer& human(int id)
    {
        players.push_back(std::make_unique<AITestPlayer>(id));
        game.players.push_back(players.back().get());
        return *players.back();
    }

    // A bot standing at distance x from the origin, where the humans' cameras are.
    FakeBot& botAt(float x, BotLodLevel level)
    {
        // The id is the bot's position in the list, taken before it is added.
        bots.push_back(std::make_unique<FakeBot>(static_cast<unsigned>(bots.size()), nullptr));
        // The distance is given to the information record, which the bot refers to by its
        // equipment handle. All the records share one AI object, so plug-ins set on that object
        // apply to each bot of a test.
        records.push_back(std::make_unique<FakeInformation>(&object, kelv::sarn::Pos3(x, 0, 0)));
        bots.back()->equipment = records.back()->handle;
        bots.back()->lod = level;
        manager.bots.push_back(bots.back().get());
        return *bots.back();
    }

    FakeAIBotManager manager;
    FakeAIObject object;
    std::vector<std::unique_ptr<AITestPlayer>> players;
    std::vector<std::unique_ptr<FakeBot>> bots;
    std::vector<std::unique_ptr<FakeInformation>> records;
};

} // namespace

TEST_F(AILODManagerTest, ThreePlayersAreUpdatedEachStepAndAPassEndsOnTheFirstListedPlayer)
{
    for (int id = 1; id <= 5; ++id)
        human(id);
    // The constructor already records the players present, so they have to be added first; the
    // five records exist before any step has run.
    AILODManager lod(100.0f, 0.0f, services);
    EXPECT_EQ(lod.getPlayerStats().size(), 5u);
    // 1-3, then 4, 5, 1, then 2-4, then 5, 1, 2, then 3-5.
    const int cursors[] = {4, 2, 5, 3, 1};
    // The cursor holds the id of the player the next step starts with and wraps from 5 back to 1.
    for (int step = 0; step < 5; ++step) {
        lod.updatePlayers();
        EXPECT_EQ(lod.getPlayerCursor(), cursors[step]) << step;
    }
}

TEST_F(AILODManagerTest, APlayerNotUpdatedInAPassLosesItsRecordWhenThePassEnds)
{
    for (int id = 1; id <= 3; ++id)
        human(id);
    AILODManager lod(100.0f, 0.0f, services);
    // Player 3 is disconnected and player 2 is a bot, so neither is refreshed. With three players
    // a single step covers the whole pass, and the records the constructor made for both are
    // dropped at its end.
    game.disconnected.insert(players[2].get());
    players[1]->bot = true;
    lod.updatePlayers();
    EXPECT_EQ(lod.getPlayerCursor(), 1);
    EXPECT_EQ(lod.getPlayerStats().size(), 1u);
    EXPECT_EQ(lod.getPlayerStats().count(1), 1u);
}

TEST_F(AILODManagerTest, RemovingThePlayerAtTheCursorStartsTheNextStepAtTheFirst)
{
    for (int id = 1; id <= 5; ++id)
        human(id);
    AILODManager lod(100.0f, 0.0f, services);
    lod.updatePlayers();
    ASSERT_EQ(lod.getPlayerCursor(), 4);
    // Only the manager's record goes; the player is still in the game's list. The next step can
    // therefore come to rest on id 4 again.
    lod.removePlayer(players[3].get());
    EXPECT_EQ(lod.getPlayerCursor(), -1);
    EXPECT_EQ(lod.getPlayerStats().count(4), 0u);
    lod.updatePlayers();
    EXPECT_EQ(lod.getPlayerCursor(), 4); // from player 1: 1, 2, 3, then on to 4
}

TEST_F(AILODManagerTest, ThresholdsLieAroundTheNominalRatiosByTheLevelABotComesFrom)
{
    human(1);
    AILODManager lod(100.0f, 0.0f, services);
    // The ratio is distance over the player's reach of 100, with nominal limits at 1.0 and 1.5. A
    // bot keeps its level just beyond a limit: at 1.55 a medium bot stays medium and a light one
    // stays light, but 1.58 turns medium to light and 1.42 turns light to medium. A jump across
    // two levels skips the margin, as 0.99 takes light straight to full.
    const struct {
        float distance;
        BotLodLevel from, to;
    } cases[] = {
        {155, BLLMedium, BLLMedium}, {155, BLLLight, BLLLight}, {102, BLLFull, BLLFull},
        {102, BLLMedium, BLLMedium}, {94, BLLMedium, BLLFull},   {99, BLLLight, BLLFull},
        {142, BLLLight, BLLMedium},  {158, BLLMedium, BLLLight}, {151, BLLFull, BLLLight},
    };
    for (const auto& c : cases) {
        FakeBot& bot = botAt(c.distance, c.from);
        EXPECT_TRUE(lod.updateBot(&bot));
        EXPECT_EQ(bot.lod, c.to) << c.distance << " from " << c.from;
    }
}

TEST_F(AILODManagerTest, WithoutPlayerRecordsAndForDeadBotsEveryBotIsLight)
{
    AILODManager lod(100.0f, 0.0f, services);
    // Distance 1 would be full detail if any player were recorded, so the light result comes from
    // having no records.
    FakeBot& near = botAt(1, BLLFull);
    EXPECT_TRUE(lod.updateBot(&near));
    EXPECT_EQ(near.lod, BLLLight);
    human(1);
    // The player joined after the manager was made and needs this refresh to get a record. Without
    // it the dead bot would be light for lack of players, not for being dead.
    lod.updateAllPlayers();
    FakeBot& dead = botAt(1, BLLFull);
    dead.dead = true;
    EXPECT_FALSE(lod.updateBot(&dead));
    EXPECT_EQ(dead.lod, BLLLight);
}

TEST_F(AILODManagerTest, AFastBotGainsDetailAndOneRisingToFullWakesItsPhysics)
{
    human(1);
    AILODManager lod(100.0f, 2.0f, services);
    FakePIMobile speed;
    speed.speed = 30.0f;
    FakeBot& fast = botAt(150, BLLLight);
    // The speed belongs to the record that botAt has just added, so this must follow the call
    // directly.
    records.back()->plugIns[IPKMobile] = &speed;
    FakeAIObjectPhysical physics;
    FakeAIObjectMobile mobile;
    object.plugIns[AIOFPhysical] = &physics;
    object.plugIns[AIOFMobile] = &mobile;
    object.side = 2;
    fast.side = 2;
    // Without the speed the ratio would be 1.5, too far for full detail; the bot has to cross to
    // full for its physics to be enabled.
    lod.updateBot(&fast); // (150 - 30 x 2) / 100 = 0.9
    EXPECT_EQ(fast.lod, BLLFull);
    EXPECT_EQ(physics.enabledFor, std::vector<int>{2});
    // Marks the physics as asleep again, so a second wake would be possible and would show in the
    // list.
    physics.enabled = false;
    lod.updateBot(&fast); // already full: physics left alone
    EXPECT_EQ(physics.enabledFor.size(), 1u);
}

TEST_F(AILODManagerTest, APlayersReachGrowsWithTheSpeedOfItsVehicleAndItsFieldOfView)
{
    AITestPlayer& driver = human(1);
    FakeAIObject car;
    FakePIMobile speed;
    speed.speed = 10.0f;
    FakeInformation carInformation(&car);
    carInformation.plugIns[IPKMobile] = &speed;
    car.information[1] = carInformation.handle;
    // Set before the manager is made, because its constructor already wraps the players and works
    // out their reach.
    knowledge.onWrap = [&car](FakeAIPlayer& wrapper) {
        wrapper.vehicle = &car;
        wrapper.fieldOfView = 0.5f;
    };
    AILODManager lod(100.0f, 3.0f, services);
    // The speed adds to the base distance and the field of view scales the sum: (100 + 3 x 10) x
    // 0.5 = 65.
    EXPECT_FLOAT_EQ(lod.getPlayerStats().at(driver.id).lodDistance, (100.0f + 3.0f * 10.0f) * 0.5f);
}

TEST_F(AILODManagerTest, FourCountedBotsAStepNeverPastTheLast)
{
    human(1);
    AILODManager lod(100.0f, 0.0f, services);
    for (int i = 0; i < 10; ++i)
        botAt(500, BLLFull);
    bots[1]->dead = true; // passed over without counting
    lod.updateBots();
    // The first step counts bots 0, 2, 3 and 4 and passes over the dead bot 1, so the cursor
    // stands at 5.
    EXPECT_EQ(lod.getBotCursor(), 5u);
    lod.updateBots();
    // The second step takes bots 5 to 8. The third has just bot 9 left and stops there instead of
    // wrapping to fill its four.
    lod.updateBots(); // 9 then past the end: back to 0
    EXPECT_EQ(lod.getBotCursor(), 0u);
    for (auto& bot : bots)
        EXPECT_EQ(bot->lod, BLLLight);
}

TEST_F(AILODManagerTest, SwitchedOffItRestoresFullDetailOneBotAStep)
{
    AILODManager lod(100.0f, 0.0f, services);
    botAt(500, BLLLight);
    botAt(500, BLLLight);
    // Returns the new state, and the call without an argument reports it unchanged.
    EXPECT_FALSE(lod.lodEnable(false));
    EXPECT_FALSE(lod.lodEnable());
    // Switched off, a step raises a single bot to full instead of treating four, so the second bot
    // waits for the next step.
    lod.updateBots();
    EXPECT_EQ(bots[0]->lod, BLLFull);
    EXPECT_EQ(bots[1]->lod, BLLLight);
    EXPECT_TRUE(lod.lodEnable(true));
    EXPECT_TRUE(lod.reset());
    EXPECT_EQ(lod.getBasicLODDistance(), 100.0f);
}
