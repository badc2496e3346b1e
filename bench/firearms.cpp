// Firearms whose triggers are held down, their rounds flying through a world
// with 64 crates standing about the firing line.
//
// BM_FireArmsStepWithRoundsInFlight: one simulation step; each weapon takes
// its fire message and its per-step update, and the rounds in the air fly
// and live out their time. Argument: the number of weapons, each firing 10
// rounds a second with rounds that live 2 s, so about 20 of each weapon's
// rounds are in flight. Counters: rounds in flight and shots, per step.
//
// BM_ThousandRounds: the steps that fire 1,000 rounds, with the proximity
// fuse off (0) or on (1), from 1 or 64 weapons firing one round a step,
// beside a plain loop that does the same work on an array of its own: the
// same rounds under gravity for the same life, and with the fuse on each
// round's distance to every crate. Counter "allocations_per_shot": heap
// allocations of ours per round fired, once its pools are warm: the rounds
// are replicated ones, from the pool the game server fills for each weapon,
// so a shot allocates nothing.
//
// BM_FuseTest: one round's fuse test among 64 crates, through the object
// grid, beside the brute force over every crate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CountedAllocations.h"
#include "SideBySide.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "base/WorldPref.h"
#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsCallback.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "gameobjects/Projectile.h"
#include "gameobjects/ProjectileTemplate.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsComponentPools.h"
#include "world/ObjectManager.h"
#include "world/ObjectMemory.h"
#include "world/ObjectModule.h"
#include "world/ObjectPredicator.h"
#include "world/commands/BaseTemplateModule.h"
#include "support/FakeGame.h"
#include "support/FakeProjectileSpawner.h"
#include "world/templ/ObjectTemplateManager.h"

