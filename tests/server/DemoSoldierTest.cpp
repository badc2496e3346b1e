// The demo soldier as a joined client plays it through the real program:
// it walks, strafes, crouches and lies at its stance's speeds, jumps off the
// plateau's ground, and is hit only where its body is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::PIAction;
using kelv::sarn::io::PICrouch;
using kelv::sarn::io::PIFire;
using kelv::sarn::io::PILie;
using kelv::sarn::io::PIThrottle;
using kelv::sarn::io::PIYaw;
using vhtest::DemoPlayer;
using vhtest::GhostPlace;
using vhtest::Inputs;

// The demo's bots stay out of the soldier's way.
constexpr const char* c_quickRound =
    "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\ngame.autoSpawnBots 0\n";

// Spawns the player at one of the north points; its soldier's network id, or 0.
std::uint16_t spawn(DemoPlayer& player)
{
    SpawnRequestEvent request(1, 0);
    player.send(request);
    for (int i = 0; i < 200 && vhtest::madeAtDemoPoint(player, "north") == 0; ++i)
        player.step();
    return vhtest::madeAtDemoPoint(player, "north");
}

} // namespace

// Each stance is held for 60 actions (two seconds of ticks at the least),
// long enough for its transition and the movement ramp, and its speed read
// over the last second; between two the soldier comes to rest. Lying down and
// standing up are one press.
TEST(DemoSoldier, WalksStrafesCrouchesLiesAndJumpsAtItsStancesSpeeds)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound)) << server.debugLog();

    DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    const std::uint16_t soldier = spawn(alice);
    ASSERT_NE(soldier, 0) << server.debugLog();
    const auto hold = [&](const Inputs& inputs, int steps) {
        for (int i = 0; i < steps; ++i)
            alice.step(inputs);
    };
    const auto speed = [&](const Inputs& inputs) {
        hold(inputs, 60);
        const float v = vhtest::recentSpeed(vhtest::soldierPlaces(alice.client(), soldier), 30);
        hold({}, 20);
        return v;
    };
    hold({}, 30);

    EXPECT_NEAR(speed({{PIThrottle, 1.0f}}), 6.0f, 0.6f) << "running";
    EXPECT_NEAR(speed({{PIYaw, 1.0f}}), 4.0f, 0.4f) << "strafing";
    EXPECT_NEAR(speed({{PICrouch, 1.0f}, {PIThrottle, 1.0f}}), 2.0f, 0.2f) << "crouching";
    hold({{PILie, 1.0f}}, 1);
    hold({}, 60);
    EXPECT_NEAR(speed({{PIThrottle, 1.0f}}), 1.0f, 0.1f) << "lying";
    hold({{PILie, 1.0f}}, 1);
    hold({}, 60);
    EXPECT_NEAR(speed({{PIThrottle, 1.0f}}), 6.0f, 0.6f) << "up again";

    // Standing still on the plateau, one press of jump.
    const std::vector<GhostPlace> before = vhtest::soldierPlaces(alice.client(), soldier);
    ASSERT_FALSE(before.empty());
    const float ground = before.back().position.y;
    hold({{PIAction, 1.0f}}, 1);
    hold({}, 60);
    float top = ground;
    for (const GhostPlace& p : vhtest::soldierPlaces(alice.client(), soldier))
        if (p.tick > before.back().tick)
            top = std::max(top, p.position.y);
    EXPECT_GT(top - ground, 1.0f) << "jumped from " << ground;
    EXPECT_EQ(alice.client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}

// Bob stands 20 m south of Alice at 128/200 and a hand's breadth to the side
// of her aim: inside the box round his body, beside its bones. Her rifle's
// rounds pass him.
TEST(DemoSoldier, AShotBesideTheSoldiersBonesMissesIt)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(
        server, std::string(c_quickRound) +
                    vhtest::atEveryDemoPoint("north", "Object.absolutePosition 128/12/200\n") +
                    vhtest::atEveryDemoPoint("south", "Object.absolutePosition 128.26/12/180\n")))
        << server.debugLog();

    DemoPlayer alice(1, server.gamePort());
    DemoPlayer bob(2, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    ASSERT_TRUE(bob.join("bob", 2)) << server.debugLog();
    SpawnRequestEvent south(2, 0);
    bob.send(south);
    ASSERT_NE(spawn(alice), 0) << server.debugLog();
    for (int i = 0; i < 200 && alice.madeAt(128.26f, 180.0f, 0.1f) == 0; ++i) {
        alice.step();
        bob.step(false, false);
    }
    ASSERT_NE(alice.madeAt(128.26f, 180.0f, 0.1f), 0) << server.debugLog();
    for (int i = 0; i < 30; ++i) {
        alice.step();
        bob.step(false, false);
    }
    // Three seconds of fire: thirty rounds.
    for (int i = 0; i < 90; ++i) {
        alice.step(Inputs{{PIFire, 1.0f}});
        bob.step(false, false);
    }
    for (int i = 0; i < 30; ++i) {
        alice.step();
        bob.step(false, false);
    }
    EXPECT_EQ(bob.all<HitFromPosEvent>(GEHitFromPos).size(), 0u) << server.debugLog();
    vhtest::expectQuiet(server);
}
