// One main-loop frame and one simulation step of a full game-mode level: 64
// players on foot spread over it, 30 control points, 50 object spawners each
// keeping its vehicle, 50 more parked vehicles (100 in all) and 10 supply
// depots. The frame runs the control points', spawners' and vehicles' frame
// updates, the step the depots' updates. The reference is a plain loop over
// the same player-to-point distance tests (every player against every
// control point and every depot), so "speed_vs_ref" says how near the
// objects' own bookkeeping stays to the bare geometry they must test.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "WorldScene.h"
#include "base/WorldPref.h"
#include "gameobjects/IGameModeSession.h"
#include "support/FakeGame.h"
#include "support/FakeGameModeSession.h"
#include "support/FakeGamePlayer.h"
#include "support/FakeSpawnerServer.h"
#include "support/GameObjectWorld.h"
#include "world/Objects.h"
#include "world/player/PlayerManager.h"

namespace {

using namespace kelv::sarn;
using world::IObject;
namespace go = kelv::vh::gameobjects;

constexpr int c_players = 64;
constexpr int c_points = 30;
constexpr int c_spawners = 50;
constexpr int c_parked = 50;
constexpr int c_depots = 10;
constexpr float c_frame = 1.0f / 60.0f;
constexpr float c_step = 1.0f / 30.0f;
constexpr float c_pointRadius = 10.0f;
constexpr float c_depotRadius = 2.0f;
constexpr float c_side = 400.0f;

// The body a player walks in: an object of the soldier's template class.
class BodyTemplate : public vhbench::PlayerObjectTemplate {
public:
    u32 getClassID() const override { return world::CID_VHSoldierTemplate; }
    const world::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == world::CID_VHSoldierTemplate ? this : PlayerObjectTemplate::queryImplementation(classId);
    }
};

struct Level {
    Level()
    {
        game.status = kelv::vh::GameStatus::Playing;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&game);
        world::playerManager = &players;
        go::gameModeSession = &session;
        server.maxPlayers = c_players;
        server.status = kelv::vh::GameStatus::Playing;
        WorldPref::mWorldTime = 0.0;

        scene.script({"ObjectTemplate.create PlayerControlObject jeep", "ObjectTemplate.create ControlPoint hill",
                      "ObjectTemplate.radius 10", "ObjectTemplate.team 1",
                      "ObjectTemplate.create ObjectSpawner motorpool", "ObjectTemplate.setObjectTemplate 0 jeep",
                      "ObjectTemplate.create SupplyDepot depot", "ObjectTemplate.radius 2",
                      "ObjectTemplate.workOnSoldiers 1", "ObjectTemplate.workOnVehicles 1"});
        auto* body = new BodyTemplate;
        std::mt19937 rng(6620);
        std::uniform_real_distribution<float> across(10.0f, 10.0f + c_side);
        const auto anywhere = [&] { return Pos3(across(rng), 0.0f, across(rng)); };
        for (int i = 0; i < c_players; ++i) {
            IObject* b = body->createObject();
            b->init();
            b->setAbsolutePosition(anywhere());
            bodies.push_back(b);
            people.emplace_back(i, "p" + std::to_string(i), i % 2 + 1);
        }
        for (int i = 0; i < c_players; ++i) {
            people[static_cast<std::size_t>(i)].vehicle = bodies[static_cast<std::size_t>(i)];
            players.addPlayer(&people[static_cast<std::size_t>(i)]);
        }
        body->release();
        place("hill", c_points, points, anywhere);
        place("motorpool", c_spawners, spawners, anywhere);
        place("jeep", c_parked, vehicles, anywhere);
        place("depot", c_depots, depots, anywhere);
        scene.manager->updateObjectsInGrid();
        // Each spawner makes its vehicle on its first frame and then keeps it.
        frame();
        for (IObject* made : server.made)
            vehicles.push_back(made);
        scene.manager->updateObjectsInGrid();
        for (IObject* p : points)
            pointPlaces.push_back(p->getAbsolutePosition());
        for (IObject* d : depots)
            depotPlaces.push_back(d->getAbsolutePosition());
    }

    template <class Where>
    void place(const char* name, int count, std::vector<IObject*>& into, Where where)
    {
        for (int i = 0; i < count; ++i) {
            IObject* o = scene.templates->getTemplate(name)->createObject();
            o->init();
            o->setAbsolutePosition(where());
            into.push_back(o);
        }
    }

    void frame()
    {
        for (IObject* p : points)
            p->handleFrameUpdate(c_frame);
        for (IObject* s : spawners)
            s->handleFrameUpdate(c_frame);
        for (IObject* v : vehicles)
            v->handleFrameUpdate(c_frame);
    }

    void step()
    {
        WorldPref::mWorldTime += c_step;
        for (IObject* d : depots)
            d->handleUpdate(c_step, 0);
    }

    // The same tests with nothing around them.
    int plainDistanceTests() const
    {
        int inside = 0;
        for (const Pos3& place : pointPlaces)
            for (IObject* b : bodies)
                inside += distance(b->getAbsolutePosition(), place) <= c_pointRadius;
        for (const Pos3& place : depotPlaces)
            for (IObject* b : bodies)
                inside += distance(b->getAbsolutePosition(), place) <= c_depotRadius;
        return inside;
    }

    vhtest::GameObjectWorld scene{1024.0f};
    vhtest::FakeGame game;
    vhtest::FakeGameModeSession session;
    vhtest::FakeSpawnerServer server;
    world::PlayerManager players;
    std::vector<vhtest::FakeGamePlayer> people;
    std::vector<IObject*> bodies, points, spawners, vehicles, depots;
    std::vector<Pos3> pointPlaces, depotPlaces;
};

Level& level()
{
    static Level* made = new Level;
    return *made;
}

void BM_FrameAndStepBesidePlainDistanceTests(benchmark::State& state)
{
    Level& l = level();
    vhbench::runSideBySide(
        state,
        [&l] {
            l.frame();
            l.step();
        },
        [&l] { benchmark::DoNotOptimize(l.plainDistanceTests()); });
    state.counters["vehicles"] = static_cast<double>(l.vehicles.size());
}
BENCHMARK(BM_FrameAndStepBesidePlainDistanceTests);

} // namespace
