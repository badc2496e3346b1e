// A human who spawns at the north base while her side's bots stand there,
// waiting for their commander's first orders, walks off at a soldier's full
// speed: the bots came in beside her, not in her.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::PIThrottle;
using vhtest::DemoPlayer;
using vhtest::GhostPlace;

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";

float flat(const kelv::sarn::Vec3& a, float x, float z)
{
    return std::hypot(a.x - x, a.z - z);
}

// Team 1's bot soldiers the player sees at the base, within 30 m of x/z.
int botsNear(const DemoPlayer& player, float x, float z)
{
    int n = 0;
    for (const CreatePlayerEvent* p : player.all<CreatePlayerEvent>(GECreatePlayer)) {
        if (!p->isAI || p->team != 1)
            continue;
        const std::uint16_t soldier = player.soldierOf(p->playerId);
        const std::vector<GhostPlace> places =
            soldier ? vhtest::soldierPlaces(player.client(), soldier) : std::vector<GhostPlace>{};
        n += !places.empty() && flat(places.back().position, x, z) < 30.0f;
    }
    return n;
}

} // namespace

TEST(DemoSpawnCrowd, AHumanSpawningAmongHerSidesBotsWalksOffAtFullSpeed)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    for (int i = 0; i < 300 && botsNear(alice, 128.0f, 200.0f) < 4; ++i)
        alice.step();
    SpawnRequestEvent north(1, 0);
    alice.send(north);
    const auto seen = [&] {
        const std::uint16_t soldier = alice.soldierOf(alice.id());
        return soldier ? vhtest::soldierPlaces(alice.client(), soldier) : std::vector<GhostPlace>{};
    };
    for (int i = 0; i < 200 && seen().empty(); ++i)
        alice.step();
    const std::vector<GhostPlace> spawned = seen();
    ASSERT_FALSE(spawned.empty()) << server.debugLog();
    const std::uint16_t soldier = alice.soldierOf(alice.id());
    ASSERT_GE(botsNear(alice, spawned.back().position.x, spawned.back().position.z), 4) << "the bots stand by her";

    // Three seconds forward; the last two are past the walk's ramp.
    for (int i = 0; i < 90; ++i)
        alice.step(vhtest::Inputs{{PIThrottle, 1.0f}});
    const float speed = vhtest::recentSpeed(vhtest::soldierPlaces(alice.client(), soldier), 60);
    EXPECT_GT(speed, 5.0f) << "a soldier runs at 6 m/s";
    vhtest::expectQuiet(server);
}
