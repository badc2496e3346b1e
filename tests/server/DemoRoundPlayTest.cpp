// Two clients play a whole round of the demo through the real program, with
// nothing but their inputs: Alice walks to the hill and takes it, Bob walks
// to the buggy, drives it and turns it, and each shoots the other dead with
// the rifle; the round ends, and the next one starts on the same map with
// both still in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "multiplayer/ConnectionEvents.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::Vec3;
using kelv::sarn::io::PIFire;
using kelv::sarn::io::PIMouseLookX;
using kelv::sarn::io::PIThrottle;
using kelv::sarn::io::PIUse;
using kelv::sarn::io::PIYaw;
using vhtest::DemoPlayer;
using vhtest::statuses;
using vhtest::GhostPlace;
using vhtest::Inputs;

// Rounds of two minutes at thirty tickets a team (a held hill takes 25 a
// minute), spawns at once and the event log on.
constexpr const char* c_settings = "game.serverGameTime 2\ngame.serverTicketRatio 30\ngame.serverGameStartDelay 0\n"
                                   "game.serverGameRoundStartDelay 0\ngame.serverSpawnDelay 0\n"
                                   "game.serverSpawnTime 0\ngame.serverEventLogging 1\n";
constexpr float c_degrees = 180.0f / std::numbers::pi_v<float>;
// A unit of look input turns the look by 3 degrees.
constexpr float c_degreesPerLook = 3.0f;
constexpr int c_attack = 1;
constexpr int c_kill = 3;

// The heading from one place to another in degrees: 0 along +z, 90 along +x.
float bearing(const Vec3& from, const Vec3& to)
{
    return std::atan2(to.x - from.x, to.z - from.z) * c_degrees;
}

float flatDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(b.x - a.x, b.z - a.z);
}

// A soldier as its client steers it: where its ghost stands, and the
// heading of its look, which the client keeps itself from the spawn point's
// and the look input it sent.
class Walker {
public:
    explicit Walker(DemoPlayer& player) : m_player(player) { }

    void spawned(std::uint16_t soldier, float heading)
    {
        m_soldier = soldier;
        m_heading = heading;
    }
    std::uint16_t soldier() const { return m_soldier; }
    void setHeading(float heading) { m_heading = heading; }

    Vec3 position() const
    {
        const std::vector<GhostPlace> places = vhtest::soldierPlaces(m_player.client(), m_soldier);
        return places.empty() ? Vec3() : places.back().position;
    }

    // Turns towards the place, and walks while facing it.
    Inputs toward(const Vec3& target, bool walk)
    {
        const float error = std::remainder(bearing(position(), target) - m_heading, 360.0f);
        const float look = std::clamp(error / c_degreesPerLook, -1.0f, 1.0f);
        m_heading += look * c_degreesPerLook;
        Inputs inputs{{PIMouseLookX, look}};
        if (walk && std::fabs(error) < 15.0f)
            inputs[PIThrottle] = 1.0f;
        return inputs;
    }

    // Turns onto the place; fires once the look is on it.
    Inputs aimAt(const Vec3& target)
    {
        Inputs inputs = toward(target, false);
        if (std::fabs(inputs[PIMouseLookX]) < 0.1f)
            inputs[PIFire] = 1.0f;
        return inputs;
    }

private:
    DemoPlayer& m_player;
    std::uint16_t m_soldier = 0;
    float m_heading = 0.0f;
};

} // namespace

