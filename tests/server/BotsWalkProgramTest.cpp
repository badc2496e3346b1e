// The demo's bots walk in the real program: a joined client sees the
// soldiers of the bots their commanders send out move away from where they
// spawned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"

namespace {

using namespace kelv::vh;

float flatDistance(const kelv::sarn::Vec3& a, const kelv::sarn::Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

TEST(BotsWalkProgram, AJoinedClientSeesBotSoldiersWalkAwayFromWhereTheySpawned)
{
    vhtest::ServerProcess server;
    ASSERT_TRUE(vhtest::serveDemo(server, "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"))
        << server.debugLog();
    vhtest::DemoPlayer alice(1, server.gamePort());
    ASSERT_TRUE(alice.join("alice", 1)) << server.debugLog();
    // The farthest each bot's soldier was seen from the first place it was seen at.
    std::map<int, float> walked;
    const auto farthest = [&] {
        float most = 0.0f;
        for (const auto& [id, d] : walked)
            most = std::max(most, d);
        return most;
    };
    // Bounded: the commanders order their bots within the first seconds, and a
    // soldier walks 6 m a second.
    for (int i = 0; i < 1800 && farthest() < 20.0f; ++i) {
        alice.step();
        if (i % 30 != 0)
            continue;
        for (const CreatePlayerEvent* p : alice.all<CreatePlayerEvent>(GECreatePlayer)) {
            const std::uint16_t soldier = p->isAI ? alice.vehicleOf(p->playerId) : 0;
            const std::vector<vhtest::GhostPlace> places =
                soldier ? vhtest::soldierPlaces(alice.client(), soldier) : std::vector<vhtest::GhostPlace>{};
            if (places.empty())
                continue;
            float& d = walked[p->playerId];
            d = std::max(d, flatDistance(places.front().position, places.back().position));
        }
    }
    EXPECT_GE(farthest(), 20.0f) << server.debugLog();
}
