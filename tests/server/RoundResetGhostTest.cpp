// A client's own soldier across round resets, through the real program: the
// reset puts the player behind its camera, whose updates have a layout of
// their own, and renumbers the objects. Every soldier update and every
// camera update the client reads, each by its own layout, lies inside the
// world.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::PIMouseLookX;
using kelv::sarn::io::PIThrottle;
using vhtest::DemoPlayer;
using vhtest::GhostPlace;

constexpr const char* c_quickRound = "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n";
// The demo level is 256 m square; its ground lies between about 0 and 60 m.
constexpr float c_worldSize = 256.0f;

bool insideWorld(const kelv::sarn::Vec3& p)
{
    return p.x >= -1.0f && p.x <= c_worldSize + 1.0f && p.z >= -1.0f && p.z <= c_worldSize + 1.0f &&
        p.y >= -50.0f && p.y <= 500.0f;
}

// A free camera's update: a 4-bit mask, the position at bit 0x2 in half
// thousandths.
std::vector<GhostPlace> cameraPlaces(const vhtest::SessionClient& c, std::uint16_t id)
{
    std::vector<GhostPlace> out;
    for (const vhtest::GhostRecord* r : c.updatesOf(id))
        if (std::optional<kelv::sarn::Vec3> p = vhtest::ghostPosition(*r, 4, 0x2u, 0.0005f))
            out.push_back({r->tick, *p});
    return out;
}

} // namespace

TEST(RoundResetGhosts, EverySoldierAndCameraUpdateAcrossRoundResetsLiesInsideTheWorld)
{
    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, c_quickRound, &rconPort)) << server.debugLog();
    DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    const std::uint8_t self = alice.id();
    const std::uint16_t camera = alice.cameraOf(self);
    ASSERT_NE(camera, 0) << "the player's camera is told";

    std::vector<GhostPlace> soldier, seenFromCamera;
    int behindCamera = 0;
    // One step walks in a slow circle; each step's records are read by the
    // layout of what they belong to, then dropped.
    const auto step = [&] {
        alice.step(vhtest::Inputs{{PIThrottle, 1.0f}, {PIMouseLookX, 0.1f}});
        const std::uint16_t own = alice.soldierOf(self);
        if (own != 0) {
            const std::vector<GhostPlace> at = vhtest::soldierPlaces(alice.client(), own);
            soldier.insert(soldier.end(), at.begin(), at.end());
        }
        behindCamera += alice.vehicleOf(self) == camera;
        const std::vector<GhostPlace> at = cameraPlaces(alice.client(), camera);
        seenFromCamera.insert(seenFromCamera.end(), at.begin(), at.end());
        alice.client().forgetGhostRecords();
    };
    vhtest::RconClient admin;
    admin.setPump(step);
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));

    const auto resets = [&] { return alice.all<ResetMapEvent>(GEResetMap).size(); };
    for (int round = 0; round < 2; ++round) {
        const int spawned = alice.scored(ScoreMsgEvent::c_spawned, self);
        SpawnRequestEvent spawn(1, 0);
        alice.send(spawn);
        for (int i = 0; i < 300 && alice.scored(ScoreMsgEvent::c_spawned, self) == spawned; ++i)
            step();
        ASSERT_GT(alice.scored(ScoreMsgEvent::c_spawned, self), spawned) << server.debugLog();
        for (int i = 0; i < 60; ++i)
            step();
        const std::size_t before = resets();
        EXPECT_EQ(admin.run("admin.restartMap"), "");
        for (int i = 0; i < 200 && resets() == before; ++i)
            step();
        ASSERT_GT(resets(), before) << server.debugLog();
        for (int i = 0; i < 60; ++i)
            step();
    }

    EXPECT_GT(behindCamera, 0) << "the resets put the player behind its camera";
    ASSERT_FALSE(soldier.empty());
    for (const GhostPlace& p : soldier)
        EXPECT_TRUE(insideWorld(p.position))
            << "soldier at tick " << p.tick << ": " << p.position.x << " " << p.position.y << " " << p.position.z;
    for (const GhostPlace& p : seenFromCamera)
        EXPECT_TRUE(insideWorld(p.position))
            << "camera at tick " << p.tick << ": " << p.position.x << " " << p.position.y << " " << p.position.z;
    EXPECT_EQ(alice.client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}