TEST(DemoRoundPlay, TwoClientsPlayAWholeRoundAndTheNextStartsOnTheSameMap)
{
    vhtest::ServerProcess server;
    // The round is the two clients' alone: the demo's bots stay out.
    ASSERT_TRUE(vhtest::serveDemo(server, "game.autoSpawnBots 0\n", nullptr, c_settings)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    DemoPlayer bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const std::uint8_t a = alice.id();
    const std::uint8_t b = bob.id();
    Walker alicesSoldier(alice);
    Walker bobsSoldier(bob);
    int steps = 0;
    const auto step = [&](const Inputs& forAlice, const Inputs& forBob) {
        alice.step(forAlice);
        bob.step(forBob, false);
        ++steps;
    };
    const auto until = [&](int most, auto done, auto forAlice, auto forBob) {
        for (int i = 0; i < most && !done(); ++i)
            step(forAlice(), forBob());
        return done();
    };
    const auto idle = [] { return Inputs{}; };

    // Alice spawns in the north facing south, Bob in the south facing north.
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    ASSERT_TRUE(until(
        300,
        [&] { return vhtest::madeAtDemoPoint(alice, "north") != 0 && vhtest::madeAtDemoPoint(alice, "south") != 0; },
        idle, idle))
        << server.debugLog();
    alicesSoldier.spawned(vhtest::madeAtDemoPoint(alice, "north"), 180.0f);
    bobsSoldier.spawned(vhtest::madeAtDemoPoint(alice, "south"), 0.0f);

    // She walks to the hill and takes it; he walks to the buggy's door.
    const Vec3 hill(128.0f, 12.0f, 132.0f);
    const Vec3 door(138.0f, 12.0f, 113.0f);
    ASSERT_TRUE(until(
        900,
        [&] {
            return flatDistance(alicesSoldier.position(), hill) < 1.0f &&
                flatDistance(bobsSoldier.position(), door) < 0.7f;
        },
        [&] { return alicesSoldier.toward(hill, flatDistance(alicesSoldier.position(), hill) >= 1.0f); },
        [&] { return bobsSoldier.toward(door, flatDistance(bobsSoldier.position(), door) >= 0.7f); }))
        << alicesSoldier.position().x << ", " << alicesSoldier.position().z << "; " << bobsSoldier.position().x << ", "
        << bobsSoldier.position().z;
    const std::uint16_t buggy = bob.madeAt(140.0f, 116.0f, 0.5f);
    ASSERT_NE(buggy, 0);
    ASSERT_TRUE(until(
        10, [&] { return bob.vehicleOf(b) == buggy; }, idle,
        [] {
            return Inputs{{PIUse, 1.0f}};
        }))
        << server.debugLog();
    EXPECT_TRUE(until(
        300, [&] { return bob.scored(c_attack, a) == 1; }, idle, idle))
        << "she took the hill";

    // He drives off and steers round by more than 60 degrees, brakes and
    // gets out.
    bob.client().forgetGhostRecords();
    const auto buggyHeading = [&] {
        const std::vector<GhostPlace> places = vhtest::objectPlaces(bob.client(), buggy);
        return places.size() < 8 ? 0.0f : bearing(places[places.size() - 8].position, places.back().position);
    };
    EXPECT_TRUE(until(
        300, [&] { return buggyHeading() > 60.0f; }, idle,
        [] {
            return Inputs{{PIThrottle, 1.0f}, {PIYaw, 1.0f}};
        }))
        << "the buggy turns";
    until(
        30, [] { return false; }, idle,
        [] {
            return Inputs{{PIThrottle, -1.0f}};
        });
    until(
        90, [] { return false; }, idle, idle);
    const auto exits = [&] { return bob.all<ExitVehicleEvent>(GEExitVehicle).size(); };
    ASSERT_TRUE(until(
        10, [&] { return exits() == 1; }, idle,
        [] {
            return Inputs{{PIUse, 1.0f}};
        }))
        << server.debugLog();
    until(
        30, [] { return false; }, idle, idle);

    // Out of the buggy his look is unknown: a few steps forward show it.
    const Vec3 before = bobsSoldier.position();
    until(
        15, [] { return false; }, idle,
        [] {
            return Inputs{{PIThrottle, 1.0f}};
        });
    until(
        20, [] { return false; }, idle, idle);
    bobsSoldier.setHeading(bearing(before, bobsSoldier.position()));

    // He shoots her dead; she comes back at the hill and shoots him dead.
    EXPECT_TRUE(until(
        400, [&] { return alice.scored(c_kill, b) == 1; }, idle,
        [&] { return bobsSoldier.aimAt(alicesSoldier.position()); }))
        << "he kills her";
    until(
        30, [] { return false; }, idle, idle);
    const int spawnsBefore = alice.scored(ScoreMsgEvent::c_spawned, a);
    SpawnRequestEvent hillGroup(3, 0);
    alice.send(hillGroup);
    ASSERT_TRUE(until(
        300, [&] { return alice.scored(ScoreMsgEvent::c_spawned, a) > spawnsBefore; }, idle, idle));
    ASSERT_TRUE(until(
        100, [&] { return alice.madeAt(128.0f, 114.0f) != 0; }, idle, idle));
    alicesSoldier.spawned(alice.madeAt(128.0f, 114.0f), 0.0f);
    EXPECT_TRUE(until(
        400, [&] { return bob.scored(c_kill, a) == 1; }, [&] { return alicesSoldier.aimAt(bobsSoldier.position()); },
        idle))
        << "she kills him";

    // The hill bleeds Bob's team dry before the round's two minutes are out;
    // either way Alice's team wins, and the next round starts on the same
    // map.
    const auto ended = [&] {
        const std::vector<std::uint32_t> seen = statuses(alice);
        return std::find(seen.begin(), seen.end(), static_cast<std::uint32_t>(GameStatus::EndGame)) != seen.end();
    };
    EXPECT_TRUE(until(4000, ended, idle, idle)) << "after " << steps << " steps";
    const vhtest::Values scores = vhtest::teamScores(alice.client(), alice.scoreManagerId());
    ASSERT_TRUE(scores.count(22) && !scores.at(22).empty());
    EXPECT_EQ(scores.at(22).back(), 1) << "the winner";
    const auto playingAgain = [&] {
        const std::vector<std::uint32_t> seen = statuses(alice);
        const auto end = std::find(seen.begin(), seen.end(), static_cast<std::uint32_t>(GameStatus::EndGame));
        return std::find(end, seen.end(), static_cast<std::uint32_t>(GameStatus::Playing)) != seen.end();
    };
    EXPECT_TRUE(until(600, playingAgain, idle, idle));
    const std::vector<std::uint32_t> seen = statuses(bob);
    EXPECT_EQ(std::find(seen.begin(), seen.end(), static_cast<std::uint32_t>(GameStatus::Restart)), seen.end())
        << "the same map";
    EXPECT_EQ(alice.client().disconnectReason(), 0u);
    EXPECT_EQ(bob.client().disconnectReason(), 0u);

    // Both kills name the rifle, in the kill messages and the event log.
    std::vector<std::uint32_t> weapons;
    for (const ScoreMsgEvent* s : alice.all<ScoreMsgEvent>(GEScoreMsg))
        if (s->kind == c_kill)
            weapons.push_back(s->weaponTemplateId);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0], weapons[1]);
    EXPECT_NE(weapons[0], 0u);
    vhtest::expectQuiet(server);
    const std::string log = vhtest::eventLog(server);
    const std::string kill = "<vh:param type=\"string\" name=\"score_type\">Kill</vh:param>\n"
                             "    <vh:param type=\"int\" name=\"victim_id\">";
    std::size_t kills = 0;
    for (std::size_t at = log.find(kill); at != std::string::npos; at = log.find(kill, at + 1)) {
        ++kills;
        const std::size_t weapon = log.find("name=\"weapon\">", at);
        EXPECT_EQ(log.compare(weapon + 14, 10, "demo_rifle"), 0) << log.substr(at, 300);
    }
    EXPECT_EQ(kills, 2u) << log;
}
