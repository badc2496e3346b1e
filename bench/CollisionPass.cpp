// The collision pass over N boxes resting on flat ground (each tested
// against the ground at its eight corners, corrected and given friction),
// and over a mixed world found through the object grid (64 soldier-sized
// bodies, 30 vehicles of 20 parts, 300 projectiles and 2,000 static meshes),
// each beside a brute-force all-pairs sphere test of the same roots.
// "speed_vs_ref" is the sphere test's time over the pass's, "step_share"
// the pass's part of a 33 ms simulation step.
#include <benchmark/benchmark.h>

#include <vector>

#include "CollisionScenes.h"
#include "SideBySide.h"

namespace {

using namespace vhbench;

struct Sphere {
    Pos3 centre;
    float radius;
};

// The roots of a scene as spheres.
std::vector<Sphere> rootSpheres(const std::vector<SceneBody>& scene)
{
    std::vector<Sphere> spheres;
    for (const SceneBody& d : scene)
        if (d.kind != SceneBody::Part)
            spheres.push_back({d.at, d.radius});
    return spheres;
}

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

void passBesideSpheres(benchmark::State& state, const std::vector<SceneBody>& scene, bool grid)
{
    PhysicsSystemScope physics;
    PassWorld world(scene, grid);
    const std::vector<Sphere> spheres = rootSpheres(scene);
    g_contacts = 0;
    int touching = 0;
    runSideBySide(state, [&] { world.step(); }, [&] { touching += allPairs(spheres); });
    benchmark::DoNotOptimize(touching);
    state.counters["step_share"] = state.counters["ours_ns"] * 1e-9 / c_collisionStepSeconds;
    if (grid)
        state.counters["contacts"] = double(g_contacts) / double(state.iterations());
}

void collisionPass(benchmark::State& state)
{
    passBesideSpheres(state, restingBoxes(static_cast<int>(state.range(0))), false);
}

void mixedCollisionPass(benchmark::State& state)
{
    passBesideSpheres(state, mixedBodies(), true);
}

} // namespace

BENCHMARK(collisionPass)->Arg(64)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(mixedCollisionPass)->Unit(benchmark::kMicrosecond);
