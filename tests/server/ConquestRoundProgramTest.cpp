// A conquest round of the demo played by its bots alone, through the real
// program: side 1's commander sends its bots to take the hill, the hill's
// bleed runs side 2 out of tickets, the event log ends the round and begins
// the next, and a client that joins then sees the bots' soldiers walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "server/BotWalk.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/WalkOnly.h"

namespace {

// The round turns only on the commander's order and the walk to the hill,
// which is played as the demo ships it. Both sides hold their fire, take no
// cover and take no vehicle: a soldier that sees an enemy walks towards it
// to fire, so the defenders came up from their base to the attackers, and
// once they had won the first fights the two sides could fire at each other
// across the hill for minutes with nobody on it. The level's tickets are
// lowered and the hill's bleed raised (ten tickets in two seconds), so that
// the round ends on side 2's tickets at once after the capture, before its
// commander's next cycle can send anyone back.
constexpr const char* c_round = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"
                                "admin.timeBeforeRestartMap 1\ngame.setNumberOfTickets 1 40\n"
                                "game.setNumberOfTickets 2 10\ngame.setTicketLostPerMin 2 300\n";

// The round's own limit of world time, in minutes: the round ends by then
// however slowly the machine runs it. The capture comes some 35 s in.
constexpr const char* c_settings = "game.serverEventLogging 1\ngame.serverGameTime 3\n";

// Each wait ends on what the round does; only a program that stopped
// running the world reaches this bound, in seconds.
constexpr double c_stalled = 600.0;

// The event log the program writes, relative to its folder; empty before it exists.
std::string eventLogFile(const vhtest::ServerProcess& server)
{
    for (const char* folder : {"mods/vh6620/Logs", "mods/vh6620/logs"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(server.dir() / folder, ec))
            if (entry.path().filename().string().starts_with("ev_"))
                return std::string(folder) + "/" + entry.path().filename().string();
    }
    return {};
}

} // namespace

TEST(ConquestRoundProgram, BotsAloneTakeTheHillTheRoundEndsOnTicketsAndTheNextBegins)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, std::string(c_round) + vhtest::c_walkOnly, nullptr, c_settings))
        << server.debugLog();
    // The log is opened before the level is served.
    const std::string file = eventLogFile(server);
    ASSERT_FALSE(file.empty()) << server.debugLog();

    ASSERT_TRUE(server.waitForFile(file, "</vh:round>", c_stalled)) << server.dir().read(file);
    std::string log = server.dir().read(file);
    const std::size_t end = log.find("</vh:round>");
    const std::string first = log.substr(0, end);
    // Sixteen bots, eight a side, and no human: each spawned once.
    int spawns[3] = {};
    for (std::size_t at = first.find("name=\"spawnEvent\""); at != std::string::npos;
         at = first.find("name=\"spawnEvent\"", at + 1)) {
        const std::size_t team = first.find("name=\"team\">", at);
        if (team != std::string::npos)
            ++spawns[std::clamp(first[team + 12] - '0', 0, 2)];
    }
    EXPECT_GE(spawns[1], 8) << first;
    EXPECT_GE(spawns[2], 8) << first;
    EXPECT_EQ(first.find("name=\"createPlayer\""), std::string::npos) << "no client joined";
    EXPECT_NE(first.find("name=\"score_type\">Attack</vh:param>"), std::string::npos) << "the hill taken\n" << first;
    // Ended on side 2's tickets, not on the time limit.
    EXPECT_NE(first.find("<vh:winningteam>1</vh:winningteam>"), std::string::npos) << first;
    EXPECT_NE(first.find("<vh:teamtickets team=\"2\">0</vh:teamtickets>"), std::string::npos) << first;
    // The next round begins on the same map: the restart, then a round
    // begun and played after the first one's end.
    ASSERT_TRUE(server.waitForFile(file, "name=\"restartMap\"", c_stalled)) << server.dir().read(file).substr(end);
    ASSERT_TRUE(server.waitUntil(
        [&] { return server.dir().read(file).find("name=\"roundInit\"", end) != std::string::npos; }, c_stalled,
        "the next round"))
        << server.dir().read(file).substr(end);
    log = server.dir().read(file);
    const std::size_t next = log.find("<vh:round ", end);
    ASSERT_NE(next, std::string::npos) << log.substr(end);
    EXPECT_NE(log.find("name=\"roundInit\"", next), std::string::npos) << log.substr(end);

    // A client that joins the next round sees the bots' soldiers walk away
    // from where they spawned.
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    EXPECT_GE(vhtest::farthestBotWalk(alice, 1800, 20.0f), 20.0f) << server.debugLog();
    vhtest::expectQuiet(server);
}
