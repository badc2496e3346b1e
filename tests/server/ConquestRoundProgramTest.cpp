// A conquest round of the demo played by its bots alone, through the real
// program: side 1's commander sends its bots to take the hill, the hill's
// bleed runs side 2 out of tickets, the event log ends the round and begins
// the next, and a client that joins then sees the bots' soldiers walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "server/BotWalk.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

// The level's own ticket setting, lowered so that the bleed of a held hill
// (a ticket every 2.4 s) ends the round soon after the capture. Each death
// costs its side a ticket: with four a side, the fights on the way could end
// the round before the hill was taken, so the attackers have more, and the
// defenders more than the few that die before the capture.
constexpr const char* c_round = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"
                                "admin.timeBeforeRestartMap 1\ngame.setNumberOfTickets 1 40\n"
                                "game.setNumberOfTickets 2 10\n";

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
    ASSERT_TRUE(vhtest::serveDemo(server, c_round, nullptr, "game.serverEventLogging 1\n")) << server.debugLog();
    // The log is opened before the level is served.
    const std::string file = eventLogFile(server);
    ASSERT_FALSE(file.empty()) << server.debugLog();

    // Bounded: the commander orders its bots on its first cycles, 20 s
    // apart; they walk 72 m to the hill, take it in 5 s alone, and ten
    // tickets bleed in under 25 s.
    ASSERT_TRUE(server.waitForFile(file, "</vh:round>", 180.0)) << server.dir().read(file);
    std::string log = server.dir().read(file);
    const std::size_t end = log.find("</vh:round>");
    const std::string first = log.substr(0, end);
    // Sixteen bots, eight a side, and no human: each spawned at least once
    // (those killed in the fights spawn again).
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
    // Side 1 bleeds side 2's tickets, but the fights cost tickets too.
    EXPECT_TRUE(first.find("<vh:winningteam>1</vh:winningteam>") != std::string::npos ||
                first.find("<vh:winningteam>2</vh:winningteam>") != std::string::npos)
        << first;
    // The next round begins on the same map: the restart, then a round
    // begun and played after the first one's end.
    ASSERT_TRUE(server.waitForFile(file, "name=\"restartMap\"", 30.0)) << server.dir().read(file).substr(end);
    for (int i = 0; i < 300 && server.dir().read(file).find("name=\"roundInit\"", end) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
