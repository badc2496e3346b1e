// A round of the demo level played through the real program by test
// clients: soldiers of both teams spawn in their groups, one aims at another
// with its look and shoots it dead with its fire button, and the hits, the
// hit points, the score messages, the players' statistics and the score
// manager's counters and tickets that the clients receive show it; a soldier
// standing on the hill takes it, and the hill's spawn group goes over to the
// takers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::GhostRecord;

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

using Player = vhtest::DemoPlayer;

using vhtest::controlPointTeams;
using vhtest::hitPointsAlone;
using vhtest::newestNonZero;
using vhtest::playerStatistics;
using vhtest::teamScores;
using vhtest::Values;

} // namespace

// Bob (team 2) spawns 20 m south of Alice (team 1), whose point the script
// turns 10 degrees away from him: she misses unless her look input turns her
// onto him first. Each rifle hit takes 30 of his 100 hit points, so her
// fourth hit kills him.
TEST(RoundScene, ASoldierShotDeadScoresForItsKillerAndCostsItsTeamATicket)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server,
                                  std::string(c_quickRound) +
                                      "ScoreManager.kill 7\nScoreManager.death -2\n"
                                      "Object.active south_point\nObject.absolutePosition 128/12/180\n"
                                      "Object.active north_point\nObject.rotation 170/0/0\n"))
        << server.debugLog();

    Player alice(1, server.gamePort());
    Player bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const std::uint8_t a = alice.id();
    const std::uint8_t b = bob.id();
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    for (int i = 0; i < 200 && (alice.madeAt(128.0f, 200.0f) == 0 || alice.madeAt(128.0f, 180.0f) == 0); ++i) {
        alice.step();
        bob.step(false, false);
    }
    ASSERT_NE(alice.madeAt(128.0f, 200.0f), 0) << server.debugLog();
    ASSERT_NE(alice.madeAt(128.0f, 180.0f), 0) << server.debugLog();
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, a), 1);
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, b), 1);

    // Ten actions of a third turn her aim 10 degrees; held fire then shoots
    // ten rounds a second, about one a step.
    for (int i = 0; i < 10; ++i) {
        alice.step(false, true, 1.0f / 3.0f);
        bob.step(false, false);
    }
    constexpr int c_kill = 3;
    constexpr int c_deathWithoutMessage = 5;
    for (int i = 0; i < 300 && bob.scored(c_kill, a) == 0; ++i) {
        alice.step(true);
        bob.step(false, false);
    }
    ASSERT_EQ(bob.scored(c_kill, a), 1) << server.debugLog() << server.standardError();

    // Kills are the second statistic, deaths the first; the points are the
    // script's. Team 1's kills (bit 1), score (bit 8) and tickets (bit 9);
    // team 2's deaths (bit 11), score (bit 19) and tickets (bit 20), which
    // lose one.
    using Newest = std::map<unsigned, int>;
    const auto alicesStatistics = [&] { return newestNonZero(playerStatistics(bob.client(), bob.playerNetworkId(a))); };
    const auto bobsStatistics = [&] {
        return newestNonZero(playerStatistics(alice.client(), alice.playerNetworkId(b)));
    };
    const auto teams = [&] { return teamScores(alice.client(), alice.scoreManagerId()); };
    const auto arrived = [&] {
        return alicesStatistics().size() >= 2 && bobsStatistics().size() >= 2 && teams()[20].size() >= 2 &&
            alice.scored(c_deathWithoutMessage, b) == 1;
    };
    for (int i = 0; i < 100 && !arrived(); ++i) {
        alice.step();
        bob.step(false, false);
    }
    EXPECT_EQ(bob.all<HitFromPosEvent>(GEHitFromPos).size(), 4u) << "30 of 100 hit points a hit";
    // His soldier's hit points as the clients see them go down by the hits
    // (two hits between two updates show as one step).
    const std::vector<int> left = hitPointsAlone(alice.client(), alice.madeAt(128.0f, 180.0f));
    const std::vector<int> afterHits{70, 40, 10};
    EXPECT_FALSE(left.empty());
    EXPECT_TRUE(std::is_sorted(left.begin(), left.end(), std::greater<>()) &&
                std::includes(afterHits.begin(), afterHits.end(), left.begin(), left.end(), std::greater<>()))
        << ::testing::PrintToString(left);
    for (const ScoreMsgEvent* s : bob.all<ScoreMsgEvent>(GEScoreMsg))
        EXPECT_TRUE(s->kind != c_kill || s->victimId == b) << "the kill names its victim";
    EXPECT_EQ(alice.scored(c_deathWithoutMessage, b), 1);
    EXPECT_EQ(alicesStatistics(), (Newest{{4, 1}, {11, 7}}));
    EXPECT_EQ(bobsStatistics(), (Newest{{3, 1}, {11, -2}}));
    ASSERT_NE(alice.scoreManagerId(), 0);
    Values scores = teams();
    ASSERT_EQ(scores[9].size(), 1u);
    const int tickets = scores[9].front();
    EXPECT_GT(tickets, 1);
    EXPECT_EQ(scores[20], (std::vector<int>{tickets, tickets - 1}));
    EXPECT_EQ(newestNonZero(scores), (Newest{{1, 1}, {8, 7}, {9, tickets}, {11, 1}, {19, -2}, {20, tickets - 1}}));
    EXPECT_EQ(alice.client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}

