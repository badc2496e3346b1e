// One simulation step of update plus grid refresh over 20,000 static and
// 2,000 moving objects, as a share of the 33 ms step; sphere, direction and
// frustum query throughput over the same scene; and the time per object of
// deleting a world's objects, at two world sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "WorldScene.h"
#include "SphereMesh.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

class Scene : public vhbench::WorldScene {
public:
    Scene()
    {
        manager().initGrid(Vec2(0.0f, 0.0f), Vec2(2048.0f, 2048.0f), 0, Vec3());
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> coord(0.0f, 2048.0f);
        for (int i = 0; i < 20000; ++i)
            make(OFCollision | OFVisible)->setAbsolutePosition(Vec3(coord(rng), 0.0f, coord(rng)));
        manager().updateObjectsInGrid();
        for (int i = 0; i < 2000; ++i) {
            IObject* o = make(OFCollision | OFVisible | OFPhysics | OFHasUpdate);
            o->setAbsolutePosition(Vec3(coord(rng), 0.0f, coord(rng)));
            moving.push_back(o);
        }
        manager().updateObjectsInGrid();
    }
    std::vector<IObject*> moving;
};

void BM_StepUpdateAndGridRefresh(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        for (IObject* o : scene.moving)
            o->setAbsolutePosition(o->getAbsolutePosition() + Vec3(0.5f, 0.0f, 0.0f));
        objectManager->updateObjects(0.033f, UFTDefault, 3);
        objectManager->updateObjectsInGrid();
    }
    state.counters["share_of_33ms_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.033, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepUpdateAndGridRefresh)->Unit(benchmark::kMillisecond);

void BM_SphereQuery(benchmark::State& state)
{
    Scene scene;
    ObjectList out;
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> coord(0.0f, 2048.0f);
    for (auto _ : state) {
        objectManager->getObjectsFromGrid(Vec3(coord(rng), 0.0f, coord(rng)), 30.0f, out, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SphereQuery);

void BM_DirectionQuery(benchmark::State& state)
{
    Scene scene;
    ObjectList out;
    for (auto _ : state) {
        objectManager->getObjectsFromGrid(Vec3(0.0f, 0.0f, 1024.0f), Vec3(2048.0f, 0.0f, 0.0f), out, nullptr, false);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DirectionQuery);

void BM_FrustumQuery(benchmark::State& state)
{
    Scene scene;
    Frustum frustum;
    frustum.setupFrustum(1.0472f, 4.0f / 3.0f, 1.0f, 1000.0f);
    Mat4 eye;
    eye.setTranslation(Vec3(1024.0f, 2.0f, 0.0f));
    frustum.transform(eye);
    ObjectList out;
    for (auto _ : state) {
        objectManager->getObjectsFromGrid(frustum, out, nullptr, true, 0.0f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FrustumQuery);

// The scene with a sphere of radius 1 to 3 (solid inside 0.7 of it) on every
// object, and the moving objects filed in the quadtree as moving ones.
class LineScene : public Scene {
public:
    LineScene()
    {
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> size(1.0f, 3.0f);
        for (auto& [id, object] : manager().getAllRegisteredObjects()) {
            const float bound = size(rng);
            auto* mesh = new vhbench::SphereMesh(bound, 0.7f * bound);
            object->setComponent(IID_IGeometry, static_cast<geom::IGeometry*>(mesh));
            mesh->release();
            manager().refreshGridObject(object);
        }
        for (IObject* o : moving) {
            o->updateFlags(0, OFInGrid);
            o->updateFlags(OFInGrid, 0);
        }
        manager().updateObjectsInGrid();
    }
    // Segments of 50 to 300 units across the scene, a little above the ground.
    static std::vector<std::pair<Vec3, Vec3>> segments()
    {
        std::mt19937 rng(4);
        std::uniform_real_distribution<float> coord(0.0f, 2048.0f);
        std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
        std::uniform_real_distribution<float> reach(50.0f, 300.0f);
        std::vector<std::pair<Vec3, Vec3>> out;
        for (int i = 0; i < 1024; ++i) {
            const float a = turn(rng);
            out.emplace_back(Vec3(coord(rng), 0.5f, coord(rng)), Vec3(std::cos(a), 0.0f, std::sin(a)) * reach(rng));
        }
        return out;
    }
};

void BM_IntersectLine(benchmark::State& state)
{
    LineScene scene;
    const auto segments = LineScene::segments();
    ObjectFlagPredicator all(0);
    std::size_t i = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        const auto& [origin, ray] = segments[i++ % segments.size()];
        IObject* hit = nullptr;
        Vec3 point;
        Vec3 normal;
        int unused = 0;
        hits += objectManager->intersectLine(hit, point, normal, unused, origin, ray, &all);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IntersectLine);

void BM_Raycast(benchmark::State& state)
{
    LineScene scene;
    const auto segments = LineScene::segments();
    std::size_t i = 0;
    std::int64_t blocked = 0;
    for (auto _ : state) {
        const auto& [origin, ray] = segments[i++ % segments.size()];
        blocked += objectManager->raycast(origin, ray, nullptr, nullptr, nullptr);
    }
    state.counters["blocked_share"] = static_cast<double>(blocked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast);

// A new world of the given number of objects, filed in the grid as the
// program's first step files them, all at one point (as a level's
// "Object.create" lines without a position leave them) or spread; deleted
// either all at once (argument 0) or each destroyed and then worked off by
// one update (1). The seconds per object of the deletion, or a negative value
// when objects are left.
double deletionSecondsPerObject(int count, bool throughDestroy, bool spread)
{
    vhbench::WorldScene scene;
    scene.manager().initGrid(Vec2(0.0f, 0.0f), Vec2(2048.0f, 2048.0f), 0, Vec3());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coord(0.0f, 2048.0f);
    for (int i = 0; i < count; ++i)
        scene.make(OFCollision | OFVisible)
            ->setAbsolutePosition(spread ? Vec3(coord(rng), 0.0f, coord(rng)) : Vec3(1000.0f, 0.0f, 1000.0f));
    scene.manager().updateObjectsInGrid();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (throughDestroy) {
        for (auto& [id, object] : scene.manager().getAllRegisteredObjects())
            object->destroy();
        scene.manager().updateObjects(0.033f, UFTDefault, 3);
    } else {
        scene.manager().deleteAllRegisteredObjects();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!scene.manager().getAllRegisteredObjects().empty())
        return -1.0;
    return seconds / count;
}

// Deletion is linear when the time per object at 100,000 objects is about
// that at 10,000: "per_object_ratio" is the first over the second, beside
// "goal_ratio" (1, with some allowance for caches). One run's figures wander
// with what else the machine does: read the median row.
void BM_DeleteObjects(benchmark::State& state)
{
    const bool throughDestroy = state.range(0) == 1;
    const bool spread = state.range(1) == 1;
    double small = 0, large = 0;
    bool left = false;
    for (auto _ : state) {
        const double s = deletionSecondsPerObject(10000, throughDestroy, spread);
        const double l = deletionSecondsPerObject(100000, throughDestroy, spread);
        left = left || s < 0 || l < 0;
        small += s;
        large += l;
    }
    if (left) {
        state.SkipWithError("objects were left registered");
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_object_10k"] = small / iterations * 1e9;
    state.counters["ns_per_object_100k"] = large / iterations * 1e9;
    state.counters["per_object_ratio"] = small > 0 ? large / small : 0;
    state.counters["goal_ratio"] = 1.0;
    state.SetLabel(std::string(throughDestroy ? "destroy and update" : "delete all") +
                   (spread ? ", spread" : ", one point"));
}
BENCHMARK(BM_DeleteObjects)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
