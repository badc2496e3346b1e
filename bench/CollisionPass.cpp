// The collision pass over N boxes resting on flat ground (each tested
// against the ground at its eight corners, corrected and given friction),
// and over a mixed world found through the object grid (64 soldier-sized
// bodies, 30 vehicles of 20 parts, 300 projectiles and 2,000 static meshes),
// each beside a brute-force all-pairs sphere test of the same roots.
// "speed_vs_ref" is the sphere test's time over the pass's, "step_share"
// the pass's part of a 33 ms simulation step.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "SideBySide.h"
#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/NullTerrain.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "physics/PointResponsePhysics.h"
#include "physics/ResponsePhysics.h"
#include "physics/ResponsePhysicsManager.h"
#include "physics/StaticResponsePhysics.h"
#include "support/PhysicsBody.h"
#include "world/ITerrain.h"
#include "world/ObjectManager.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::physics;

constexpr float c_dt = 1.0f / 30.0f;
constexpr double c_stepSeconds = 0.033;

SmartPtr<collision::SimpleCollisionMesh> boxShape(const Vec3& h)
{
    auto shape = SmartPtr<collision::SimpleCollisionMesh>::adopt(new collision::SimpleCollisionMesh);
    shape->beginCreation();
    for (int i = 0; i < 8; ++i)
        shape->addVertex(Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // The faces only bound the box here; the ground test reads the corners.
    const std::uint32_t faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                        {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : faces)
        shape->addFace(f[0], f[1], f[2], 3);
    shape->endCreation();
    return shape;
}

// Contacts reported in the benchmark, to show that its pairs meet.
long g_contacts = 0;

// A body that is told of its contacts and keeps none of them.
class Crate : public vhtest::PhysicsBody {
public:
    bool handleCollision(world::IObject*, const Vec3&, const Vec3&, const Vec3&, int, int) override
    {
        ++g_contacts;
        return true;
    }
};

struct Sphere {
    Pos3 centre;
    float radius;
};

int allPairs(const std::vector<Sphere>& spheres)
{
    int touching = 0;
    for (std::size_t i = 0; i < spheres.size(); ++i)
        for (std::size_t j = i + 1; j < spheres.size(); ++j) {
            const float r = spheres[i].radius + spheres[j].radius;
            touching += (spheres[i].centre - spheres[j].centre).lengthSqr() <= r * r;
        }
    return touching;
}

void collisionPass(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto system = SmartPtr<IPhysicsSystem>::adopt(new BasicPhysicsSystem);
    basicPhysicsSystem = system.get();
    geom::setTerrainBase(nullptr);
    auto manager = SmartPtr<ResponsePhysicsManager>::adopt(new ResponsePhysicsManager);
    SmartPtr<collision::SimpleCollisionMesh> shape = boxShape(Vec3(0.5f, 0.5f, 0.5f));
    std::deque<Crate> bodies(static_cast<std::size_t>(count));
    std::vector<Sphere> spheres;
    for (int i = 0; i < count; ++i) {
        Crate& b = bodies[static_cast<std::size_t>(i)];
        const Pos3 at(float(i % 50) * 3.0f, geom::NullTerrain::c_groundHeight + 0.49f, float(i / 50) * 3.0f);
        b.setAbsolutePosition(at);
        b.m_flags |= world::OFCollision;
        b.m_radius = 0.87f;
        b.giveBox(Vec3(-0.5f, -0.5f, -0.5f), Vec3(0.5f, 0.5f, 0.5f), shape->asBase());
        b.giveNode(new PhysicsNode)->setMass(2.5f);
        b.giveResponse(new ResponsePhysics)->setPermanentGrip(1);
        manager->addObject(&b);
        spheres.push_back({at, b.m_radius});
    }
    int touching = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            manager->reset();
            manager->update(c_dt, nullptr);
        },
        [&] { touching += allPairs(spheres); });
    benchmark::DoNotOptimize(touching);
    state.counters["step_share"] = state.counters["ours_ns"] * 1e-9 / c_stepSeconds;
    for (Crate& b : bodies)
        manager->removeObject(&b);
    basicPhysicsSystem = nullptr;
}