namespace {

using namespace kelv;
namespace sw = sarn::world;
namespace go = vh::gameobjects;
namespace physics = sarn::physics;

constexpr float c_step = 1.0f / 30.0f;
constexpr float c_life = 2.0f;
constexpr float c_speed = 150.0f;
constexpr float c_fuseReach = 3.0f;
constexpr int c_crates = 64;

struct ShotCounter : go::FireArmsCallback {
    void fire() override { ++shots; }
    void fireArmsGone() override {}
    long long shots = 0;
};

// The game server's part: it makes each weapon's pool of replicated rounds.
class PoolingGame : public vhtest::FakeGame {
public:
    sarn::IBase* queryInterface(sarn::u32 iid) override
    {
        if (iid == go::IID_IProjectileSpawner)
            return &spawner;
        return FakeGame::queryInterface(iid);
    }
    vhtest::FakeProjectileSpawner spawner;
};

// The world of the benchmarks, made and taken down around each run.
class Scene {
public:
    Scene(int weapons, float roundsPerSecond, bool fuse)
    {
        // The grid's cullers, the crates' and the weapons' classes.
        static const bool classes = [] {
            std::vector<sarn::ClassRegInfo> list;
            sw::ObjectModule().getClassList(list);
            sw::ObjTemplBaseModule().getClassList(list);
            go::ObjTemplVHModule().getClassList(list);
            for (const sarn::ClassRegInfo& c : list)
                sarn::classManager.registerClass(c);
            return true;
        }();
        (void)classes;
        sw::createObjectPools();
        go::Projectile::initMemory();
        physics::physicsComponentPools = &m_pools;
        physics::basicPhysicsSystem = m_system.get();
        m_templates = new sw::ObjectTemplateManager;
        sw::objectTemplateManager = m_templates;
        m_manager = new sw::ObjectManager;
        sw::objectManager = m_manager;
        m_manager->initGrid(sarn::Vec2(0.0f, 0.0f), sarn::Vec2(2048.0f, 2048.0f), 0, sarn::Vec3());
        sarn::WorldPref::mWorldTime = 0.0;
        vh::game = static_cast<vh::IGame*>(&m_game);

        m_templates->registerTemplateClass(sw::CID_ProjectileTemplate, "Projectile");
        m_templates->registerTemplateClass(go::CID_FireArmsTemplate, "FireArms");
        m_templates->registerTemplateClass(sw::CID_SimpleObjectTemplate, "SimpleObject");
        auto* bullet = dynamic_cast<go::ProjectileTemplate*>(m_templates->createTemplate("Projectile", "bullet"));
        bullet->setTimeToLive({sarn::CRD_NONE, c_life, 0.0f, false, {}});
        bullet->settings.addToProjectileList = true;
        bullet->setNetworkableInfo("RoundInfo");
        if (fuse) {
            bullet->settings.explodeNearEnemyDistance = c_fuseReach;
            bullet->settings.proximityFusePrimer = 0.0f;
        }
        auto* rifle = dynamic_cast<go::FireArmsTemplate*>(m_templates->createTemplate("FireArms", "rifle"));
        go::FireArmsSettings& s = rifle->plainSettings();
        s.projectileTemplate = "bullet";
        // A magazine that refills itself, reloaded as soon as it is empty.
        s.numOfMag = -1;
        s.autoReload = true;
        s.reloadTime = 0.1f;
        s.velocity = c_speed;
        s.addRootSpeed = false;
        rifle->setRoundOfFire(roundsPerSecond);
        rifle->setFireDev(1.0f, 0.1f, 0.05f);
        rifle->setMinDev(0.1f);

        for (int i = 0; i < weapons; ++i) {
            auto* f = dynamic_cast<go::FireArms*>(rifle->createObject());
            f->init();
            sarn::Mat4 m = sarn::Mat4::getIdentity();
            m.setTranslation(muzzle(i));
            f->setAbsoluteTransformation(m);
            f->addFireCallback(&counter);
            m_arms.push_back(f);
        }
        // Crates beside the firing lines, within the fuse's reach of the rounds' paths.
        sw::IObjectTemplate* crate = m_templates->createTemplate("SimpleObject", "crate");
        for (int i = 0; i < c_crates; ++i) {
            sw::IObject* o = crate->createObject();
            const sarn::Pos3 at(static_cast<float>(i % 8) * 24.0f + 1.0f, 1.5f, static_cast<float>(i / 8) * 40.0f + 20.0f);
            o->setAbsolutePosition(at);
            o->init();
            o->updateFlags(sw::OFRoot | sw::OFInGrid | sw::OFCollision, 0);
            m_manager->addObjectToGrid(o);
            crates.push_back(at);
            m_crates.push_back(o);
        }
        m_manager->updateObjectsInGrid();
    }
    ~Scene()
    {
        // Without the game the weapons leave their pooled rounds to the maker.
        vh::game = nullptr;
        for (go::FireArms* f : m_arms)
            f->immediateDestroy();
        for (sw::IObject* o : m_crates) {
            m_manager->removeObjectFromGrid(o);
            o->immediateDestroy();
        }
        for (sw::IObject* round : m_game.spawner.made)
            round->immediateDestroy();
        m_game.spawner.made.clear();
        m_manager->updateObjects(c_step, sw::UFTDefault, 3);
        m_manager->release();
        sw::objectManager = nullptr;
        m_templates->deleteAll();
        m_templates->release();
        sw::objectTemplateManager = nullptr;
        physics::basicPhysicsSystem = nullptr;
        physics::physicsComponentPools = nullptr;
        sw::releaseObjectPools();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static sarn::Pos3 muzzle(int weapon) { return sarn::Pos3(static_cast<float>(weapon) * 3.0f, 1.5f, 0.0f); }

    // One simulation step with every trigger held.
    void step()
    {
        for (go::FireArms* f : m_arms)
            f->handleMessage(sw::TemplateMessage{6}, nullptr);
        for (const auto& [id, round] : m_manager->getProjectileMap())
            if (round->m_physicsNode != nullptr)
                round->m_physicsNode->updatePhysics(c_step);
        sarn::WorldPref::mWorldTime += c_step;
        m_manager->updateObjects(c_step, sw::UFTDefault, 3);
    }
    std::size_t inFlight() const { return m_manager->getProjectileMap().size(); }
    sw::ObjectManager& manager() { return *m_manager; }

    ShotCounter counter;
    std::vector<sarn::Pos3> crates;

private:
    physics::PhysicsComponentPools m_pools;
    PoolingGame m_game;
    sarn::SmartPtr<physics::IPhysicsSystem> m_system =
        sarn::SmartPtr<physics::IPhysicsSystem>::adopt(new physics::BasicPhysicsSystem);
    sw::ObjectTemplateManager* m_templates = nullptr;
    sw::ObjectManager* m_manager = nullptr;
    std::vector<go::FireArms*> m_arms;
    std::vector<sw::IObject*> m_crates;
};

void BM_FireArmsStepWithRoundsInFlight(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), 10.0f, false);
    // Three seconds first, so the air holds as many rounds as it keeps.
    for (int i = 0; i < 90; ++i)
        scene.step();
    const long long shotsBefore = scene.counter.shots;
    double inFlight = 0.0;
    for (auto _ : state) {
        scene.step();
        inFlight += static_cast<double>(scene.inFlight());
    }
    const double steps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double shots = static_cast<double>(std::max<long long>(scene.counter.shots - shotsBefore, 1));
    state.counters["rounds_in_flight"] = inFlight / steps;
    state.counters["shots_per_step"] = shots / steps;
}

