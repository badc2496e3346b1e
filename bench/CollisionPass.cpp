// The collision pass over N boxes resting on flat ground (each tested
// against the ground at its eight corners, corrected and given friction),
// beside a brute-force all-pairs sphere test of the same roots.
// "speed_vs_ref" is the sphere test's time over the pass's, "step_share"
// the pass's part of a 33 ms simulation step.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "SideBySide.h"
#include "base/SmartPtr.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/NullTerrain.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/PhysicsNode.h"
#include "physics/ResponsePhysics.h"
#include "physics/ResponsePhysicsManager.h"
#include "support/PhysicsBody.h"
#include "world/ITerrain.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::physics;

constexpr float c_dt = 1.0f / 30.0f;
constexpr double c_stepSeconds = 0.033;

SmartPtr<collision::SimpleCollisionMesh> unitBox()
{
    auto shape = SmartPtr<collision::SimpleCollisionMesh>::adopt(new collision::SimpleCollisionMesh);
    shape->beginCreation();
    for (int i = 0; i < 8; ++i)
        shape->addVertex(Vec3((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
    // The faces only bound the box here; the ground test reads the corners.
    const std::uint32_t faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1},
                                        {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    for (const auto& f : faces)
        shape->addFace(f[0], f[1], f[2], 3);
    shape->endCreation();
    return shape;
}

// A body that is told of its contacts and keeps none of them.
class Crate : public vhtest::PhysicsBody {
public:
    bool handleCollision(world::IObject*, const Vec3&, const Vec3&, const Vec3&, int, int) override { return true; }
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
    SmartPtr<collision::SimpleCollisionMesh> shape = unitBox();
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

} // namespace

BENCHMARK(collisionPass)->Arg(64)->Arg(2000)->Unit(benchmark::kMicrosecond);