// The mixed world: its bodies, their shapes and the grid that offers them.
class MixedWorld {
public:
    MixedWorld()
    {
        static const bool registered = [] {
            classManager.registerClass(
                {world::CID_BinTreeCuller, "bench.Culler.Bin", &ClassFactory<world::BinTreeCuller>::create});
            classManager.registerClass(
                {world::CID_QuadTreeCuller, "bench.Culler.Quad", &ClassFactory<world::QuadTreeCuller>::create});
            return true;
        }();
        (void)registered;
        m_objects = new world::ObjectManager;
        world::objectManager = m_objects;
        m_objects->initGrid(Vec2(0.0f, 0.0f), Vec2(512.0f, 512.0f), 0, Vec3());
        const float ground = geom::NullTerrain::c_groundHeight;
        // The static meshes stand 10 apart; the moving bodies are among them.
        for (int i = 0; i < 2000; ++i)
            place(root(Pos3(5.0f + float(i % 45) * 10.0f, ground + 1.0f, 5.0f + float(i / 45) * 10.0f), Vec3(1, 1, 1)),
                  new StaticResponsePhysics);
        for (int i = 0; i < 64; ++i) {
            Crate& b = root(Pos3(8.0f + float(i % 8) * 10.0f, ground + 0.89f, 8.0f + float(i / 8) * 10.0f),
                            Vec3(0.3f, 0.9f, 0.3f));
            b.giveNode(new PhysicsNode)->setMass(80.0f);
            place(b, new ResponsePhysics)->setPermanentGrip(1);
        }
        for (int i = 0; i < 30; ++i)
            vehicle(Pos3(100.0f + float(i % 6) * 20.0f, ground + 0.59f, 100.0f + float(i / 6) * 20.0f));
        // Shots cross the level at 300 a second, 10 a step.
        for (int i = 0; i < 300; ++i) {
            Crate& b = root(Pos3(float(i % 20) * 20.0f + 2.0f, ground + 1.0f, float(i / 20) * 25.0f + 3.0f), Vec3());
            b.m_radius = 0.05f;
            b.giveNode(new PhysicsNode)->addPositionalSpeed(Vec3(300.0f, 0.0f, 0.0f));
            place(b, new PointResponsePhysics);
        }
        for (Crate& b : m_bodies)
            if (b.m_parent == nullptr)
                m_objects->refreshGridObject(&b);
        m_objects->updateObjectsInGrid();
    }
    ~MixedWorld()
    {
        for (Crate& b : m_bodies)
            if (b.m_parent == nullptr) {
                if (b.m_physicsNode)
                    manager->removeObject(&b);
                m_objects->removeObjectFromGrid(&b);
            }
        world::objectManager = nullptr;
        m_objects->release();
    }

    SmartPtr<ResponsePhysicsManager> manager = SmartPtr<ResponsePhysicsManager>::adopt(new ResponsePhysicsManager);
    std::vector<Sphere> spheres;

private:
    Crate& body(const Pos3& at, const Vec3& h)
    {
        Crate& b = m_bodies.emplace_back();
        b.setAbsolutePosition(at);
        b.m_id = static_cast<u32>(m_bodies.size());
        b.m_flags |= world::OFCollision;
        b.m_radius = h.length();
        if (h.x > 0.0f) {
            m_shapes.push_back(boxShape(h));
            b.giveBox(-h, h, m_shapes.back()->asBase());
        }
        return b;
    }
    Crate& root(const Pos3& at, const Vec3& h)
    {
        Crate& b = body(at, h);
        b.m_flags |= world::OFRoot | world::OFInGrid;
        return b;
    }
    template <class Response>
    Response* place(Crate& b, Response* response)
    {
        b.giveResponse(response);
        if (b.m_physicsNode) {
            b.m_flags |= world::OFPhysics | world::OFVisible;
            manager->addObject(&b);
        }
        spheres.push_back({b.getAbsolutePosition(), b.m_radius});
        return response;
    }
    // A hull and 19 parts hung under it, side by side along its length.
    void vehicle(const Pos3& at)
    {
        Crate& hull = root(at, Vec3(1.0f, 0.6f, 2.0f));
        hull.giveNode(new PhysicsNode)->setMass(1000.0f);
        Crate* previous = nullptr;
        for (int k = 0; k < 19; ++k) {
            Crate& part = body(at + Vec3(float(k % 2) * 1.6f - 0.8f, -0.3f, float(k / 2) * 0.4f - 1.8f),
                               Vec3(0.2f, 0.2f, 0.2f));
            part.m_parent = &hull;
            part.giveResponse(new ResponsePhysics)->setPermanentGrip(1);
            if (previous)
                previous->m_nextSibling = &part;
            else
                hull.firstChild = &part;
            previous = &part;
        }
        place(hull, new ResponsePhysics)->setPermanentGrip(1);
    }

    world::ObjectManager* m_objects = nullptr;
    std::deque<Crate> m_bodies;
    std::vector<SmartPtr<collision::SimpleCollisionMesh>> m_shapes;
};

void mixedCollisionPass(benchmark::State& state)
{
    auto system = SmartPtr<IPhysicsSystem>::adopt(new BasicPhysicsSystem);
    basicPhysicsSystem = system.get();
    geom::setTerrainBase(nullptr);
    {
        MixedWorld scene;
        g_contacts = 0;
        int touching = 0;
        vhbench::runSideBySide(
            state,
            [&] {
                scene.manager->reset();
                scene.manager->update(c_dt, nullptr);
            },
            [&] { touching += allPairs(scene.spheres); });
        benchmark::DoNotOptimize(touching);
        state.counters["step_share"] = state.counters["ours_ns"] * 1e-9 / c_stepSeconds;
        state.counters["contacts"] = double(g_contacts) / double(state.iterations());
    }
    basicPhysicsSystem = nullptr;
}

} // namespace

BENCHMARK(collisionPass)->Arg(64)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(mixedCollisionPass)->Unit(benchmark::kMicrosecond);
