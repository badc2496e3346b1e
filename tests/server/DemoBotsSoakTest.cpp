// The demo served by the real program, its bots filling both sides, for at
// least half a minute of the server's steps: the bots spawn, walk and fight,
// and the program ends cleanly without a sanitizer's report. The quick tier
// runs it on the program of a Debug build with the sanitizers (VH_BINARY_DIR
// names that tree), where no inlining hides such a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/BotWalk.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"
#include "support/ServerWatch.h"

namespace {

// The round starts at once and spawns at once, bots included.
constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";
// Half a minute of the server's steps, thirty a second.
constexpr std::uint32_t c_halfAMinute = 900;

int kills(const vhtest::ServerProcess& server)
{
    const std::string out = server.standardOutput();
    int n = 0;
    for (std::size_t at = out.find(") killed "); at != std::string::npos; at = out.find(") killed ", at + 1))
        ++n;
    return n;
}

} // namespace

TEST(DemoBotsSoak, TheBotsSpawnWalkAndFightForHalfAMinuteWithoutASanitizerReport)
{
    vhtest::ServerProcess server;
    // A report ends the program at once, whatever the caller's options say.
    server.setEnvironment("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1");
    server.setEnvironment("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0");
    // The two sides' spawns in the open 40 m apart, so that the bots meet
    // within seconds.
    ASSERT_TRUE(server.installDemoMod([](const std::filesystem::path& levels) {
        vhtest::placeDemoSpawns(levels, {"75/12/150", "75/12/110"});
    }));
    ASSERT_TRUE(vhtest::serveInstalledDemo(server, c_quickRound)) << server.standardError() << server.debugLog();
    // A client who only watches: it is told where the bots' soldiers go.
    vhtest::DemoPlayer watcher(1, server.gamePort());
    ASSERT_TRUE(watcher.join("watcher", 1)) << server.standardError() << server.debugLog();
    // Thirty client steps at a time, each of which waits for one datagram.
    // Bounded: some minutes of the server's steps.
    float walked = 0.0f;
    for (int i = 0; i < 200 && !vhtest::watchedServerExited() &&
                    (vhtest::stepsSeen(watcher) < c_halfAMinute || walked < 20.0f || kills(server) == 0);
         ++i)
        walked = std::max(walked, vhtest::farthestBotWalk(watcher, 30, 1000.0f));
    const std::string err = server.standardError();
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_GE(vhtest::stepsSeen(watcher), c_halfAMinute) << err;
    EXPECT_GE(walked, 20.0f);
    EXPECT_GT(kills(server), 0) << server.standardOutput();
    vhtest::expectQuiet(server);
}
