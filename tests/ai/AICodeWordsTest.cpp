// The AI console's code words over a fake game: which word does what, what
// the typing player's team pays in tickets and team kills, and that without
// a local player nothing happens.
#include <gtest/gtest.h>

#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;

namespace {

// The typing player is on team 2, so the tests read the price of a word from that team's tickets
// and from the game's team kills.
class AICodeWordsTest : public vhtest::AIFixture {
protected:
    AICodeWordsTest()
    {
        makeSettings(8);
        game.localPlayer = &local;
        game.teams[&local] = 2;
        console = std::make_unique<AIConsole>(services);
    }

    // The reply, with the team's tickets before at the given count.
    std::string typed(const std::string& word, int tickets)
    {
        // Both counters are set anew for each word, so the expectations after a call show that
        // word's price alone. Gravity, switches and the AI itself carry over to the next word.
        game.tickets[2] = tickets;
        game.teamKills = 0;
        return console->code(word);
    }

    vhtest::AITestPlayer local{7, "me"};
    std::unique_ptr<AIConsole> console;
};

TEST_F(AICodeWordsTest, WithoutALocalPlayerNoWordDoesAnything)
{
    game.localPlayer = nullptr;
    for (const char* word : {"ZEMPI", "StoneRoad", "anything"})
        EXPECT_EQ(typed(word, 40), "Error, could not find local player.") << word;
    EXPECT_EQ(game.tickets[2], 40);
    EXPECT_EQ(game.gravity, 0.0f);
}

TEST_F(AICodeWordsTest, EachWordActsAndCutsTheTicketsByItsFactor)
{
    EXPECT_EQ(typed("zEmPi", 40), "HJUKLP!");
    EXPECT_EQ(game.tickets[2], 40);
    EXPECT_EQ(typed("Rudolf.Venkerap", 10), "Turning GOD MODE 1");
    // The 10 tickets become 2 and the 8 lost are charged as team kills.
    EXPECT_EQ(game.tickets[2], 2);
    EXPECT_EQ(game.teamKills, 8);
    // The price does not depend on success: without a game server the word is refused, but the
    // tickets still fall to 2.
    game.gameServer = false;
    EXPECT_EQ(typed("Rudolf.Venkerap", 10), "Error, no game server active.");
    EXPECT_EQ(game.tickets[2], 2) << "the cut all the same";
    // The AI has to run before the words that switch its parts.
    console->init(0);
    EXPECT_EQ(typed("edmund.fairweather", 10), "Turning SAI 1");
    EXPECT_EQ(game.tickets[2], 3);
    EXPECT_EQ(game.teamKills, 7);
    EXPECT_EQ(typed("Harriet.Bellingham", 10), "Turning SAI 0");
    EXPECT_EQ(typed("StoneRoad", 10), "GRAVITY set to EARTH. Home sweet home.");
    EXPECT_EQ(game.gravity, -10.0f);
    EXPECT_EQ(game.tickets[2], 10);
    EXPECT_EQ(typed("SunDrift", 10), "GRAVITY set to MOON. Let's dance!");
    EXPECT_EQ(game.gravity, -1.67f);
    // This word toggles: typed twice, it enables and then disables. Each typing starts from 10
    // tickets, and the first leaves 8.
    EXPECT_EQ(typed("SilverFoxJumpsOverMarsh", 10),
              "SPAWNING AT CAMERA position is enabled. Let's have a nice gathering - right HERE!");
    EXPECT_EQ(game.tickets[2], 8);
    EXPECT_EQ(typed("SilverFoxJumpsOverMarsh", 10), "SPAWNING AT CAMERA position is disabled.");
    EXPECT_EQ(typed("GreenMapleCastleWatchesRiverFogs", 10),
              "AI STATS are turned on. Behold the inner workings of the AI.");
    EXPECT_TRUE(console->getAIMain()->getShowBotStats());
    EXPECT_FALSE(console->getAIMain()->getShowSAIStats());
    EXPECT_EQ(typed("FrogsMayDanceUp", 10), "The bots are CHEATING now, be aware.") << "no level of detail: no harm";
}

TEST_F(AICodeWordsTest, AnyOtherWordLeavesTheTeamOneTicketAndChargesEveryTicketLost)
{
    // The leading blank is not trimmed, so this counts as an unknown word. The 40 tickets fall to
    // 1 and the other 39 become team kills.
    EXPECT_EQ(typed(" ZEMPI", 40), "Trying to cheat? \nShame on you! \n Feel my Wrath.");
    EXPECT_EQ(game.tickets[2], 1);
    EXPECT_EQ(game.teamKills, 39);
    typed("nonsense", 1);
    EXPECT_EQ(game.tickets[2], 1);
    EXPECT_EQ(game.teamKills, 0);
    // A team without tickets stays at 0 and is not raised to the one that is otherwise left.
    typed("nonsense", 0);
    EXPECT_EQ(game.tickets[2], 0);
}

TEST_F(AICodeWordsTest, KillingTheEnemyBotsNeedsARunningGame)
{
    // A game that is not running refuses before anything is charged, so all 10 tickets remain.
    game.gameStatus = 3;
    EXPECT_EQ(typed("Wilfred.Pemberkolmi", 10), "Error, game must be running for this command.");
    EXPECT_EQ(game.tickets[2], 10);
    game.gameStatus = 1;
    EXPECT_EQ(typed("Wilfred.Pemberkolmi", 10), "Error, no active BotManager found.");
    // The bot manager exists from here on, so the word now succeeds and halves the tickets.
    console->init(0);
    EXPECT_EQ(typed("Wilfred.Pemberkolmi", 10), "All ENEMY BOTS KILLED. Have a nice day.");
    EXPECT_EQ(game.tickets[2], 5);
}

} // namespace
