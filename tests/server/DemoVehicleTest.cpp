// The demo buggy as joined clients drive it through the real program: a
// soldier at its door gets in while another player is connected, drives it,
// steers it round, and gets out again, which every client is told once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::PIThrottle;
using kelv::sarn::io::PIUse;
using kelv::sarn::io::PIYaw;
using vhtest::DemoPlayer;
using vhtest::GhostPlace;
using vhtest::Inputs;

constexpr double c_limit = 30.0;
constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

// The heading of the way from one place to another, in degrees.
float heading(const GhostPlace& from, const GhostPlace& to)
{
    return std::atan2(to.position.x - from.position.x, to.position.z - from.position.z) * 180.0f /
           std::numbers::pi_v<float>;
}

float distance(const GhostPlace& a, const GhostPlace& b)
{
    return std::hypot(b.position.x - a.position.x, b.position.z - a.position.z);
}

// The heading of the newest third of a second of the places.
float newestHeading(const std::vector<GhostPlace>& places)
{
    std::size_t from = places.size() - 1;
    while (from > 0 && places[from].tick + 10 > places.back().tick)
        --from;
    return heading(places[from], places.back());
}

} // namespace

// Alice spawns beside the buggy's door; Bob is in the game too. She gets in
// with one press of use, drives off, steers, and gets out with another.
TEST(DemoVehicle, ASoldierAtTheDoorDrivesTheBuggySteersItAndGetsOut)
{
    GameEvent::initEvents();
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       std::string(c_quickRound) + "Object.active north_point\nObject.absolutePosition 134/12/119.6\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port", c_limit)) << server.debugLog();

    DemoPlayer alice(1, server.gamePort());
    DemoPlayer bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    const auto step = [&](const Inputs& inputs) {
        alice.step(inputs);
        bob.step(Inputs{{PIThrottle, 1.0f}}, false);
    };
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    for (int i = 0; i < 200 && alice.madeAt(134.0f, 119.6f, 0.5f) == 0; ++i)
        step({});
    const std::uint16_t soldier = alice.madeAt(134.0f, 119.6f, 0.5f);
    ASSERT_NE(soldier, 0) << server.debugLog();
    const std::uint16_t buggy = alice.madeAt(136.0f, 120.0f, 0.5f);
    ASSERT_NE(buggy, 0) << "the level's spawner makes the buggy";
    for (int i = 0; i < 200 && alice.scored(ScoreMsgEvent::c_spawned, bob.id()) == 0; ++i)
        step({});
    ASSERT_EQ(alice.scored(ScoreMsgEvent::c_spawned, bob.id()), 1);
    for (int i = 0; i < 30; ++i)
        step({});

    for (int i = 0; i < 10 && alice.vehicleOf(alice.id()) != buggy; ++i)
        step({{PIUse, 1.0f}});
    ASSERT_EQ(alice.vehicleOf(alice.id()), buggy) << server.debugLog();
    for (int i = 0; i < 30 && bob.vehicleOf(alice.id()) != buggy; ++i)
        step({});
    EXPECT_EQ(bob.vehicleOf(alice.id()), buggy) << "every client is told";

    // From rest, full throttle drives the buggy 100 m north within ten
    // seconds of ticks; at that speed full steer then turns it by more than
    // 45 degrees within four.
    alice.client().forgetGhostRecords();
    std::vector<GhostPlace> places;
    const auto driven = [&] {
        places = vhtest::objectPlaces(alice.client(), buggy);
        float road = 0.0f;
        for (std::size_t i = 1; i < places.size(); ++i)
            road += distance(places[i - 1], places[i]);
        return road;
    };
    for (int i = 0; i < 450 && driven() < 100.0f; ++i)
        step({{PIThrottle, 1.0f}});
    ASSERT_GE(driven(), 100.0f) << server.debugLog();
    EXPECT_LE(places.back().tick - places.front().tick, 300u) << "ticks for 100 m";
    const float ahead = newestHeading(places);
    alice.client().forgetGhostRecords();
    places.clear();
    const auto turned = [&] {
        driven();
        return places.size() < 2 ? 0.0f : std::remainder(newestHeading(places) - ahead, 360.0f);
    };
    for (int i = 0; i < 300 && (places.empty() || places.back().tick < places.front().tick + 120) &&
                    std::fabs(turned()) <= 45.0f;
         ++i)
        step({{PIThrottle, 1.0f}, {PIYaw, 1.0f}});
    ASSERT_FALSE(places.empty());
    const float angle = turned();
    EXPECT_GT(std::fabs(angle), 45.0f) << "at " << places.back().position.x << ", " << places.back().position.z
                                      << " after " << places.back().tick - places.front().tick << " ticks";

    for (int i = 0; i < 90; ++i)
        step({});
    const auto exits = [&](const DemoPlayer& told) {
        int n = 0;
        for (const ExitVehicleEvent* e : told.all<ExitVehicleEvent>(GEExitVehicle))
            n += e->playerId == alice.id();
        return n;
    };
    for (int i = 0; i < 10 && exits(alice) == 0; ++i)
        step({{PIUse, 1.0f}});
    for (int i = 0; i < 30; ++i)
        step({});
    EXPECT_EQ(exits(alice), 1) << "one exit, told once";
    EXPECT_EQ(exits(bob), 1);
    EXPECT_EQ(alice.client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}
