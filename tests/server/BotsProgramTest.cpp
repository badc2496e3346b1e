// The demo's bots through the real program: its bot limit fills the player
// limit beside a joined client, eight bots a side less the client's place,
// which the client is told of as bots, each by its own name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"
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

// A bot that made room for a client comes back once the client has left:
// the next round is filled to the bot limit again.
TEST(BotsProgram, ABotThatLeftForAClientIsBackInTheNextRoundAfterTheClientLeaves)
{
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    // The sides' spawns 40 m apart, so bots die soon.
    ASSERT_TRUE(server.installDemoMod(
        [](const std::filesystem::path& levels) { vhtest::placeDemoSpawns(levels, {"75/12/150", "75/12/110"}); }));
    ASSERT_TRUE(vhtest::serveInstalledDemo(server, c_quickRound, &rconPort)) << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    bool present = true;
    vhtest::RconClient admin;
    admin.setPump([&] {
        if (present)
            alice.step(false, false);
    });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    const auto bots = [&] {
        const std::string list = admin.run("game.listPlayers");
        int n = 0;
        for (std::size_t at = list.find("is an AI bot."); at != std::string::npos; at = list.find("is an AI bot.", at + 1))
            ++n;
        return n;
    };
    // Bounded: two minutes of the server's steps, the count read every second.
    const auto waitForBots = [&](int count) {
        int n = bots();
        for (int i = 0; i < 120 && n != count; ++i) {
            admin.pumpUntil([] { return false; }, present ? 1 : 30);
            for (int step = 0; present && step < 30; ++step)
                alice.step();
            n = bots();
        }
        return n;
    };
    ASSERT_EQ(waitForBots(16), 16) << admin.run("game.listPlayers");
    // Seventeen players for sixteen slots: the first bot of alice's side to
    // die leaves the game.
    ASSERT_EQ(waitForBots(15), 15) << admin.run("game.listPlayers");
    alice.client().transport().sendDisconnect(13, "bye");
    present = false;
    EXPECT_EQ(admin.run("admin.restartMap"), "");
    EXPECT_EQ(waitForBots(16), 16) << admin.run("game.listPlayers");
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
