// The demo buggy as joined clients drive it through the real program: a
// soldier at its door gets in while another player plays, drives it, steers
// it round, and gets out again; every way out is told once, and a round
// reset makes the buggy again at its spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/DemoSpawns.h"
#include "support/RconClient.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::PIThrottle;
using kelv::sarn::io::PIUse;
using kelv::sarn::io::PIYaw;
using vhtest::DemoPlayer;
using vhtest::GhostPlace;
using vhtest::Inputs;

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

// Alice (team 1) spawns beside the buggy's door, Bob (team 2) at the south
// and walks on; his joining has reset the round. Each step sends one action
// of Alice's with the inputs and one of Bob's.
class DemoVehicle : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string autoexec =
            std::string(c_quickRound) + vhtest::atEveryDemoPoint("north", "Object.absolutePosition 138/12/115.6\n");
        // No bot fills the round, or one takes the free buggy before Alice
        // gets to it.
        ASSERT_TRUE(vhtest::serveDemo(server, autoexec + "game.autoSpawnBots 0\n", &rconPort)) << server.debugLog();
        alice.emplace(1, server.gamePort());
        bob.emplace(2, server.gamePort());
        ASSERT_TRUE(alice->join("alice", 1)) << server.debugLog();
        ASSERT_TRUE(bob->join("bob", 2)) << server.debugLog();
        SpawnRequestEvent south(2, 0);
        bob->send(south);
    }

    void step(const Inputs& inputs)
    {
        alice->step(inputs);
        bob->step(Inputs{{PIThrottle, 1.0f}}, false);
    }

    void steps(int n)
    {
        for (int i = 0; i < n; ++i)
            step({});
    }

    // Spawns Alice at the door; her spawn message came.
    bool spawnAlice()
    {
        const int spawned = alice->scored(ScoreMsgEvent::c_spawned, alice->id());
        SpawnRequestEvent north(1, 0);
        alice->send(north);
        for (int i = 0; i < 300 && alice->scored(ScoreMsgEvent::c_spawned, alice->id()) == spawned; ++i)
            step({});
        return alice->scored(ScoreMsgEvent::c_spawned, alice->id()) > spawned;
    }

    // The network id of the newest buggy made at the spawner, or 0.
    std::uint16_t buggy() const { return alice->madeAt(140.0f, 116.0f, 0.5f); }

    // Presses use until Alice is in the buggy; she is.
    bool board()
    {
        // The client may not have been told of the spawner's buggy yet.
        for (int i = 0; i < 300 && buggy() == 0; ++i)
            step({});
        // Use is held, one press, until the client hears of the entry; a
        // loaded server may take a while over it.
        for (int i = 0; i < 60 && alice->vehicleOf(alice->id()) != buggy(); ++i)
            step({{PIUse, 1.0f}});
        return buggy() != 0 && alice->vehicleOf(alice->id()) == buggy();
    }

    // Alice's exits that the client was told of.
    int exits(const DemoPlayer& told) const
    {
        int n = 0;
        for (const ExitVehicleEvent* e : told.all<ExitVehicleEvent>(GEExitVehicle))
            n += e->playerId == alice->id();
        return n;
    }

    vhtest::ServerProcess server;
    std::uint16_t rconPort = 0;
    std::optional<DemoPlayer> alice;
    std::optional<DemoPlayer> bob;
};

} // namespace

