// The rounds of the demo as the settings make them, through the real
// program: the remote console and joined clients read the settings' rounds,
// time limit and friendly fire and the demo's tickets, a round ends at its time limit, the next one
// starts on the same map with the clients still in it, and only the end of
// the last round changes the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/ConnectionEvents.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

namespace {

using namespace kelv::vh;
using vhtest::DemoPlayer;
using vhtest::statuses;

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"
                                     "admin.timeBeforeRestartMap 1\n";
// Three rounds of a minute, half the damage between team mates, and no wait
// before a further round.
constexpr const char* c_settings = "game.serverNumberOfRounds 3\ngame.serverGameTime 1\n"
                                   "game.serverSoldierFriendlyFire 50\ngame.serverGameRoundStartDelay 0\n";

// The rounds that ended among the statuses: each end is told as end game,
// once or more in a row.
int endings(const std::vector<std::uint32_t>& seen)
{
    int n = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        n += seen[i] == static_cast<std::uint32_t>(GameStatus::EndGame) &&
            (i == 0 || seen[i - 1] != static_cast<std::uint32_t>(GameStatus::EndGame));
    return n;
}

// The notice of the next map the client was told first, or null.
const GameStatusEvent* nextMapNotice(const DemoPlayer& player)
{
    for (const GameStatusEvent* e : player.all<GameStatusEvent>(GEGameStatus))
        if (e->status == static_cast<std::uint32_t>(GameStatus::Restart))
            return e;
    return nullptr;
}

// The statuses a client was told before that notice.
std::vector<std::uint32_t> beforeNextMap(const DemoPlayer& player)
{
    std::vector<std::uint32_t> seen = statuses(player);
    seen.erase(std::find(seen.begin(), seen.end(), static_cast<std::uint32_t>(GameStatus::Restart)), seen.end());
    return seen;
}

} // namespace

TEST(DemoRounds, TheSettingsRoundsTimeLimitAndFriendlyFireReachTheGameAndEndTheRounds)
{
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound, &rconPort, c_settings)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    DemoPlayer bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const auto step = [&] {
        alice.step();
        bob.step(false, false);
    };
    vhtest::RconClient admin;
    admin.setPump(step);
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    EXPECT_EQ(admin.run("admin.timeLimit"), "60");
    EXPECT_EQ(admin.run("admin.soldierFFRatio"), "0.5");
    const auto rules = alice.all<GameRulesEvent>(GEGameRules);
    ASSERT_FALSE(rules.empty());
    EXPECT_EQ(rules.back()->soldierFriendlyFire, 0.5f);
    EXPECT_EQ(rules.back()->timeLimit, 60u);
    // The demo's sixteen players make the conquest script's 100 tickets a
    // team 100, as the level tells and the score manager keeps.
    const auto level = alice.all<SetLevelEvent>(GESetLevel);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.back()->team1Tickets, 100);
    EXPECT_EQ(level.back()->team2Tickets, 100);
    for (int i = 0; i < 100 && vhtest::teamScores(alice.client(), alice.scoreManagerId())[20].empty(); ++i)
        step();
    const vhtest::Values scores = vhtest::teamScores(alice.client(), alice.scoreManagerId());
    ASSERT_FALSE(scores.at(9).empty());
    EXPECT_EQ(scores.at(9).back(), 100);
    EXPECT_EQ(scores.at(20).back(), 100);

    // The first round plays its minute: of the clock the clients are told
    // every ten seconds, the last before the end is 50 s to 60 s.
    for (int i = 0; i < 4000 && endings(statuses(alice)) == 0; ++i)
        step();
    ASSERT_EQ(endings(statuses(alice)), 1) << server.debugLog();
    EXPECT_EQ(nextMapNotice(alice), nullptr);
    std::uint32_t clock = 0;
    for (const TimerSyncEvent* sync : alice.all<TimerSyncEvent>(GETimerSync)) {
        EXPECT_EQ(sync->timeLimit, 60u);
        clock = std::max(clock, sync->worldTime);
    }
    EXPECT_GE(clock, 50u);
    EXPECT_LE(clock, 60u);

    // Shorter rounds from here on; the next two end by themselves on the same
    // map with both clients in it, and only the end of the third tells of the
    // next map.
    EXPECT_EQ(admin.run("admin.timeLimit 3"), "");
    // Each client's datagrams leave at its own send times: bob, who only reads
    // what has come, may be told of the next map a little after alice.
    for (int i = 0; i < 1500 && (nextMapNotice(alice) == nullptr || nextMapNotice(bob) == nullptr); ++i)
        step();
    ASSERT_NE(nextMapNotice(alice), nullptr) << server.debugLog();
    ASSERT_NE(nextMapNotice(bob), nullptr) << server.debugLog();
    EXPECT_EQ(std::string(nextMapNotice(alice)->nextLevel), "demo");
    EXPECT_EQ(endings(beforeNextMap(alice)), 3);
    EXPECT_EQ(endings(beforeNextMap(bob)), 3);
    for (int i = 0; i < 300 && alice.client().disconnectReason() == 0; ++i)
        step();
    EXPECT_NE(alice.client().disconnectReason(), 0u) << "the map changes";

    // The program serves the map again: its remote console comes back.
    admin.setPump({});
    vhtest::RconClient again;
    EXPECT_TRUE(again.loginAfterRestart(admin, rconPort, "admin", "s3cret", [&] { return server.running(); }))
        << server.debugLog();
    vhtest::expectQuiet(server);
}