// The plain loop's rounds: what a round is, on an array made once.
struct PlainRound {
    sarn::Vec3 position;
    sarn::Vec3 speed;
    float life = 0.0f;
};

class PlainRounds {
public:
    PlainRounds(int weapons, bool fuse, const std::vector<sarn::Pos3>& crates)
        : m_weapons(weapons), m_fuse(fuse), m_crates(crates)
    {
        m_rounds.reserve(static_cast<std::size_t>(weapons) * static_cast<std::size_t>(c_life / c_step + 2.0f));
    }
    // One step: every weapon fires a round, the rounds fly and age, and with
    // the fuse each looks for a crate within reach.
    void step()
    {
        for (int i = 0; i < m_weapons; ++i)
            m_rounds.push_back({Scene::muzzle(i), sarn::Vec3(0.0f, 0.0f, c_speed), c_life});
        const float reach = c_fuseReach * c_fuseReach;
        for (PlainRound& r : m_rounds) {
            r.speed.y -= 9.81f * c_step;
            r.position = r.position + r.speed * c_step;
            r.life -= c_step;
            if (m_fuse)
                for (const sarn::Pos3& c : m_crates)
                    m_near += (c - r.position).lengthSqr() <= reach;
        }
        std::erase_if(m_rounds, [](const PlainRound& r) { return r.life <= 0.0f; });
    }
    long long near() const { return m_near; }

private:
    int m_weapons;
    bool m_fuse;
    const std::vector<sarn::Pos3>& m_crates;
    std::vector<PlainRound> m_rounds;
    long long m_near = 0;
};

void BM_ThousandRounds(benchmark::State& state)
{
    const bool fuse = state.range(0) != 0;
    const int weapons = static_cast<int>(state.range(1));
    Scene scene(weapons, 30.0f, fuse);
    PlainRounds plain(weapons, fuse, scene.crates);
    // Warm pools and maps: a whole round life first.
    for (int i = 0; i < 90; ++i) {
        scene.step();
        plain.step();
    }
    const long long shotsBefore = scene.counter.shots;
    std::uint64_t allocations = 0;
    int steps = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            const long long until = scene.counter.shots + 1000;
            const std::uint64_t before = vhbench::g_allocations.load();
            steps = 0;
            while (scene.counter.shots < until) {
                scene.step();
                ++steps;
            }
            allocations += vhbench::g_allocations.load() - before;
        },
        [&] {
            for (int i = 0; i < steps; ++i)
                plain.step();
        });
    benchmark::DoNotOptimize(plain.near());
    const double shots = static_cast<double>(std::max<long long>(scene.counter.shots - shotsBefore, 1));
    state.counters["allocations_per_shot"] = static_cast<double>(allocations) / shots;
    state.counters["steps"] = steps;
}

void BM_FuseTest(benchmark::State& state)
{
    Scene scene(1, 30.0f, true);
    sw::ObjectList near;
    sw::ObjectFlagPredicator roots(sw::OFRoot);
    const sarn::Pos3 at = scene.crates[static_cast<std::size_t>(c_crates / 2)] + sarn::Vec3(1.0f, 0.0f, 1.0f);
    std::size_t found = 0, brute = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            near.clear();
            scene.manager().getObjectsFromGrid(at, c_fuseReach, near, &roots);
            found = near.size();
        },
        [&] {
            brute = 0;
            for (const sarn::Pos3& c : scene.crates)
                brute += (c - at).lengthSqr() <= c_fuseReach * c_fuseReach;
        });
    state.counters["grid_candidates"] = static_cast<double>(found);
    state.counters["crates_in_reach"] = static_cast<double>(brute);
}

} // namespace

BENCHMARK(BM_FireArmsStepWithRoundsInFlight)->Arg(1)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandRounds)
    ->ArgNames({"fuse", "weapons"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 64})
    ->Args({1, 64})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuseTest)->Unit(benchmark::kNanosecond);
