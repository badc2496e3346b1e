// What the operator of the real program reads on its console while clients
// come and go: a line for each player who joins, leaves, is kicked or is
// banned.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

namespace {

using vhtest::DemoPlayer;

// A client's own farewell.
constexpr std::uint32_t c_leaving = 13;

// The lines in the text, each after the one before; the first missing one,
// or nothing.
std::string missingInOrder(const std::string& text, const std::vector<std::string>& lines)
{
    std::size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos)
            return line;
        at += line.size();
    }
    return "";
}

} // namespace

TEST(OperatorConsole, APlayerWhoJoinsLeavesIsKickedOrIsBannedGetsALine)
{
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, "", &rconPort)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    DemoPlayer bob(2, server.gamePort());
    DemoPlayer carol(3, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    ASSERT_TRUE(carol.join("carol", 1)) << server.debugLog();
    const std::string a = std::to_string(alice.id()), b = std::to_string(bob.id()), c = std::to_string(carol.id());
    vhtest::RconClient admin;
    admin.setPump([&] {
        alice.step(false, false);
        bob.step(false, false);
    });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));

    carol.client().transport().sendDisconnect(c_leaving, "bye");
    admin.run("admin.kickPlayer " + b);
    admin.run("admin.banPlayer " + a);
    for (int i = 0; i < 100 && alice.client().disconnectReason() == 0; ++i) {
        alice.step();
        bob.step(false, false);
    }
    EXPECT_NE(alice.client().disconnectReason(), 0u);
    vhtest::expectQuiet(server);
    // Each player's lines come in the order of what happened to it.
    const std::string out = server.standardOutput();
    EXPECT_EQ(
        missingInOrder(out, {"carol (player " + c + ") joined team 1\n", "carol (player " + c + ") left the game\n"}),
        "")
        << out;
    EXPECT_EQ(missingInOrder(out, {"bob (player " + b + ") joined team 2\n", "bob (player " + b + ") was kicked\n"}),
              "")
        << out;
    EXPECT_EQ(missingInOrder(
                  out,
                  {"alice (player " + a + ") joined team 1\n",
                   "alice (player " + a + ") was banned (address 127.0.0.1:", "alice (player " + a + ") was kicked\n"}),
              "")
        << out;
}

// The remote console's info lines carry the game's chat while they are
// switched on, and nothing of what was said before.
TEST(OperatorConsole, ChatReachesTheRemoteConsolesInfoLinesOnceTheyAreSwitchedOn)
{
    vhtest::ServerProcess server;
    server.installDefault("");
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.startServing(30.0)) << server.debugLog();
    vhtest::RconClient admin;
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));

    std::string seen = admin.run("game.sayAll unheard");
    EXPECT_EQ(admin.run("admin.enableConsoleInfoServer"), "");
    seen += admin.run("game.sayAll \"hello there\"");
    // The line comes with that reply or in a pass soon after.
    std::vector<std::string> more;
    for (int i = 0; i < 10 && seen.find("Msg : hello there") == std::string::npos && admin.readReply(more, 200);
         ++i)
        for (const std::string& part : more)
            seen += part;
    EXPECT_NE(seen.find("Msg : hello there"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("unheard"), std::string::npos) << seen;
    EXPECT_EQ(server.stop(30.0), 1);
}

// A bot has no connection, yet a kick or a ban by its id removes it with
// the kick's line; the ban has no address to keep out.
TEST(OperatorConsole, AKickOrABanOfABotRemovesItWithTheKicksLine)
{
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, "", &rconPort)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    const auto destroys = [&](int id) {
        int n = 0;
        for (const kelv::vh::DestroyPlayerEvent* e :
             alice.all<kelv::vh::DestroyPlayerEvent>(kelv::vh::GEDestroyPlayer))
            n += static_cast<int>(e->value) == id;
        return n;
    };
    vhtest::RconClient admin;
    admin.setPump([&] { alice.step(false, false); });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    std::vector<std::string> bots;
    for (int i = 0; i < 100 && bots.size() < 2; ++i) {
        alice.step();
        bots.clear();
        std::istringstream list(admin.run("game.listPlayers"));
        for (std::string line; std::getline(list, line);)
            if (line.find("is an AI bot.") != std::string::npos)
                bots.push_back(line.substr(0, line.find(" is ")));
    }
    ASSERT_GE(bots.size(), 2u);
    for (const auto& [command, bot] : {std::pair{"admin.kickPlayer ", bots[0]}, std::pair{"admin.banPlayer ", bots[1]}}) {
        SCOPED_TRACE(command + bot);
        // "Id:<id> - <name>"
        const std::string id = bot.substr(3, bot.find(' ') - 3);
        const std::string name = bot.substr(bot.find(" - ") + 3);
        const int number = std::stoi(id);
        const int before = destroys(number);
        admin.run(command + id);
        for (int i = 0; i < 100 && destroys(number) == before; ++i)
            alice.step();
        EXPECT_EQ(destroys(number), before + 1);
        // The round's fill puts a new bot in the place within a step, with
        // the highest free id and the first free name: the same line. It
        // counts only as a player the client is told of after the kick.
        if (admin.run("game.listPlayers").find(bot + " is") != std::string::npos) {
            const auto player = static_cast<std::uint8_t>(number);
            for (int i = 0; i < 100 && !alice.knowsPlayer(player); ++i)
                alice.step();
            EXPECT_TRUE(alice.knowsPlayer(player)) << "still listed: " << bot;
        }
        EXPECT_TRUE(server.waitForFile("stdout.txt", name + " (player " + id + ") was kicked\n", 10.0))
            << server.standardOutput();
    }
    EXPECT_EQ(admin.run("admin.listBannedAddresses"), "");
    EXPECT_EQ(server.standardOutput().find("was banned"), std::string::npos) << server.standardOutput();
    vhtest::expectQuiet(server);
}
