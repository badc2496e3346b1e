// The path searches and the map build.
//  - Searches over the demo level's land map (the demo terrain at levels 0
//    to 2) beside a textbook A* (binary heap, dense arrays, 4-connected at
//    the lowest level): time, and the length of both paths.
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
#include <queue>
#include <vector>

#include "SideBySide.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "base/Debug.h"
#include "support/DemoTerrain.h"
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

// The plain A*: unit steps between free level-0 pixels of the map, the
// Manhattan distance as the estimate, a binary heap and dense arrays.
struct Textbook {
    int side;
    std::vector<std::uint8_t> blocked;
    std::vector<int> g;
    std::vector<std::uint8_t> closed;

    explicit Textbook(const CellMap& level0, int s)
        : side(s), blocked(std::size_t(s) * std::size_t(s)), g(blocked.size()), closed(blocked.size())
    {
        for (int z = 0; z < s; ++z)
            for (int x = 0; x < s; ++x)
                blocked[std::size_t(z * s + x)] = level0.getPixel(MapPos(x, 0, z)) != 0;
    }
    // The path's length in steps, -1 without a path.
    int search(int sx, int sz, int gx, int gz)
    {
        std::fill(g.begin(), g.end(), -1);
        std::fill(closed.begin(), closed.end(), 0);
        using Item = std::pair<int, int>; // f, cell
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        const auto h = [&](int c) { return std::abs(c % side - gx) + std::abs(c / side - gz); };
        const int start = sz * side + sx, goal = gz * side + gx;
        g[std::size_t(start)] = 0;
        open.push({h(start), start});
        while (!open.empty()) {
            const int c = open.top().second;
            open.pop();
            if (closed[std::size_t(c)])
                continue;
            if (c == goal)
                return g[std::size_t(c)];
            closed[std::size_t(c)] = 1;
            const int x = c % side, z = c / side;
            const int next[4][2] = {{x, z + 1}, {x + 1, z}, {x, z - 1}, {x - 1, z}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= side || n[1] >= side)
                    continue;
                const int d = n[1] * side + n[0];
                if (blocked[std::size_t(d)] || closed[std::size_t(d)])
                    continue;
                const int cost = g[std::size_t(c)] + 1;
                if (g[std::size_t(d)] < 0 || cost < g[std::size_t(d)]) {
                    g[std::size_t(d)] = cost;
                    open.push({cost + h(d), d});
                }
            }
        }
        return -1;
    }
};

int manhattanLength(const MapPos* path, int n)
{
    int sum = 0;
    for (int i = 1; i < n; ++i)
        sum += std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].z - path[i - 1].z);
    return sum;
}

struct Demo {
    vhtest::DemoTerrain ground;
    SearchMap land{ground.terrain(), 8, 0, 2, 30.0f, {{128, 200}, {128, 56}, {128, 114}}, 1.0f};
    Textbook plain{*land.map.getLevelMap(0), 256};
};

Demo& demo()
{
    static Demo d;
    return d;
}

// Ends across the demo level: spawn to spawn, corner to corner over the hill.
const int c_demoEnds[][4] = {{128, 200, 128, 56}, {10, 10, 245, 245}, {20, 240, 240, 20}, {60, 150, 230, 190}};

void BM_DemoSearch(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    Demo& d = demo();
    const int* e = c_demoEnds[state.range(0)];
    AStar engine;
    AStarLocalSearch search;
    MapPos path[4096];
    int ours = 0, reference = 0, expansions = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            search.initNormal(&d.land.vehicle, MapPos(e[0], 0, e[1]), MapPos(e[2], 0, e[3]), 0.0f, -1.0f);
            if (!engine.search(&search))
                state.SkipWithError("no path");
            expansions = engine.getExpansions();
            // The search starts from its start's pixel centre: the way there counts too.
            const int n = engine.makePath(path, 4096, nullptr);
            ours = manhattanLength(path, n) + (n > 0 ? std::abs(path[0].x - e[0]) + std::abs(path[0].z - e[1]) : 0);
        },
        [&] { reference = d.plain.search(e[0], e[1], e[2], e[3]); });
    state.counters["ours_path"] = ours;
    state.counters["ref_path"] = reference;
    state.counters["path_vs_ref"] = reference > 0 ? double(ours) / reference : 0;
    state.counters["ours_expansions"] = expansions;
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
