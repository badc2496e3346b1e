// The game's answer to the AI about its players: bot input queued where a
// client's actions go, in order, bounded and only while the round plays; a
// change of team clearing the requested group; a bot player's removal.
#include "game/GameFixture.h"
#include "game/ai/IAIGamePlayers.h"
#include "support/FakeAIMain.h"

namespace vhtest::game {
namespace {

using kelv::vh::ai::IAIGamePlayers;

class AIGamePlayersTest : public GameTest {
protected:
    AIGamePlayersTest()
    {
        ai::IAIMain::instance = &aiMain;
        EXPECT_GE(server->createPlayer("Bot", 1, nullptr, Pos3{}, true), 0);
        bot = getVHPlayer(players.getPlayerFromName("Bot"));
    }
    ~AIGamePlayersTest() override { ai::IAIMain::instance = nullptr; }

    static io::PlayerInput firing(bool fire)
    {
        io::PlayerInput in;
        in.setInputIsMapped(io::PIFire, true);
        in.setInput(io::PIFire, fire);
        return in;
    }

    IAIGamePlayers& game = *IAIGamePlayers::instance;
    FakeAIMain aiMain;
    VHPlayer* bot = nullptr;
};

TEST_F(AIGamePlayersTest, BotInputIsQueuedInOrderWhileTheRoundPlays)
{
    server->setGameStatus(GameStatus::PreGame);
    EXPECT_FALSE(game.addBotInput(*bot, firing(true)));
    server->setGameStatus(GameStatus::Playing);
    EXPECT_FALSE(game.addBotInput(*human("Ann", 1), firing(true))) << "a human's actions come from its client";

    ActionBuffer& actions = *bot->getActionBuffer();
    const int first = actions.getNextIndex();
    EXPECT_TRUE(game.addBotInput(*bot, firing(true)));
    EXPECT_TRUE(game.addBotInput(*bot, firing(false)));
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.front().index, first);
    EXPECT_NE(actions.front().buttons, 0u);
    actions.takeFront();
    EXPECT_EQ(actions.front().buttons, 0u);
    EXPECT_EQ(actions.front().index, first + 1);
    // The queue holds a few ticks; more waits for the simulation to take some.
    int taken = 1;
    while (game.addBotInput(*bot, firing(false)))
        ++taken;
    EXPECT_EQ(taken, 8);
    EXPECT_EQ(actions.size(), 8);
}

TEST_F(AIGamePlayersTest, AChangeOfTeamClearsTheRequestedGroup)
{
    game.setSpawnGroup(*bot, 3);
    game.setTeam(*bot, game.getTeam(*bot));
    EXPECT_EQ(game.getSpawnGroup(*bot), 3);
    game.setTeam(*bot, 2);
    EXPECT_EQ(game.getTeam(*bot), 2);
    EXPECT_EQ(game.getSpawnGroup(*bot), 0);
    EXPECT_EQ(game.getBulletsFired(*bot, 12345), 0u);
}

TEST_F(AIGamePlayersTest, ARemovedBotLeavesThePlayerList)
{
    EXPECT_TRUE(game.removePlayer(*bot));
    EXPECT_EQ(players.getPlayerFromName("Bot"), nullptr);
}

} // namespace
} // namespace vhtest::game