// She gets in with one press of use, drives off, steers, and gets out with
// another.
TEST_F(DemoVehicle, ASoldierAtTheDoorDrivesTheBuggySteersItAndGetsOut)
{
    ASSERT_TRUE(spawnAlice()) << server.debugLog();
    ASSERT_NE(buggy(), 0) << "the level's spawner makes the buggy";
    for (int i = 0; i < 200 && alice->scored(ScoreMsgEvent::c_spawned, bob->id()) == 0; ++i)
        step({});
    ASSERT_EQ(alice->scored(ScoreMsgEvent::c_spawned, bob->id()), 1);
    steps(30);
    ASSERT_TRUE(board()) << "buggy " << buggy() << ", in " << alice->vehicleOf(alice->id()) << "\n"
                         << server.debugLog();
    for (int i = 0; i < 30 && bob->vehicleOf(alice->id()) != buggy(); ++i)
        step({});
    EXPECT_EQ(bob->vehicleOf(alice->id()), buggy()) << "every client is told";
    // What she controls is read with the buggy's layout, not the soldier's.
    steps(10);
    const DemoPlayer::Controlled controlled = alice->controlledBy(alice->id());
    EXPECT_EQ(controlled.id, buggy());
    EXPECT_FALSE(controlled.soldier);
    const std::optional<GhostPlace> at = vhtest::newestPlace(alice->client(), controlled);
    ASSERT_TRUE(at.has_value());
    EXPECT_LT(std::hypot(at->position.x - 140.0f, at->position.z - 116.0f), 5.0f)
        << at->position.x << ", " << at->position.z;

    // From rest, full throttle drives the buggy 100 m north within ten
    // seconds of ticks; at that speed full steer then turns it by more than
    // 45 degrees within four.
    alice->client().forgetGhostRecords();
    std::vector<GhostPlace> places;
    const std::uint16_t driving = buggy();
    const auto driven = [&] {
        places = vhtest::objectPlaces(alice->client(), driving);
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
    alice->client().forgetGhostRecords();
    places.clear();
    const auto turned = [&] {
        driven();
        return places.size() < 2 ? 0.0f : std::remainder(newestHeading(places) - ahead, 360.0f);
    };
    for (int i = 0;
         i < 300 && (places.empty() || places.back().tick < places.front().tick + 120) && std::fabs(turned()) <= 45.0f;
         ++i)
        step({{PIThrottle, 1.0f}, {PIYaw, 1.0f}});
    ASSERT_FALSE(places.empty());
    const float angle = turned();
    EXPECT_GT(std::fabs(angle), 45.0f) << "at " << places.back().position.x << ", " << places.back().position.z
                                       << " after " << places.back().tick - places.front().tick << " ticks";

    steps(90);
    for (int i = 0; i < 10 && exits(*alice) == 0; ++i)
        step({{PIUse, 1.0f}});
    steps(30);
    EXPECT_EQ(exits(*alice), 1) << "one exit, told once";
    EXPECT_EQ(exits(*bob), 1);
    EXPECT_EQ(alice->client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}

// Alice leaves the buggy each way there is: by her exit input, by dying in
// it, and by a round reset with her in it, which destroys it. Each way out
// is told once to every client; after the reset a buggy stands at the
// spawner again.
TEST_F(DemoVehicle, EachWayOutOfTheBuggyIsToldOnceAndTheResetMakesItAgain)
{
    vhtest::RconClient admin;
    admin.setPump([&] { step({}); });
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
    const auto buggiesMade = [&] {
        int n = 0;
        for (const CreateObjectEvent* made : alice->all<CreateObjectEvent>(GECreateObject))
            n += made->hasTransform && std::fabs(made->position.x - 140.0f) < 0.5f &&
                std::fabs(made->position.z - 116.0f) < 0.5f;
        return n;
    };

    ASSERT_TRUE(spawnAlice()) << server.debugLog();
    steps(30);
    ASSERT_TRUE(board()) << "buggy " << buggy() << ", in " << alice->vehicleOf(alice->id()) << "\n"
                         << server.debugLog();
    steps(30);
    for (int i = 0; i < 10 && exits(*alice) == 0; ++i)
        step({{PIUse, 1.0f}});
    steps(60);
    EXPECT_EQ(exits(*alice), 1) << "the exit input";
    EXPECT_EQ(exits(*bob), 1);

    ASSERT_TRUE(board()) << "buggy " << buggy() << ", in " << alice->vehicleOf(alice->id()) << "\n"
                         << server.debugLog();
    steps(60);
    SuicideEvent death;
    alice->send(death);
    steps(60);
    EXPECT_EQ(exits(*alice), 2) << "death in the buggy";
    EXPECT_EQ(exits(*bob), 2);

    ASSERT_TRUE(spawnAlice()) << server.debugLog();
    steps(30);
    ASSERT_TRUE(board()) << "buggy " << buggy() << ", in " << alice->vehicleOf(alice->id()) << "\n"
                         << server.debugLog();
    steps(30);
    const int made = buggiesMade();
    EXPECT_EQ(admin.run("admin.restartMap"), "");
    for (int i = 0; i < 200 && buggiesMade() == made; ++i)
        step({});
    steps(60);
    EXPECT_EQ(exits(*alice), 3) << "the round reset";
    EXPECT_EQ(exits(*bob), 3);
    EXPECT_EQ(buggiesMade(), made + 1) << "the spawner makes the buggy again";
    EXPECT_EQ(alice->client().unreadableGhostBlocks(), 0);
    vhtest::expectQuiet(server);
}
