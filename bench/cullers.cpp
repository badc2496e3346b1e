// Query throughput of both cullers on one scene: 20,000 static and 2,000
// moving spheres over a 4 km square; the moving ones take one step of
// movement between query batches, as the grid refresh would.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <random>

#include "world/Objects.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"

using namespace kelv::sarn;
using namespace kelv::sarn::world;

namespace {

constexpr int c_static = 20000;
constexpr int c_moving = 2000;
constexpr float c_half = 2000.0f;

// Outside any world: the scene owns its objects and moves them itself, so
// the cullers read a plain matrix and radius.
class BenchObject : public Object {
public:
    const Mat4& getAbsoluteTransformation() const override { return matrix; }
    float getBoundingRadius() override { return radius; }
    Mat4 matrix;
    float radius = 1.0f;
    CullerHandle handle = 0;
    Vec3 velocity;
};

struct SceneCuller {
    std::deque<BenchObject> objects;
    SmartPtr<ICuller> culler;
    std::mt19937 rng{42};

    explicit SceneCuller(ICuller* c) : culler(SmartPtr<ICuller>::adopt(c))
    {
        culler->initQuadTree(Vec3(), 0.0f, 32.0f, c_half * std::sqrt(2.0f));
        std::uniform_real_distribution<float> xz(-c_half, c_half), y(1.0f, 30.0f), r(0.5f, 8.0f), v(-5.0f, 5.0f);
        for (int i = 0; i < c_static + c_moving; ++i) {
            BenchObject& o = objects.emplace_back();
            o.matrix.setTranslation(Vec3(xz(rng), y(rng), xz(rng)));
            o.radius = r(rng);
            o.m_flags |= OFVisible;
            if (i >= c_static)
                o.velocity = Vec3(v(rng), 0.0f, v(rng));
            o.handle = culler->createObject(o.matrix.getTranslation(), o.radius,
                                            reinterpret_cast<CullerValue>(static_cast<IObject*>(&o)));
        }
        culler->optimize();
    }

    // One simulation step of the moving spheres, bouncing at the edges.
    void step()
    {
        for (size_t i = c_static; i < objects.size(); ++i) {
            BenchObject& o = objects[i];
            Vec3 p = o.matrix.getTranslation() + o.velocity;
            if (std::fabs(p.x) > c_half)
                o.velocity.x = -o.velocity.x;
            if (std::fabs(p.z) > c_half)
                o.velocity.z = -o.velocity.z;
            p = o.matrix.getTranslation() + o.velocity;
            o.matrix.setTranslation(p);
            const CullerHandle h = culler->updateObject(o.handle, p, o.radius);
            if (h != c_cullerSameHandle)
                o.handle = h;
        }
    }

    Vec3 randomPoint()
    {
        std::uniform_real_distribution<float> xz(-c_half, c_half);
        return Vec3(xz(rng), 10.0f, xz(rng));
    }
};

ICuller* makeCuller(int kind)
{
    return kind == 0 ? static_cast<ICuller*>(new BinTreeCuller) : new QuadTreeCuller;
}

const char* kindName(int kind)
{
    return kind == 0 ? "bin tree" : "quad tree";
}

constexpr int c_queriesPerStep = 64;

// Runs one query per iteration, moving the scene one step every
// c_queriesPerStep queries outside the timing.
template <class Query>
void runQueries(benchmark::State& state, SceneCuller& scene, Query query)
{
    int n = 0;
    for (auto _ : state) {
        if (++n % c_queriesPerStep == 0) {
            state.PauseTiming();
            scene.step();
            state.ResumeTiming();
        }
        query();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(kindName(int(state.range(0))));
}

void BM_Sphere(benchmark::State& state)
{
    SceneCuller scene(makeCuller(int(state.range(0))));
    CullerValueList out;
    runQueries(state, scene, [&] {
        out.clear();
        scene.culler->getObjects(scene.randomPoint(), 50.0f, out, nullptr);
        benchmark::DoNotOptimize(out.data());
    });
}

void BM_Direction(benchmark::State& state)
{
    SceneCuller scene(makeCuller(int(state.range(0))));
    CullerDirectionList out;
    std::uniform_real_distribution<float> d(-300.0f, 300.0f);
    runQueries(state, scene, [&] {
        out.clear();
        scene.culler->getObjects(scene.randomPoint(), Vec3(d(scene.rng), d(scene.rng) * 0.05f, d(scene.rng)), out);
        benchmark::DoNotOptimize(out.data());
    });
}

void BM_Frustum(benchmark::State& state)
{
    SceneCuller scene(makeCuller(int(state.range(0))));
    Frustum f;
    f.setupFrustum(1.2f, 1.33f, 1.0f, 500.0f);
    CullerValueList inside, partial;
    std::uniform_real_distribution<float> yaw(-3.14f, 3.14f);
    runQueries(state, scene, [&] {
        const float a = yaw(scene.rng);
        Mat4 m;
        m.set(Vec3(std::cos(a), 0.0f, -std::sin(a)), Vec3(0.0f, 1.0f, 0.0f), Vec3(std::sin(a), 0.0f, std::cos(a)));
        m.setTranslation(scene.randomPoint());
        f.transform(m);
        inside.clear();
        partial.clear();
        scene.culler->getObjects(f, inside, partial, nullptr);
        benchmark::DoNotOptimize(inside.data());
    });
}

// One step of the 2,000 moving spheres.
void BM_MoveStep(benchmark::State& state)
{
    SceneCuller scene(makeCuller(int(state.range(0))));
    for (auto _ : state)
        scene.step();
    state.SetItemsProcessed(state.iterations() * c_moving);
    state.SetLabel(kindName(int(state.range(0))));
}

BENCHMARK(BM_Sphere)->Arg(0)->Arg(1);
BENCHMARK(BM_Direction)->Arg(0)->Arg(1);
BENCHMARK(BM_Frustum)->Arg(0)->Arg(1);
BENCHMARK(BM_MoveStep)->Arg(0)->Arg(1);

} // namespace
