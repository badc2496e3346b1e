// The test client that the README offers for trying a server by hand, run
// as it is against the real program: it leaves with a disconnect, so the
// next run joins under the same name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoInstall.h"

namespace {

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

// Runs the client for its seconds; its exit status, its output in the file.
int play(const vhtest::ServerProcess& server, const std::string& name, const std::string& output)
{
    const std::string command = "'" + (vhtest::buildDirectory() / "tests/vh_playclient").string() + "' " +
                                std::to_string(server.gamePort()) + " " + name + " 1 2 > '" +
                                (server.dir() / output) + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(PlayClient, ARunLeavesAtItsEndSoTheNextRunJoinsUnderTheSameName)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound)) << server.debugLog();
    const auto count = [&](const std::string& line) {
        const std::string out = server.standardOutput();
        int n = 0;
        for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
            ++n;
        return n;
    };
    int runs = 0;
    for (const char* run : {"first.txt", "second.txt"}) {
        SCOPED_TRACE(run);
        ASSERT_EQ(play(server, "alice", run), 0) << server.dir().read(run);
        ++runs;
        EXPECT_NE(server.dir().read(run).find("joined as player 0\n"), std::string::npos) << server.dir().read(run);
        // A client that just went quiet would be dropped only after half a minute.
        EXPECT_TRUE(server.waitUntil([&] { return count("alice (player 0) left the game\n") == runs; }, 10.0,
                                     "alice to leave"))
            << server.standardOutput();
    }
    EXPECT_EQ(count("alice (player 0) joined team 1\n"), 2) << server.standardOutput();
    vhtest::expectQuiet(server);
}
