// Query throughput of both cullers on one scene: 20,000 static and 2,000
// moving spheres over a 4 km square; the moving ones take one step of
// movement between query batches, as the grid refresh would. And the time
// per insert into the bin tree at 10,000 and 100,000 entries, all at one
// point or spread over the square.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <random>
#include <set>
#include <utility>
#include <vector>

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

// Mean number of levels from the root to a leaf, both counted.
double meanLeafLevels(const BinTreeCuller::Node* root)
{
    double sum = 0, leaves = 0;
    std::vector<std::pair<const BinTreeCuller::Node*, int>> stack{{root, 1}};
    while (!stack.empty()) {
        const auto [n, level] = stack.back();
        stack.pop_back();
        if (n->isLeaf()) {
            sum += level;
            leaves += 1;
            continue;
        }
        stack.push_back({n->left, level + 1});
        stack.push_back({n->right, level + 1});
    }
    return leaves > 0 ? sum / leaves : 0;
}

std::vector<Vec3> insertPositions(int count, bool spread)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xz(-c_half, c_half);
    std::vector<Vec3> at(static_cast<std::size_t>(count), Vec3(10.0f, 5.0f, 10.0f));
    if (spread)
        for (Vec3& p : at)
            p = Vec3(xz(rng), 5.0f, xz(rng));
    return at;
}

// Levels from the root to a new leaf, both counted: the levels its insert
// descended, averaged over the fill. Untimed.
double meanDescentLevels(const std::vector<Vec3>& at)
{
    auto tree = SmartPtr<BinTreeCuller>::adopt(new BinTreeCuller);
    double sum = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        auto* n = reinterpret_cast<const BinTreeCuller::Node*>(
            tree->createObject(at[i], 1.0f, static_cast<CullerValue>(i + 1)));
        for (; n; n = n->parent)
            sum += 1;
    }
    return at.empty() ? 0 : sum / static_cast<double>(at.size());
}

// The memory's share of the growth: a red-black tree, logarithmic by
// construction, of entries as large as the bin tree's two nodes an entry,
// filled with the same positions. Seconds per insert.
double referenceSecondsPerInsert(const std::vector<Vec3>& at)
{
    struct Entry {
        float x, z;
        // Less the red-black node's own colour and three links.
        char rest[2 * sizeof(BinTreeCuller::Node) - 2 * sizeof(float) - 4 * sizeof(void*)];
    };
    const auto before = [](const Entry& a, const Entry& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); };
    std::multiset<Entry, decltype(before)> tree(before);
    const auto start = std::chrono::steady_clock::now();
    for (const Vec3& p : at)
        tree.insert(Entry{p.x, p.z, {}});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(tree.size());
    return at.empty() ? 0 : seconds / static_cast<double>(at.size());
}

// Seconds per insert of the entries into a new bin tree; the tree's height in
// levels and mean leaf depth, and the seconds its balancing takes afterwards.
double secondsPerInsert(const std::vector<Vec3>& at, double& height, double& meanLevels, double& optimizeSeconds)
{
    const int count = static_cast<int>(at.size());
    auto tree = SmartPtr<BinTreeCuller>::adopt(new BinTreeCuller);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        tree->createObject(at[static_cast<std::size_t>(i)], 1.0f, static_cast<CullerValue>(i + 1));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    height = tree->getRoot()->depth;
    meanLevels = meanLeafLevels(tree->getRoot());
    // The grid's first refresh balances the static tree once.
    const auto balanced = std::chrono::steady_clock::now();
    tree->optimize();
    optimizeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - balanced).count();
    return seconds / count;
}

// Logarithmic insertion costs about log(100,000) / log(10,000) = 1.25 times
// as much per insert at 100,000 entries as at 10,000; "per_insert_ratio" is
// that figure, beside "goal_ratio". The heights show the levels an insert
// walks; past the caches each level costs a memory access. "levels_ratio" is
// the algorithm's share of the growth (mean leaf depth at 100,000 against
// 10,000), and "descent_levels" at each size the levels an insert descended,
// averaged over the fill (each tenfold adds as many as the one before, as
// it should); "ns_per_level" at each size is the rest, the
// memory's: a tree of 100,000 entries (12.8 MB) no longer fits the caches
// that one of 10,000 does. "ref_per_insert_ratio" is that growth for a
// red-black tree of the same footprint, logarithmic by construction.
void BM_BinTreeInsert(benchmark::State& state)
{
    // Freed trees stay with the process: otherwise the first fill of each
    // size, and every fill of the larger one, also pays the kernel for
    // fresh pages, and the ratio measures that.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const bool spread = state.range(0) == 1;
    const std::vector<Vec3> smallAt = insertPositions(10000, spread), largeAt = insertPositions(100000, spread);
    double small = 0, large = 0, smallHeight = 0, largeHeight = 0, smallOptimize = 0, largeOptimize = 0;
    double smallLevels = 0, largeLevels = 0, smallReference = 0, largeReference = 0;
    for (auto _ : state) {
        small += secondsPerInsert(smallAt, smallHeight, smallLevels, smallOptimize);
        large += secondsPerInsert(largeAt, largeHeight, largeLevels, largeOptimize);
        smallReference += referenceSecondsPerInsert(smallAt);
        largeReference += referenceSecondsPerInsert(largeAt);
    }
    const double iterations = static_cast<double>(state.iterations());
    // Logarithmic, each tenfold adds the same levels to a descent.
    state.counters["descent_levels_1k"] = meanDescentLevels(insertPositions(1000, spread));
    state.counters["descent_levels_10k"] = meanDescentLevels(smallAt);
    state.counters["descent_levels_100k"] = meanDescentLevels(largeAt);
    state.counters["ref_ns_per_insert_10k"] = smallReference / iterations * 1e9;
    state.counters["ref_ns_per_insert_100k"] = largeReference / iterations * 1e9;
    state.counters["ref_per_insert_ratio"] = smallReference > 0 ? largeReference / smallReference : 0;
    state.counters["ns_per_insert_10k"] = small / iterations * 1e9;
    state.counters["ns_per_insert_100k"] = large / iterations * 1e9;
    state.counters["per_insert_ratio"] = small > 0 ? large / small : 0;
    state.counters["goal_ratio"] = std::log(100000.0) / std::log(10000.0);
    state.counters["height_10k"] = smallHeight;
    state.counters["height_100k"] = largeHeight;
    state.counters["levels_ratio"] = smallLevels > 0 ? largeLevels / smallLevels : 0;
    state.counters["ns_per_level_10k"] = smallLevels > 0 ? small / iterations * 1e9 / smallLevels : 0;
    state.counters["ns_per_level_100k"] = largeLevels > 0 ? large / iterations * 1e9 / largeLevels : 0;
    state.counters["optimize_ns_per_entry_10k"] = smallOptimize / 10000 * 1e9;
    state.counters["optimize_ns_per_entry_100k"] = largeOptimize / 100000 * 1e9;
    state.SetLabel(spread ? "spread" : "one point");
}

// One run's figures wander with what else the machine does: read the median row.
BENCHMARK(BM_BinTreeInsert)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sphere)->Arg(0)->Arg(1);
BENCHMARK(BM_Direction)->Arg(0)->Arg(1);
BENCHMARK(BM_Frustum)->Arg(0)->Arg(1);
BENCHMARK(BM_MoveStep)->Arg(0)->Arg(1);

} // namespace
