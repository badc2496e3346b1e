// The pathfinding front end's local searches over the demo level's path maps,
// as the build's map builder makes them and the demo's script loads them
// (the land map at levels 0 to 2, the infantry), along routes the demo's bots
// walk: once whole, and once in time-budgeted slices of the default
// pathfinding share of an AI step (1/30 s x 0.2 x 0.95 x 0.6 x 0.4 =
// 1.52 ms), each slice a step of its own. Beside each, a textbook A* over the
// same steps and estimate: the local search's own, on its own copy of the
// search as the engine takes one. The counters give the time per expansion of
// both and their ratio against its goal of 3, the steps a budgeted search
// takes and its rate over the whole one's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "PlainAStar.h"
#include "SideBySide.h"
#include "ai/core/IAITimer.h"
#include "ai/framework/AIPathfinding.h"
#include "ai/framework/PathfindingMaps.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "base/Debug.h"
#include "base/Random.h"
#include "support/DemoPathMaps.h"
#include "support/FakeGameLink.h"

namespace {

using namespace kelv::vh::ai;
using Clock = std::chrono::steady_clock;

constexpr double c_defaultShare = (1.0 / 30.0) * 0.2 * 0.95 * 0.6 * 0.4;
constexpr double c_perExpansionGoal = 3.0;
constexpr std::int32_t c_seed = 4242;

// The AI clock on the wall clock, one step per slice.
class WallTimer : public IAITimer {
public:
    float getGameTime() const override { return 0.0f; }
    float getTimeIncrease() const override { return 1.0f / 30.0f; }
    double getUpdateTime() const override
    {
        return std::chrono::duration<double>(Clock::now() - m_stepStart).count();
    }
    void reset() override {}
    void newStep() { m_stepStart = Clock::now(); }

private:
    Clock::time_point m_stepStart = Clock::now();
};

class Path : public IPathBuffer {
public:
    void push_back(const MapPos&) override { ++points; }
    int points = 0;
};

// The front end over the demo's maps, loaded as the demo's path-map script
// loads them.
struct DemoFrontEnd {
    DemoFrontEnd()
    {
        game.levelPath = "demo/";
        services.game = &game;
        services.pathMaps = maker.get();
        pathfinding = std::make_unique<AIPathfinding>(services);
        ready = maps.loaded() && pathfinding->addSearchMap("land", false, 1.0f, 30.0f, 1.0f, 0.4f, 1.5f, true, 0, 2) &&
                pathfinding->addSearchType("Infantry", 0, 0) && pathfinding->setNAStarResources(1) &&
                pathfinding->loadMaps() && pathfinding->requireAStar(id);
    }

    vhtest::DemoPathMaps maps;
    vhtest::FakeGameLink game;
    AIServices services;
    std::unique_ptr<IPathMapMaker> maker = makePathfindingMaps();
    std::unique_ptr<AIPathfinding> pathfinding;
    int id = -1;
    bool ready = false;
};

DemoFrontEnd& demo()
{
    static DemoFrontEnd d;
    return d;
}

// The local search's steps as a dense graph: a node is a pixel of one of the
// vehicle's levels, numbered level by level.
class LocalSteps {
public:
    explicit LocalSteps(Vehicle& v) : m_vehicle(v)
    {
        for (int level = 0; level <= v.getMaxLevel(); ++level) {
            m_first.push_back(m_count);
            m_count += (c_side >> level) * (c_side >> level);
        }
        m_nodes.resize(std::size_t(m_count));
        m_estimates.resize(std::size_t(m_count));
        for (SearchNode& s : m_scratch)
            m_scratchSlots.push_back(&s);
    }
    static constexpr int c_side = vhtest::DemoPathMaps::c_side;

    int nodes() const { return m_count; }
    // A fresh copy for each search, as the engine takes one; the start's id.
    int start(const MapPos& from, const MapPos& to)
    {
        AStarLocalSearch search;
        search.initNormal(&m_vehicle, from, to, 0.0f, -1.0f);
        m_type = search.clone();
        SearchNode goal, start;
        m_type->getGoalNode(goal);
        m_type->getStartNode(start);
        const int s = keep(start);
        m_estimates[std::size_t(s)] = m_type->distanceEstimateToGoal(start.mPos);
        return s;
    }
    std::int64_t estimate(int n) const { return m_estimates[std::size_t(n)]; }
    bool isGoal(int n) const
    {
        SearchNode probe = m_nodes[std::size_t(n)];
        return m_type->isGoal(probe);
    }
    template <class Each>
    void successors(int n, Each&& each)
    {
        const int count = m_type->newPositionsAndCosts(m_nodes[std::size_t(n)], m_scratchSlots.data(), m_costs);
        for (int i = 0; i < count; ++i) {
            const int next = keep(m_scratch[std::size_t(i)]);
            m_estimates[std::size_t(next)] = m_scratch[std::size_t(i)].mH;
            each(next, static_cast<std::int64_t>(m_costs[i]));
        }
    }

private:
    int keep(const SearchNode& s)
    {
        const int level = s.mLevel;
        const int id = m_first[std::size_t(level)] + (s.mPos.z >> level) * (c_side >> level) + (s.mPos.x >> level);
        SearchNode& kept = m_nodes[std::size_t(id)];
        kept.mPos = s.mPos;
        kept.mLevel = level;
        return id;
    }

