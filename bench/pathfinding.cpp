// The path searches and the map build.
//  - Searches over level 0 of the demo level's path maps, as the build's
//    map builder makes them, beside a textbook A* on the same steps and
//    estimate: time per expansion of both, and the cost of both paths.
//  - A search sliced into budgets of 50 us, 200 us and 1.33 ms on a 256 x 256
//    map of walls, beside the same search unbudgeted: the worst and mean
//    overrun of a slice past its budget.
//  - Building a 2048 x 2048 local map (levels 0 to 5) from the terrain with
//    its flood and pyramid: time and the rise of peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PlainAStar.h"
#include "SideBySide.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "base/Debug.h"
#include "support/DemoPathMaps.h"
#include "support/PathMapGrid.h"
#include "support/PathMapWorld.h"

namespace {

// Resident memory from the kernel: the peak is reset first, so what is
// read after the build is the build's own high-water mark.
long statusKiB(const char* field)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, n) == 0)
            value = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return value;
}

bool resetPeak()
{
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f == nullptr)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    std::fclose(f);
    return ok;
}

} // namespace

using namespace kelv::vh::ai;
using kelv::sarn::Vec2;

namespace {

Brush disc(float r) { return LocalMap::makeDiscBrush(r); }

// A land search map over a terrain, built as the map commands build one.
struct SearchMap {
    SearchMap(kelv::sarn::collision::ITerrain* terrain, int bits, unsigned minLevel, unsigned maxLevel,
              float maxSlopeDegrees, std::list<Vec2> seeds, float brush)
        : grid(bits, bits), map("land", terrain, false, 1.0f, maxSlopeDegrees, minLevel, maxLevel, bits, bits),
          vehicle(&map, 0, static_cast<int>(minLevel), nullptr)
    {
        MapBuildContext context;
        context.damageMaterial = MapBuildContext::c_noDamage;
        map.setBuildContext(context);
        const float slices[2] = {0.4f, 1.5f};
        map.update(MapPos(), MapPos(), disc(brush), seeds, slices, 2, 0, LocalMap::UFLandscape | LocalMap::UFFlooding,
                   false);
    }

    vhtest::GridSizeScope grid;
    LocalMap map;
    Vehicle vehicle;
};

// The level-0 search as a textbook A* does it: the same four steps to free
// neighbouring pixels in the same order, their costs from the terrain's
// height and normal, sampled once a pixel each search, and the same estimate.
class LevelZeroSteps {
public:
    LevelZeroSteps(const CellMap& level0, kelv::sarn::collision::ITerrain* terrain, std::int64_t stepCost)
        : m_blocked(std::size_t(c_side) * c_side), m_sampled(m_blocked.size()), m_height(m_blocked.size()),
          m_normalY(m_blocked.size()), m_terrain(terrain), m_stepCost(stepCost)
    {
        for (int z = 0; z < c_side; ++z)
            for (int x = 0; x < c_side; ++x)
                m_blocked[std::size_t(z * c_side + x)] = level0.getPixel(MapPos(x, 0, z)) != 0;
    }
    static constexpr int c_side = vhtest::DemoPathMaps::c_side;

    int start(int sx, int sz, int gx, int gz)
    {
        ++m_search;
        m_goal = gz * c_side + gx;
        m_goalHeight = m_terrain->getHeight(float(gx), float(gz));
        return sz * c_side + sx;
    }
    std::int64_t estimate(int n)
    {
        const double dy = std::fabs(double(m_goalHeight) - double(height(n)));
        return 16 * (std::abs(n % c_side - m_goal % c_side) + 3 * std::llround(dy) +
                     std::abs(n / c_side - m_goal / c_side));
    }
    bool isGoal(int n) const { return n == m_goal; }
    template <class Each>
    void successors(int n, Each&& each)
    {
        const int x = n % c_side, z = n / c_side;
        const int next[4][2] = {{x, z + 1}, {x + 1, z}, {x, z - 1}, {x - 1, z}};
        const float here = height(n);
        for (const auto& p : next) {
            if (p[0] < 0 || p[1] < 0 || p[0] >= c_side || p[1] >= c_side)
                continue;
            const int d = p[1] * c_side + p[0];
            if (m_blocked[std::size_t(d)])
                continue;
            each(d, step(here, d));
        }
    }
    // What a path of our engine costs by the same rule.
    std::int64_t pathCost(const MapPos* path, int n)
    {
        std::int64_t sum = 0;
        for (int i = 1; i < n; ++i)
            sum += step(height(path[i - 1].z * c_side + path[i - 1].x), path[i].z * c_side + path[i].x);
        return sum;
    }

private:
    float height(int n)
    {
        sample(n);
        return m_height[std::size_t(n)];
    }
    void sample(int n)
    {
        if (m_sampled[std::size_t(n)] == m_search)
            return;
        kelv::sarn::Vec3 normal(0.0f, 1.0f, 0.0f);
        m_height[std::size_t(n)] = m_terrain->getHeightAndNormal(float(n % c_side), float(n / c_side), normal);
        m_normalY[std::size_t(n)] = normal.y;
        m_sampled[std::size_t(n)] = m_search;
    }
    std::int64_t step(float here, int d)
    {
        sample(d);
        const double tilt = 1.0 - std::fabs(double(m_normalY[std::size_t(d)]));
        const double climb = std::fabs(double(here) - double(m_height[std::size_t(d)]));
        return std::clamp<std::int64_t>(m_stepCost + std::llround(16.0 * (7.0 * tilt * tilt + 3.0 * climb)), 1,
                                        std::int64_t(1) << 30);
    }

