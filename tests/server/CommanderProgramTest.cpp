// The sides' commanders in the real program: the demo's AI script makes
// them and hands them its strategies, and the bots they pick spawn groups
// for come into the round as soldiers a joined client sees.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/ServerWatch.h"

namespace {

using namespace kelv::vh;

constexpr double c_limit = 30.0;

} // namespace

TEST(CommanderProgram, EachSideListsTheDemoStrategiesAndNamesTheActiveOne)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    std::string lines;
    for (const char* side : {"1", "2"}) {
        const std::string s = side;
        lines += "var v_l" + s + "\nAI.listSAIStrategies " + s + " -> v_l" + s + "\necho list" + s + " v_l" + s +
                 "\nvar v_a" + s + "\nAI.getActiveStrategy " + s + " -> v_a" + s + "\necho active" + s + " v_a" + s +
                 "\n";
    }
    server.dir().write("mods/vh6620/settings/banlist.con", lines + "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    const std::string out = server.standardOutput();
    // Side 1 comes to take the hill; side 2 holds its ground, and would retake a lost hill.
    for (const char* text : {"Echo: list10 takeTheHill\n", "Echo: active1takeTheHill", "Echo: list20 holdTheHill\n1 retakeTheHill\n",
                             "Echo: active2holdTheHill"})
        EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
}

TEST(CommanderProgram, TheBotsSpawnAsSoldiersAJoinedClientSees)
{
    vhtest::ServerProcess server;
    // With one human enough for a round, alice's join starts the round over:
    // every bot spawns anew after she is in, however long her join took.
    ASSERT_TRUE(vhtest::serveDemo(server, "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"
                                          "game.setMinNrOfPlayers 1\n"))
        << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    std::set<int> seen;
    std::set<int> spawned;
    // The round's fill keeps the player limit: alice takes a bot's place, so
    // fifteen bots play. The bots spawn within the first seconds of the
    // round: the wait is bounded on half a minute of the server's steps, and
    // on client steps only for a server that stopped sending.
    for (int i = 0; i < 3000 && !vhtest::watchedServerExited() && vhtest::stepsSeen(alice) < 900 &&
                    (spawned.size() < 15 || seen.size() < spawned.size());
         ++i) {
        alice.step();
        for (const CreatePlayerEvent* p : alice.all<CreatePlayerEvent>(GECreatePlayer)) {
            const std::uint16_t soldier = p->isAI ? alice.soldierOf(p->playerId) : 0;
            if (soldier != 0)
                spawned.insert(p->playerId);
            if (soldier != 0 && !vhtest::soldierPlaces(alice.client(), soldier).empty())
                seen.insert(p->playerId);
        }
    }
    EXPECT_EQ(spawned.size(), 15u) << server.debugLog();
    EXPECT_EQ(seen, spawned) << server.debugLog();
}
