// The demo's bots through the real program: its bot limit fills the player
// limit beside a joined client, eight bots a side less the client's place,
// which the client is told of as bots, each by its own name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/PResult.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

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
    // Fifteen: alice has a place of her side, whether the fill ran before or
    // after she came.
    ASSERT_EQ(bots().size(), 15u) << server.debugLog();
    std::map<std::uint32_t, int> sides;
    std::set<std::string> names;
    for (const auto& [id, bot] : bots()) {
        ++sides[bot->team];
        names.insert(bot->getName());
        // Bots take the ids above the clients'.
        EXPECT_GE(id, 16) << bot->getName();
    }
    EXPECT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[1], 7);
    EXPECT_EQ(sides[2], 8);
    EXPECT_EQ(names.size(), bots().size());
    EXPECT_EQ(names.count(""), 0u);
    EXPECT_EQ(names.count("alice"), 0u);
    vhtest::expectQuiet(server);
}

// Four places: the fill takes them all with bots, each client who joins
// takes a bot's place at once (the bots once left only at their deaths, and
// the players then ran beyond the limit), a client beyond the limit is
// refused, and the bots come back as the clients leave. The first client
// keeps count of the players it is told of, in the order it is told.
TEST(BotsProgram, EachClientWhoJoinsTakesABotsPlaceAtOnceAndThePlayersNeverExceedTheLimit)
{
    constexpr int c_limit = 4;
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound, &rconPort,
                                  "game.serverMaxPlayers " + std::to_string(c_limit) + "\n"))
        << server.debugLog();
    std::vector<std::unique_ptr<vhtest::DemoPlayer>> clients;
    vhtest::RconClient admin;
    admin.setPump([&] {
        for (auto& c : clients)
            c->step(false, false);
    });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    struct Count {
        int players = 0;
        int bots = 0;
    };
    const auto count = [&] {
        const std::string list = admin.run("game.listPlayers");
        Count n;
        for (std::size_t at = list.find("Id:"); at != std::string::npos; at = list.find("Id:", at + 1))
            ++n.players;
        for (std::size_t at = list.find("is an AI bot."); at != std::string::npos; at = list.find("is an AI bot.", at + 1))
            ++n.bots;
        return n;
    };
    // Bounded: a minute of the server's steps, the count read every 30 steps.
    const auto waitForBots = [&](int bots) {
        Count n = count();
        for (int i = 0; i < 60 && n.bots != bots; ++i) {
            admin.pumpUntil([] { return false; }, clients.empty() ? 30 : 1);
            for (int step = 0; step < 30 && !clients.empty(); ++step)
                clients.front()->step();
            n = count();
        }
        return n;
    };
    ASSERT_EQ(waitForBots(c_limit).bots, c_limit) << admin.run("game.listPlayers");

    const char* const names[] = {"alice", "bob", "carol", "dave"};
    for (int i = 0; i < c_limit; ++i) {
        clients.push_back(std::make_unique<vhtest::DemoPlayer>(static_cast<std::uint8_t>(i + 1), server.gamePort()));
        ASSERT_TRUE(clients.back()->join(names[i], static_cast<std::uint32_t>(1 + i % 2))) << server.debugLog();
        const Count n = count();
        EXPECT_EQ(n.players, c_limit) << names[i] << "\n" << admin.run("game.listPlayers");
        EXPECT_EQ(n.bots, c_limit - 1 - i) << names[i];
    }
    vhtest::DemoPlayer eve(static_cast<std::uint8_t>(c_limit + 1), server.gamePort());
    EXPECT_FALSE(eve.join("eve", 1));
    EXPECT_EQ(eve.client().transport().lastRefusal(), static_cast<std::uint32_t>(kelv::sarn::io::PRServerIsFull));

    // The last to come leave first; alice stays to the end.
    for (int left = 1; left < c_limit; ++left) {
        clients.back()->client().transport().sendDisconnect(13, "bye");
        clients.pop_back();
        EXPECT_EQ(waitForBots(left).bots, left) << admin.run("game.listPlayers");
    }
    EXPECT_EQ(clients.front()->mostPlayersAtOnce(), static_cast<std::size_t>(c_limit));
    vhtest::expectQuiet(server);
}

// The mod's settings as shipped run without a diagnostic, and taking the
// "rem " from the bots' line of the start-up script turns the bots off.
TEST(BotsProgram, TheShippedBotsLineTurnsTheBotsOffOnceItIsTakenOutOfItsComment)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    const std::string file = "mods/vh6620/settings/serverautoexec.con";
    std::string autoexec = server.dir().read(file);
    ASSERT_NE(server.dir().read("mods/vh6620/settings/adminsettings.con"), "");
    const std::string line = "rem game.autoSpawnBots 0\n";
    const std::size_t at = autoexec.find(line);
    ASSERT_NE(at, std::string::npos) << autoexec;
    autoexec.erase(at, 4);
    ASSERT_TRUE(vhtest::serveInstalledDemo(server, autoexec + c_quickRound)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    for (int i = 0; i < 100; ++i)
        alice.step();
    for (const CreatePlayerEvent* p : alice.all<CreatePlayerEvent>(GECreatePlayer))
        EXPECT_FALSE(p->isAI) << p->getName();
    vhtest::expectQuiet(server);
}
