// A round of the demo level played through the real program by test
// clients: soldiers of both teams spawn in their groups, one aims at another
// with its look and shoots it dead with its fire button, and the hits, the
// hit points, the score messages, the players' statistics and the score
// manager's counters and tickets that the clients receive show it; a kill
// that ends the round names the rifle and counts its shots; a soldier
// standing on the hill takes it, and the hill's spawn group goes over to the
// takers; a dropped flag goes home when its own team reaches it.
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
#include "support/DemoSpawns.h"

namespace {

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::GhostRecord;

// The demo's bots stay out: the scenes are the two clients' alone.
constexpr const char* c_quickRound =
    "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\ngame.autoSpawnBots 0\n";

using Player = vhtest::DemoPlayer;

using vhtest::controlPointTeams;
using vhtest::hitPointsAlone;
using vhtest::newestNonZero;
using vhtest::playerStatistics;
using vhtest::teamScores;
using vhtest::Values;

constexpr int c_kill = 3;
constexpr int c_deathWithoutMessage = 5;
// Bob (team 2) at the south points, 20 m in front of Alice (team 1) at the
// north points, which are turned 10 degrees away from him.
std::string facingPoints()
{
    return vhtest::atEveryDemoPoint("south", "Object.absolutePosition 128/12/180\n") +
        vhtest::atEveryDemoPoint("north", "Object.absolutePosition 128/12/200\nObject.rotation 170/0/0\n");
}

// Both spawn; ten actions of a third turn her aim 10 degrees onto him, and
// held fire then shoots ten rounds a second, about one a step, until he is
// dead. False when a spawn or the kill did not come.
bool shootBobDead(Player& alice, Player& bob)
{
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
    if (alice.madeAt(128.0f, 200.0f) == 0 || alice.madeAt(128.0f, 180.0f) == 0 ||
        alice.scored(ScoreMsgEvent::c_spawned, a) != 1 || alice.scored(ScoreMsgEvent::c_spawned, b) != 1)
        return false;
    for (int i = 0; i < 10; ++i) {
        alice.step(false, true, 1.0f / 3.0f);
        bob.step(false, false);
    }
    for (int i = 0; i < 300 && bob.scored(c_kill, a) == 0; ++i) {
        alice.step(true);
        bob.step(false, false);
    }
    return bob.scored(c_kill, a) == 1;
}

} // namespace

// Alice's point is turned away from Bob: she misses unless her look input
// turns her onto him first. Each rifle hit takes 30 of his 100 hit points, so
// her fourth hit kills him.
TEST(RoundScene, ASoldierShotDeadScoresForItsKillerAndCostsItsTeamATicket)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(
        server, std::string(c_quickRound) + "ScoreManager.kill 7\nScoreManager.death -2\n" + facingPoints()))
        << server.debugLog();

    Player alice(1, server.gamePort());
    Player bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const std::uint8_t a = alice.id();
    const std::uint8_t b = bob.id();
    ASSERT_TRUE(shootBobDead(alice, bob)) << server.debugLog() << server.standardError();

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

// One (template id, count) pair of a player's statistics table at the
// round's end, or (0, 0).
template <class Stats>
std::pair<std::uint32_t, std::uint16_t> only(const Player& told, GameEventType type, std::uint8_t player)
{
    for (const Stats* stats : told.all<Stats>(type))
        if (stats->playerId == player && stats->lastIndex == 0)
            return stats->entries[0];
    return {0, 0};
}