// Alice (team 1) spawns at the north point, which the script moves into
// the neutral hill's radius, and takes the hill alone in 5 s. The hill's
// group 3 refuses Carol (team 1) before and Bob (team 2) after; Carol then
// spawns at its point beside the hill.
TEST(RoundScene, ATakenHillHandsItsSpawnGroupToTheTakers)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(
        server, std::string(c_quickRound) + "Object.active north_point\nObject.absolutePosition 128/12/132\n"))
        << server.debugLog();

    Player alice(1, server.gamePort());
    Player bob(2, server.gamePort());
    Player carol(3, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    ASSERT_TRUE(carol.join("carol", 1)) << server.debugLog();
    const auto steps = [&](int n, auto done) {
        for (int i = 0; i < n && !done(); ++i) {
            alice.step();
            bob.step(false, false);
            carol.step(false, false);
        }
    };
    const auto never = [] { return false; };
    constexpr int c_attack = 1;

    SpawnRequestEvent toHill(3, 0);
    carol.send(toHill);
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    steps(200, [&] { return alice.scored(ScoreMsgEvent::c_spawned, alice.id()) == 1; });
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, alice.id()), 1) << server.debugLog();
    EXPECT_NE(alice.madeAt(128.0f, 132.0f), 0);
    steps(10, never);
    EXPECT_EQ(alice.scored(ScoreMsgEvent::c_spawned, carol.id()), 0) << "the hill's group is nobody's yet";

    // The capture is the taker's attack, which every client is told of; and
    // the hill's state shows it held by team 1.
    const std::uint16_t hill = bob.madeAt(128.0f, 128.0f);
    ASSERT_NE(hill, 0);
    steps(200, [&] {
        return bob.scored(c_attack, alice.id()) == 1 && carol.scored(c_attack, alice.id()) == 1 &&
            controlPointTeams(bob.client(), hill).size() >= 2;
    });
    ASSERT_EQ(bob.scored(c_attack, alice.id()), 1) << server.debugLog() << server.standardError();
    EXPECT_EQ(carol.scored(c_attack, alice.id()), 1);
    EXPECT_EQ(controlPointTeams(bob.client(), hill), (std::vector<int>{0, 1}));

    bob.send(toHill);
    carol.send(toHill);
    steps(200, [&] { return alice.scored(ScoreMsgEvent::c_spawned, carol.id()) == 1; });
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, carol.id()), 1) << server.debugLog();
    EXPECT_NE(alice.madeAt(128.0f, 114.0f), 0) << "at the hill's point";
    steps(10, never);
    EXPECT_EQ(alice.scored(ScoreMsgEvent::c_spawned, bob.id()), 0) << "the hill's group is team 1's now";
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    steps(200, [&] { return alice.scored(ScoreMsgEvent::c_spawned, bob.id()) == 1; });
    EXPECT_NE(alice.madeAt(128.0f, 56.0f), 0) << "his own group still takes him";
    vhtest::expectQuiet(server);
}
