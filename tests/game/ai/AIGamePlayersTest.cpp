// The game's answer to the AI about its players, through the context: a
// change of team clearing the requested group; the kit the AI picks for the
// next spawn, within the team's kits; a bot player's removal.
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

    IAIGamePlayers& game = *io::Services::process().aiPlayers;
    FakeAIMain aiMain;
    VHPlayer* bot = nullptr;
};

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

TEST_F(AIGamePlayersTest, TheKitForTheNextSpawnStaysWithinTheTeamsKits)
{
    server->setKit(bot->getTeam(), 3, "kit3");
    server->setKit(bot->getTeam() + 1, 4, "kit4");
    game.setSpawnKit(*bot, 3);
    EXPECT_EQ(game.getSpawnKit(*bot), 3);
    // Another team's kit, one the team lacks, and numbers outside any team's.
    for (const int outside : {4, 2, -1, 256, 1 << 20}) {
        game.setSpawnKit(*bot, outside);
        EXPECT_EQ(game.getSpawnKit(*bot), 3) << outside;
    }
}

TEST_F(AIGamePlayersTest, ARemovedBotLeavesThePlayerList)
{
    EXPECT_TRUE(game.removePlayer(*bot));
    EXPECT_EQ(players.getPlayerFromName("Bot"), nullptr);
}

} // namespace
} // namespace vhtest::game
