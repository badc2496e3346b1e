// The path searches and the map build.
//  - Searches over level 0 of the demo level's path maps, as the build's
//    map builder makes them, beside a textbook A* on the same steps and
//    estimate: time per expansion of both where both reach the goal with
//    whole paths of one cost, and which stops short where one does.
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
#include <string>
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
    // The shared estimate rounds the height difference before it weighs it,
    // and each step rounds its own climb, so it can overestimate a little
    // and neither search need find the least cost. Without it the distance
    // alone never overestimates, as every step costs at least 16.
    void useHeightInEstimate(bool on) { m_heightInEstimate = on; }
    std::int64_t estimate(int n)
    {
        if (!m_heightInEstimate)
            return 16 * (std::abs(n % c_side - m_goal % c_side) + std::abs(n / c_side - m_goal / c_side));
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
    bool m_heightInEstimate = true;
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
// our search runs out of nodes before it reaches the goal.
const int c_demoEnds[][4] = {{128, 200, 128, 56}, {60, 150, 230, 190}, {5, 128, 250, 128}, {10, 10, 245, 245}};

// What one search gave: its path, start first, and its cost by the
// reference's rule.
struct RouteResult {
    bool found = false;
    int expansions = 0;
    std::vector<MapPos> cells;
    std::int64_t cost = 0;
};

std::string cellText(const MapPos& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.z) + ")"; }

// Empty for a path of four-neighbour steps over free cells from start to goal.
std::string pathFault(const std::vector<MapPos>& cells, const CellMap& level0, const int* e)
{
    if (cells.empty())
        return "no cells";
    if (cells.front().x != e[0] || cells.front().z != e[1])
        return "starts at " + cellText(cells.front());
    if (cells.back().x != e[2] || cells.back().z != e[3])
        return "ends at " + cellText(cells.back());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const MapPos& c = cells[i];
        if (c.x < 0 || c.z < 0 || c.x >= LevelZeroSteps::c_side || c.z >= LevelZeroSteps::c_side ||
            level0.getPixel(MapPos(c.x, 0, c.z)) != 0)
            return "crosses blocked " + cellText(c);
        if (i > 0 && std::abs(c.x - cells[i - 1].x) + std::abs(c.z - cells[i - 1].z) != 1)
            return "jumps from " + cellText(cells[i - 1]) + " to " + cellText(c);
    }
    return {};
}

// Why a search that stopped short of the goal stopped. The engine releases
// its nodes when it fails, so a stop short of the step limit is told from
// the reference: where a path exists on the same steps the open list cannot
// have emptied.
std::string whyUnfinished(const AStar& engine, const AStarLocalSearch& search, bool pathExists)
{
    const int limit = std::min(search.mMaxSteps, AStar::c_maxNodes);
    const std::string after = "stopped after " + std::to_string(engine.getExpansions()) + " expansions: ";
    if (engine.getStepsLeft() <= 0)
        return after + "its step limit of " + std::to_string(limit);
    if (pathExists)
        return after + "its " + std::to_string(AStar::c_maxNodes) + " search nodes ran out";
    return after + "no path (its open list emptied or its nodes ran out)";
}