    std::vector<std::uint8_t> m_blocked;
    std::vector<std::uint32_t> m_sampled;
    std::vector<float> m_height;
    std::vector<float> m_normalY;
    kelv::sarn::collision::ITerrain* m_terrain;
    std::int64_t m_stepCost;
    std::uint32_t m_search = 0;
    int m_goal = 0;
    float m_goalHeight = 0.0f;
};

struct Demo {
    vhtest::DemoPathMaps maps;
    LevelZeroSteps steps{*maps.levelZero().getMinLevelMap(), maps.terrain(),
                         16 * (1 + std::int64_t(maps.levelZero().getLevelCost(0)))};
    vhbench::PlainAStar<LevelZeroSteps> plain{LevelZeroSteps::c_side * LevelZeroSteps::c_side};
};

Demo& demo()
{
    static Demo d;
    return d;
}

// Ends across the demo level: spawn to spawn (145 expansions), across the
// plateau, from the west edge to the east edge, and corner to corner, where
// the search meets its node limit.
const int c_demoEnds[][4] = {{128, 200, 128, 56}, {60, 150, 230, 190}, {5, 128, 250, 128}, {10, 10, 245, 245}};

// Our engine and local search on the demo's level 0 alone beside the
// textbook A* on the same steps and estimate; the goal is at most 3 x its
// time per expansion.
void BM_DemoSearch(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    Demo& d = demo();
    if (!d.maps.loaded()) {
        state.SkipWithError("the demo's path maps did not build");
        return;
    }
    const int* e = c_demoEnds[state.range(0)];
    AStar engine;
    AStarLocalSearch search;
    search.initNormal(&d.maps.levelZero(), MapPos(e[0], 0, e[1]), MapPos(e[2], 0, e[3]), 0.0f, -1.0f);
    bool found = false;
    int expansions = 0, length = 0;
    static MapPos path[AStar::c_maxNodes];
    vhbench::PlainResult reference;
    vhbench::runSideBySide(
        state,
        [&] {
            found = engine.search(&search);
            expansions = engine.getExpansions();
            length = found ? engine.makePath(path, AStar::c_maxNodes, nullptr) : 0;
            engine.restore();
        },
        [&] { reference = d.plain.search(d.steps, d.steps.start(e[0], e[1], e[2], e[3])); });
    const double oursPer = state.counters["ours_ns"] / std::max(expansions, 1);
    const double refPer = state.counters["ref_ns"] / std::max(reference.expansions, 1);
    state.counters["ours_found"] = found;
    state.counters["ref_found"] = reference.found;
    state.counters["ours_expansions"] = expansions;
    state.counters["ref_expansions"] = reference.expansions;
    state.counters["ours_cost"] = static_cast<double>(d.steps.pathCost(path, length));
    state.counters["ref_cost"] = static_cast<double>(reference.cost);
    state.counters["ours_ns_per_expansion"] = oursPer;
    state.counters["ref_ns_per_expansion"] = refPer;
    state.counters["per_expansion_vs_ref"] = oursPer / refPer;
    state.counters["per_expansion_goal"] = 3.0;
}
BENCHMARK(BM_DemoSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// 256 x 256 with walls across every 32 units, each with one gap at
// alternating ends: the way zigzags and the search expands thousands of nodes.
struct Walls {
    vhtest::FieldTerrain ground;
    SearchMap* maze = nullptr;

    Walls()
    {
        ground.slopeAt = [](float x, float z) {
            const int ix = static_cast<int>(x), iz = static_cast<int>(z);
            if (iz % 32 != 16)
                return 0.0f;
            const bool gapLeft = (iz / 32) % 2 == 0;
            const bool gap = gapLeft ? ix < 6 : ix >= 250;
            return gap ? 0.0f : 1.0f;
        };
        maze = new SearchMap(&ground, 8, 0, 2, 30.0f, {{128, 2}}, 0.0f);
    }
};

Walls& walls()
{
    static Walls w;
    return w;
}

void BM_SlicedSearch(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    SearchMap& m = *walls().maze;
    const double budget = static_cast<double>(state.range(0)) * 1e-6;
    AStar sliced, whole;
    AStarLocalSearch search;
    search.initNormal(&m.vehicle, MapPos(128, 0, 2), MapPos(128, 0, 250), 0.0f, -1.0f);
    double worst = 0, overrunSum = 0;
    long slices = 0;
    std::vector<double> overruns;
    using Clock = std::chrono::steady_clock;
    vhbench::runSideBySide(
        state,
        [&] {
            bool timedOut = false, resume = false;
            for (;;) {
                const auto start = Clock::now();
                const bool ok = sliced.performSearch(&search, resume, timedOut, budget);
                const double took = std::chrono::duration<double>(Clock::now() - start).count();
                const double over = std::max(0.0, took - budget);
                worst = std::max(worst, over);
                overrunSum += over;
                overruns.push_back(over);
                ++slices;
                if (!ok || !timedOut)
                    break;
                resume = true;
            }
            sliced.restore();
        },
        [&] {
            whole.search(&search);
            whole.restore();
        });
    state.counters["slices"] = benchmark::Counter(static_cast<double>(slices), benchmark::Counter::kAvgIterations);
    state.counters["worst_overrun_us"] = worst * 1e6;
    state.counters["mean_overrun_us"] = slices > 0 ? overrunSum / static_cast<double>(slices) * 1e6 : 0;
    if (!overruns.empty()) {
        const std::size_t at = overruns.size() * 99 / 100;
        std::nth_element(overruns.begin(), overruns.begin() + std::ptrdiff_t(at), overruns.end());
        state.counters["p99_overrun_us"] = overruns[at] * 1e6;
    }
}
BENCHMARK(BM_SlicedSearch)->Arg(50)->Arg(200)->Arg(1330)->Unit(benchmark::kMillisecond);

// Hills of 2048 units at one unit a sample; the steep flanks block.
void BM_Build2048(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    vhtest::GridSizeScope grid(11, 11);
    vhtest::FieldTerrain hills;
    hills.heightAt = [](float x, float z) { return 30.0f * std::sin(x * 0.01f) * std::cos(z * 0.013f); };
    hills.slopeAt = [](float x, float z) {
        const float gx = 0.3f * std::cos(x * 0.01f) * std::cos(z * 0.013f);
        const float gz = -0.39f * std::sin(x * 0.01f) * std::sin(z * 0.013f);
        return std::atan(std::sqrt(gx * gx + gz * gz));
    };
    long rise = -1;
    for (auto _ : state) {
        const long before = statusKiB("VmRSS:");
        const bool reset = resetPeak();
        LocalMap map("land", &hills, false, 1.0f, 14.0f, 0, 5, 11, 11);
        MapBuildContext context;
        context.damageMaterial = MapBuildContext::c_noDamage;
        map.setBuildContext(context);
        const float slices[2] = {0.4f, 1.5f};
        map.update(MapPos(), MapPos(), disc(1.0f), {{1024, 1024}}, slices, 2, 0,
                   LocalMap::UFLandscape | LocalMap::UFFlooding, false);
        benchmark::DoNotOptimize(map.getLevelMap(5)->getPixel(MapPos(0, 0, 0)));
        if (reset && before >= 0)
            rise = std::max(rise, statusKiB("VmHWM:") - before);
    }
    state.counters["peak_rss_rise_MiB"] = rise >= 0 ? static_cast<double>(rise) / 1024.0 : -1.0;
}
BENCHMARK(BM_Build2048)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
