// The demo's bots through the real program: its bot limit fills the player
// limit beside a joined client, eight bots a side less the client's place,
// which the client is told of as bots, each by its own name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

using namespace kelv::vh;

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

} // namespace

TEST(BotsProgram, TheDemoFillsBothSidesWithBotsThatAJoinedClientIsToldOfAsBotsByName)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    const auto bots = [&] {
        std::map<std::uint8_t, const CreatePlayerEvent*> out;
        for (const CreatePlayerEvent* p : alice.all<CreatePlayerEvent>(GECreatePlayer))
            if (p->isAI)
                out[p->playerId] = p;
        return out;
    };
    for (int i = 0; i < 100 && bots().size() < 15; ++i)
        alice.step();
    // Fifteen or sixteen: the fill may run before or after alice takes her place.
    ASSERT_GE(bots().size(), 15u) << server.debugLog();
    std::map<std::uint32_t, int> sides;
    std::set<std::string> names;
    for (const auto& [id, bot] : bots()) {
        ++sides[bot->team];
        names.insert(bot->getName());
        // Bots take the ids above the clients'.
        EXPECT_GE(id, 16) << bot->getName();
    }
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_GE(sides[1], 7);
    EXPECT_EQ(sides[2], 8);
    EXPECT_EQ(names.size(), bots().size());
    EXPECT_EQ(names.count(""), 0u);
    EXPECT_EQ(names.count("alice"), 0u);
    vhtest::expectQuiet(server);
}