// Bob's team has a single ticket, so his death ends the round with the
// major victory of Alice's team. The kill names the rifle in the event log
// and in the kill message; at the end every client is told the rounds she
// fired with it and the four that hit, and the event log's round statistics
// carry the victory type that the clients see. The operator's console names
// killer, victim and rifle.
TEST(RoundScene, AKillNamesTheRifleAndTheEndOfTheRoundCountsItsShots)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, std::string(c_quickRound) + facingPoints() + "game.setNumberOfTickets 2 1\n",
                                  nullptr, "game.serverEventLogging 1\n"))
        << server.debugLog();
    Player alice(1, server.gamePort());
    Player bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const std::uint8_t a = alice.id();
    ASSERT_TRUE(shootBobDead(alice, bob)) << server.debugLog() << server.standardError();
    for (int i = 0; i < 300 && only<StatsHitsEvent>(bob, GEStatsHits, a).second == 0; ++i) {
        alice.step();
        bob.step(false, false);
    }

    std::uint32_t weapon = 0;
    for (const ScoreMsgEvent* s : bob.all<ScoreMsgEvent>(GEScoreMsg))
        if (s->kind == c_kill && s->playerId == a)
            weapon = s->weaponTemplateId;
    EXPECT_NE(weapon, 0u) << "the terrain's";
    const auto hits = only<StatsHitsEvent>(bob, GEStatsHits, a);
    const auto shots = only<StatsShotsEvent>(bob, GEStatsShots, a);
    EXPECT_EQ(hits, std::make_pair(weapon, std::uint16_t{4}));
    EXPECT_EQ(shots.first, weapon);
    EXPECT_GE(shots.second, 4u);
    EXPECT_EQ(only<StatsShotsEvent>(alice, GEStatsShots, a), shots) << "every client is told";
    const Values scores = teamScores(alice.client(), alice.scoreManagerId());
    ASSERT_FALSE(scores.count(23) == 0 || scores.at(23).empty());
    EXPECT_EQ(scores.at(22).back(), 1) << "the winner";
    EXPECT_EQ(scores.at(23).back(), 3) << "a major victory";
    vhtest::expectQuiet(server);

    const std::string log = vhtest::eventLog(server);
    const std::size_t kill = log.find("<vh:param type=\"string\" name=\"score_type\">Kill</vh:param>");
    ASSERT_NE(kill, std::string::npos) << log;
    EXPECT_EQ(log.find("<vh:param type=\"string\" name=\"weapon\">", kill),
              log.find("<vh:param type=\"string\" name=\"weapon\">demo_rifle</vh:param>", kill))
        << log.substr(kill, 400);
    EXPECT_NE(log.find("<vh:victorytype>3</vh:victorytype>"), std::string::npos) << log;
    const std::string killLine = "alice (player " + std::to_string(a) + ") killed bob (player " +
                                 std::to_string(bob.id()) + ") with demo_rifle\n";
    EXPECT_NE(server.standardOutput().find(killLine), std::string::npos) << "the operator's console";
}

// Alice (team 1) spawns at the north points, which the script moves into
// the neutral hill's radius, and takes the hill alone in 5 s. The hill's
// group 3 refuses Carol (team 1) before and Bob (team 2) after; Carol then
// spawns at its point beside the hill.
TEST(RoundScene, ATakenHillHandsItsSpawnGroupToTheTakers)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(
        server, std::string(c_quickRound) + vhtest::atEveryDemoPoint("north", "Object.absolutePosition 128/12/132\n")))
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
    EXPECT_NE(vhtest::madeAtDemoPoint(alice, "south"), 0) << "his own group still takes him";
    vhtest::expectQuiet(server);
}

// Bob (team 2) spawns at team 1's flag base and takes its flag; when he dies
// he drops it beside Alice (team 1), who sends it home as her defence rather
// than taking her own team's flag.
TEST(RoundScene, AFlagDroppedByItsTakerGoesHomeWhenItsOwnTeamReachesIt)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server,
                                  std::string(c_quickRound) +
                                      vhtest::atEveryDemoPoint("south", "Object.absolutePosition 128/12/190\n") +
                                      vhtest::atEveryDemoPoint("north", "Object.absolutePosition 128/12/191\n")))
        << server.debugLog();
    Player alice(1, server.gamePort());
    Player bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const auto steps = [&](int n, auto done) {
        for (int i = 0; i < n && !done(); ++i) {
            alice.step();
            bob.step(false, false);
        }
    };
    constexpr int c_attack = 1;
    constexpr int c_defence = 2;
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    steps(200, [&] { return alice.scored(ScoreMsgEvent::c_spawned, alice.id()) == 1; });
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, alice.id()), 1) << server.debugLog();
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    steps(200, [&] { return alice.scored(c_attack, bob.id()) == 1; });
    ASSERT_EQ(alice.scored(c_attack, bob.id()), 1) << "he took the flag";

    SuicideEvent death;
    bob.send(death);
    steps(200, [&] { return alice.scored(c_defence, alice.id()) == 1; });
    EXPECT_EQ(alice.scored(c_defence, alice.id()), 1) << "she sent it home";
    EXPECT_EQ(alice.scored(c_attack, alice.id()), 0) << "she did not take it";
    vhtest::expectQuiet(server);
}