// Our engine and local search on the demo's level 0 alone beside the
// textbook A* on the same steps and estimate; the goal is at most 3 x its
// time per expansion. Only routes where both reach the goal are compared,
// and there both paths must be whole (start to goal, four-neighbour steps
// over free cells) and cost the same by the reference's rule: paths of one
// cost may still differ in their cells, as ties fall differently. A route
// where either stops short says which and why, and gives no ratio.
void BM_DemoSearch(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    Demo& d = demo();
    if (!d.maps.loaded()) {
        state.SkipWithError("the demo's path maps did not build");
        return;
    }
    const int* e = c_demoEnds[state.range(0)];
    const CellMap& level0 = *d.maps.levelZero().getMinLevelMap();
    const int goal = e[3] * LevelZeroSteps::c_side + e[2];
    AStar engine;
    AStarLocalSearch search;
    search.initNormal(&d.maps.levelZero(), MapPos(e[0], 0, e[1]), MapPos(e[2], 0, e[3]), 0.0f, -1.0f);
    // Each search makes its path, start first, in its timed part.
    static MapPos path[AStar::c_maxNodes];
    static std::vector<int> plainPath(std::size_t(LevelZeroSteps::c_side) * LevelZeroSteps::c_side);
    int length = 0, plainLength = 0;
    RouteResult ours, ref;
    const auto runOurs = [&] {
        ours.found = engine.search(&search);
        ours.expansions = engine.getExpansions();
        length = ours.found ? engine.makePath(path, AStar::c_maxNodes, nullptr) : 0;
        engine.restore();
    };
    const auto runRef = [&] {
        const vhbench::PlainResult r = d.plain.search(d.steps, d.steps.start(e[0], e[1], e[2], e[3]));
        ref.found = r.found;
        ref.expansions = r.expansions;
        ref.cost = r.cost;
        plainLength = r.found ? r.length : 0;
        int at = goal;
        for (int i = plainLength; i-- > 0; at = d.plain.parent(at))
            plainPath[std::size_t(i)] = at;
    };
    vhbench::runSideBySide(state, runOurs, runRef);
    // The last round's paths: our ties fall by the shared generator, so its
    // path may change from one round to the next.
    ours.cells.assign(path, path + length);
    ours.cost = d.steps.pathCost(ours.cells.data(), length);
    for (int i = 0; i < plainLength; ++i)
        ref.cells.emplace_back(plainPath[std::size_t(i)] % LevelZeroSteps::c_side, 0,
                               plainPath[std::size_t(i)] / LevelZeroSteps::c_side);
    state.counters["ours_found"] = ours.found;
    state.counters["ref_found"] = ref.found;
    state.counters["ours_expansions"] = ours.expansions;
    state.counters["ref_expansions"] = ref.expansions;
    state.counters["ours_ns_per_expansion"] = state.counters["ours_ns"] / std::max(ours.expansions, 1);
    state.counters["ref_ns_per_expansion"] = state.counters["ref_ns"] / std::max(ref.expansions, 1);
    if (!ours.found || !ref.found) {
        // Unlike work gives no ratio.
        state.counters.erase("speed_vs_ref");
        std::string label = "not compared:";
        if (!ours.found)
            label += " ours did not finish (" + whyUnfinished(engine, search, ref.found) + ");";
        if (!ref.found)
            label += " the reference did not finish (no path: its open list emptied);";
        if (ref.found)
            label += " the reference: cost " + std::to_string(ref.cost) + ", " + std::to_string(ref.cells.size()) +
                     " cells";
        state.SetLabel(label);
        return;
    }
    const std::string oursFault = pathFault(ours.cells, level0, e), refFault = pathFault(ref.cells, level0, e);
    if (!oursFault.empty() || !refFault.empty()) {
        state.SkipWithError(("a path is not whole: ours " + (oursFault.empty() ? "whole" : oursFault) +
                             ", the reference " + (refFault.empty() ? "whole" : refFault))
                                .c_str());
        return;
    }
    const std::int64_t refCellsCost = d.steps.pathCost(ref.cells.data(), static_cast<int>(ref.cells.size()));
    if (refCellsCost != ref.cost) {
        state.SkipWithError(("the reference's cells cost " + std::to_string(refCellsCost) + ", not the " +
                             std::to_string(ref.cost) + " it reported")
                                .c_str());
        return;
    }
    // Both reach the goal over whole paths of the same problem, so the work
    // per expansion compares. Their costs may still differ a little: the
    // shared estimate can overestimate, so ties decide which near-least path
    // each finds; the label says so, with the least cost beside them.
    std::string costs = "cost " + std::to_string(ours.cost) + " both";
    if (ours.cost != ref.cost) {
        d.steps.useHeightInEstimate(false);
        const vhbench::PlainResult least = d.plain.search(d.steps, d.steps.start(e[0], e[1], e[2], e[3]));
        d.steps.useHeightInEstimate(true);
        costs = "costs differ: ours " + std::to_string(ours.cost) + ", the reference " + std::to_string(ref.cost) +
                ", the least " + std::to_string(least.cost);
        state.counters["least_cost"] = static_cast<double>(least.cost);
    }
    const double oursPer = state.counters["ours_ns_per_expansion"];
    const double refPer = state.counters["ref_ns_per_expansion"];
    state.counters["cost"] = static_cast<double>(ours.cost);
    state.counters["ref_cost"] = static_cast<double>(ref.cost);
    state.counters["ours_cells"] = static_cast<double>(ours.cells.size());
    state.counters["ref_cells"] = static_cast<double>(ref.cells.size());
    state.counters["per_expansion_vs_ref"] = oursPer / refPer;
    state.counters["per_expansion_goal"] = 3.0;
    const bool sameCells = ours.cells.size() == ref.cells.size() &&
                           std::equal(ours.cells.begin(), ours.cells.end(), ref.cells.begin(),
                                      [](const MapPos& a, const MapPos& b) { return a.x == b.x && a.z == b.z; });
    state.SetLabel("both finish, " + cellText(ours.cells.front()) + " to " + cellText(ours.cells.back()) + ": " +
                   costs + ", " + std::to_string(ours.cells.size()) + " and " + std::to_string(ref.cells.size()) +
                   " cells" + (sameCells ? ", the same" : ", not the same cells"));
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
