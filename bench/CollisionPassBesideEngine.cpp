// The collision pass beside a general rigid-body engine (the bullet library,
// through its installed headers) on the same scenes: 64 and 2,000 boxes
// resting on flat ground, and the mixed world of 64 soldier-sized bodies,
// 30 vehicles of 20 parts (one compound body each in the engine), 2,000
// static boxes and 300 shots (rays cast over one step's flight in the
// engine). No body of the engine sleeps, as none of ours does.
// "ours_ns" is our pass, "ref_ns" the engine's whole step (with the rays in
// the mixed world: "engine_step_ns" and "engine_rays_ns"), "speed_vs_ref"
// the engine's time over ours and "time_vs_ref" ours over the engine's.
// "recorded" is the speed ratio measured when the pass was last tuned: 4.6
// on resting boxes, and on the mixed world our pass took 0.90 to 0.95 of the
// engine's step with its rays, a ratio of 1/0.95 at worst. "vs_recorded" is
// today's ratio over it: below 1, the pass has lost ground against the engine.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "CollisionScenes.h"
#include "SideBySide.h"

namespace {

using namespace vhbench;

btVector3 bt(const Vec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

// The scene's bodies in the engine's discrete world, on a ground plane.
class EngineWorld {
public:
    explicit EngineWorld(const std::vector<SceneBody>& scene)
    {
        m_world.setGravity(btVector3(0, -9.81f, 0));
        m_shapes.push_back(std::make_unique<btStaticPlaneShape>(
            btVector3(0, 1, 0), kelv::sarn::geom::NullTerrain::c_groundHeight));
        add(0.0f, m_shapes.back().get(), btVector3(0, 0, 0));
        // A vehicle's parts go into its hull's compound shape.
        std::map<int, btCompoundShape*> compounds;
        for (std::size_t i = 0; i < scene.size(); ++i)
            if (scene[i].kind == SceneBody::Part && !compounds.count(scene[i].parent)) {
                auto compound = std::make_unique<btCompoundShape>();
                btTransform local;
                local.setIdentity();
                compound->addChildShape(local, box(scene[static_cast<std::size_t>(scene[i].parent)].half));
                compounds[scene[i].parent] = compound.get();
                m_shapes.push_back(std::move(compound));
            }
        for (const SceneBody& d : scene)
            if (d.kind == SceneBody::Part) {
                btTransform local;
                local.setIdentity();
                local.setOrigin(bt(d.at - scene[static_cast<std::size_t>(d.parent)].at));
                compounds[d.parent]->addChildShape(local, box(d.half));
            }
        for (std::size_t i = 0; i < scene.size(); ++i) {
            const SceneBody& d = scene[i];
            if (d.kind == SceneBody::Shot) {
                m_rays.push_back({bt(d.at), bt(d.at + d.speed * c_collisionDt)});
            } else if (d.kind != SceneBody::Part) {
                const auto compound = compounds.find(static_cast<int>(i));
                btCollisionShape* shape = compound != compounds.end() ? compound->second : box(d.half);
                add(d.kind == SceneBody::Static ? 0.0f : d.mass, shape, bt(d.at));
            }
        }
    }
    ~EngineWorld()
    {
        for (const auto& body : m_bodies)
            m_world.removeRigidBody(body.get());
    }
    EngineWorld(const EngineWorld&) = delete;
    EngineWorld& operator=(const EngineWorld&) = delete;

    void step() { m_world.stepSimulation(c_collisionDt, 0); }
    int castRays()
    {
        int hits = 0;
        for (const auto& [from, to] : m_rays) {
            btCollisionWorld::ClosestRayResultCallback closest(from, to);
            m_world.rayTest(from, to, closest);
            hits += closest.hasHit();
        }
        return hits;
    }
    bool hasRays() const { return !m_rays.empty(); }
    // Contact points in the engine's manifolds, to show that its pairs meet.
    int contacts()
    {
        int points = 0;
        for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i)
            points += m_dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
        return points;
    }
    // The lowest a moving body has sunk below where it started.
    float deepestDrop() const
    {
        float drop = 0.0f;
        for (std::size_t i = 0; i < m_bodies.size(); ++i)
            if (!m_bodies[i]->isStaticObject())
                drop = std::max(drop, m_start[i] - m_bodies[i]->getWorldTransform().getOrigin().y());
        return drop;
    }

private:
    btCollisionShape* box(const Vec3& half)
    {
        auto& shape = m_boxes[std::make_tuple(half.x, half.y, half.z)];
        if (shape == nullptr) {
            m_shapes.push_back(std::make_unique<btBoxShape>(bt(half)));
            shape = m_shapes.back().get();
        }
        return shape;
    }
    void add(float mass, btCollisionShape* shape, const btVector3& at)
    {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.8f;
        auto body = std::make_unique<btRigidBody>(info);
        if (mass > 0.0f)
            body->setActivationState(DISABLE_DEACTIVATION);
        m_world.addRigidBody(body.get());
        m_start.push_back(at.y());
        m_bodies.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::map<std::tuple<float, float, float>, btCollisionShape*> m_boxes;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies;
    std::vector<float> m_start;
    std::vector<std::pair<btVector3, btVector3>> m_rays;
};

void passBesideEngine(benchmark::State& state, const std::vector<SceneBody>& scene, bool grid, double recorded)
{
    PhysicsSystemScope physics;
    PassWorld ours(scene, grid);
    EngineWorld engine(scene);
    // The engine's contacts settle over its first steps; ours hold none.
    for (int i = 0; i < 60; ++i)
        engine.step();
    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0, raySeconds = 0;
    long rayHits = 0;
    g_contacts = 0;
    runSideBySide(
        state, [&] { ours.step(); },
        [&] {
            const auto start = Clock::now();
            engine.step();
            const auto stepped = Clock::now();
            if (engine.hasRays())
                rayHits += engine.castRays();
            stepSeconds += std::chrono::duration<double>(stepped - start).count();
            raySeconds += std::chrono::duration<double>(Clock::now() - stepped).count();
        });
    // A body that fell through the ground would make the engine's step a
    // different one.
    if (engine.deepestDrop() > 0.5f) {
        state.SkipWithError("a body of the engine sank through the ground");
        return;
    }
    const double iterations = double(state.iterations());
    state.counters["engine_step_ns"] = stepSeconds / iterations * 1e9;
    if (engine.hasRays()) {
        state.counters["engine_rays_ns"] = raySeconds / iterations * 1e9;
        state.counters["ray_hits"] = double(rayHits) / iterations;
    }
    state.counters["engine_contacts"] = engine.contacts();
    if (grid)
        state.counters["contacts"] = double(g_contacts) / iterations;
    state.counters["step_share"] = state.counters["ours_ns"] * 1e-9 / c_collisionStepSeconds;
    state.counters["time_vs_ref"] = state.counters["ours_ns"] / state.counters["ref_ns"];
    state.counters["recorded"] = recorded;
    state.counters["vs_recorded"] = state.counters["speed_vs_ref"] / recorded;
}

void restingBoxesBesideEngine(benchmark::State& state)
{
    passBesideEngine(state, restingBoxes(static_cast<int>(state.range(0))), false, 4.6);
}

void mixedWorldBesideEngine(benchmark::State& state)
{
    passBesideEngine(state, mixedBodies(), true, 1.0 / 0.95);
}

} // namespace

BENCHMARK(restingBoxesBesideEngine)->Arg(64)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(mixedWorldBesideEngine)->Unit(benchmark::kMicrosecond);