    Vehicle& m_vehicle;
    std::unique_ptr<AStarType> m_type;
    std::vector<int> m_first;
    int m_count = 0;
    std::vector<SearchNode> m_nodes;
    std::vector<std::int64_t> m_estimates;
    SearchNode m_scratch[AStar::c_scratchSlots];
    std::vector<SearchNode*> m_scratchSlots;
    float m_costs[AStar::c_scratchSlots] = {};
};

// Spawn to spawn, a spawn to the hill, across the plateau and corner to corner.
const int c_routes[][4] = {{128, 200, 128, 56}, {128, 56, 128, 114}, {60, 150, 230, 190}, {10, 10, 245, 245}};

struct Route {
    MapPos from, to;
    // The front end's search as the engine runs it from the same generator
    // state: its expansions, and its path's length to check it is the same.
    int expansions = 0;
    int length = 0;
};

Route routeOf(DemoFrontEnd& d, int index)
{
    const int* r = c_routes[index];
    Route out{MapPos(r[0], 0, r[1]), MapPos(r[2], 0, r[3])};
    kelv::sarn::Rand.setSeed(c_seed);
    AStarLocalSearch search;
    search.initNormal(&d.maps.infantry(), out.from, out.to, 0.0f, -1.0f);
    AStar engine;
    if (engine.search(&search)) {
        MapPos path[AStar::c_maxNodes];
        out.length = engine.makePath(path, AStar::c_maxNodes, nullptr);
    }
    out.expansions = engine.getExpansions();
    return out;
}

// One route's search, and the textbook one on the same steps beside it.
struct Compared {
    explicit Compared(int index) : route(routeOf(demo(), index)), steps(demo().maps.infantry()), plain(steps.nodes()) {}

    void reference() { result = plain.search(steps, steps.start(route.from, route.to)); }
    void report(benchmark::State& state, bool same)
    {
        if (!same)
            state.SkipWithError("the front end's search is not the engine's");
        const double ours = state.counters["ours_ns"] / std::max(route.expansions, 1);
        const double ref = state.counters["ref_ns"] / std::max(result.expansions, 1);
        state.counters["ours_expansions"] = route.expansions;
        state.counters["ours_path"] = route.length;
        state.counters["ref_expansions"] = result.expansions;
        state.counters["ref_path"] = result.length;
        state.counters["ours_ns_per_expansion"] = ours;
        state.counters["ref_ns_per_expansion"] = ref;
        state.counters["per_expansion_vs_ref"] = ours / ref;
        state.counters["per_expansion_goal"] = c_perExpansionGoal;
    }

    Route route;
    LocalSteps steps;
    vhbench::PlainAStar<LocalSteps> plain;
    vhbench::PlainResult result;
};

bool ready(benchmark::State& state)
{
    kelv::sarn::Debug::setHookForAll(nullptr);
    if (!demo().ready)
        state.SkipWithError("the demo's path maps did not load");
    return demo().ready;
}

// The front end's whole search, the path into an array.
unsigned short wholeSearch(const Route& r)
{
    static MapPos path[4096];
    unsigned short count = 0;
    kelv::sarn::Rand.setSeed(c_seed);
    demo().pathfinding->localSearch(demo().id, 0, r.from, r.to, 0.0f, 4096, path, count);
    return count;
}

void BM_WholeSearch(benchmark::State& state)
{
    if (!ready(state))
        return;
    Compared c(static_cast<int>(state.range(0)));
    bool same = true;
    vhbench::runSideBySide(
        state, [&] { same = same && wholeSearch(c.route) == c.route.length; }, [&] { c.reference(); });
    c.report(state, same);
}
BENCHMARK(BM_WholeSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_BudgetedSearch(benchmark::State& state)
{
    if (!ready(state))
        return;
    DemoFrontEnd& d = demo();
    Compared c(static_cast<int>(state.range(0)));
    WallTimer timer;
    long long slices = 0;
    bool same = true;
    vhbench::runSideBySide(
        state,
        [&] {
            kelv::sarn::Rand.setSeed(c_seed);
            Path path;
            MapPos from = c.route.from;
            bool outOfTime = true, resume = false;
            while (outOfTime) {
                timer.newStep();
                if (!d.pathfinding->localSearch(d.id, 0, from, c.route.to, 0.0f, c_defaultShare, path, outOfTime,
                                                resume, nullptr))
                    break;
                resume = true;
                ++slices;
            }
            same = same && path.points == c.route.length;
        },
        [&] { c.reference(); });
    c.report(state, same);
    state.counters["steps_at_default_share"] =
        static_cast<double>(slices) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["share_ms"] = c_defaultShare * 1e3;
    // The whole search in the same window, for what the slicing costs.
    double whole = 0;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        wholeSearch(c.route);
        whole += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["budgeted_over_whole_time"] = state.counters["ours_ns"] * 1e-9 / (whole / 20);
}
BENCHMARK(BM_BudgetedSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
