// One simulation step of update plus grid refresh over 20,000 static and
// 2,000 moving objects, as a share of the 33 ms step; and sphere, direction
// and frustum query throughput over the same scene.
#include <benchmark/benchmark.h>

#include <random>

#include "WorldScene.h"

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

} // namespace
