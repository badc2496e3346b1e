// A search across a 256 x 256 map of walls with gaps, through the
// pathfinding front end over the fake path maps: once whole, and once in
// time-budgeted slices of the default pathfinding share of an AI step
// (1/30 s x 0.2 x 0.95 x 0.6 x 0.4 = 1.52 ms), each slice a step of its own.
// The counters give nodes per millisecond both ways, the steps the budgeted
// search takes and the budgeted rate over the whole one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "ai/core/IAITimer.h"
#include "ai/framework/AIPathfinding.h"
#include "support/FakeGameLink.h"
#include "support/FakePathMaps.h"

namespace {

using namespace kelv::vh::ai;
using Clock = std::chrono::steady_clock;

constexpr double c_defaultShare = (1.0 / 30.0) * 0.2 * 0.95 * 0.6 * 0.4;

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

struct Maze {
    Maze()
    {
        MapPos::setSizeInBits(8, 32, 8);
        services.game = &game;
        services.pathMaps = &maps;
        pathfinding = std::make_unique<AIPathfinding>(services);
        pathfinding->addSearchMap("land", false, 0, 0, 1, 0, 0, false, 0, 2);
        pathfinding->addSearchType("tank", 0, 0);
        // Walls every 16 units across the map, their gaps at alternate ends.
        for (int x = 16; x < 256; x += 16) {
            const bool low = (x / 16) % 2 == 0;
            maps.localMaps[0]->block(0, x, low ? 8 : 0, x, low ? 255 : 247);
        }
        pathfinding->setNAStarResources(1);
        pathfinding->requireAStar(id);
    }
    ~Maze() { MapPos::setSizeInBits(0, 0, 0); }

    long long expansions() const { return maps.searches[0]->expansions; }

    vhtest::FakeGameLink game;
    vhtest::FakePathMaps maps;
    AIServices services;
    std::unique_ptr<AIPathfinding> pathfinding;
    int id = -1;
    const MapPos from{1, 0, 1};
    const MapPos to{254, 0, 254};
};

void wholeSearch(benchmark::State& state)
{
    Maze maze;
    MapPos path[4096];
    double seconds = 0;
    for (auto _ : state) {
        unsigned short count = 0;
        const auto start = Clock::now();
        const bool found = maze.pathfinding->localSearch(maze.id, 0, maze.from, maze.to, 0.0f, 4096, path, count);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(found);
    }
    state.counters["nodes_per_ms"] = static_cast<double>(maze.expansions()) / (seconds * 1e3);
    state.counters["nodes"] = static_cast<double>(maze.expansions()) / static_cast<double>(state.iterations());
}

void budgetedSearch(benchmark::State& state)
{
    Maze maze;
    WallTimer timer;
    double seconds = 0;
    long long steps = 0;
    for (auto _ : state) {
        Path path;
        MapPos from = maze.from;
        bool outOfTime = true;
        bool resume = false;
        const auto start = Clock::now();
        while (outOfTime) {
            timer.newStep();
            if (!maze.pathfinding->localSearch(maze.id, 0, from, maze.to, 0.0f, c_defaultShare, path, outOfTime,
                                               resume, nullptr))
                break;
            resume = true;
            ++steps;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(path.points);
    }
    const double rate = static_cast<double>(maze.expansions()) / (seconds * 1e3);
    state.counters["nodes_per_ms"] = rate;
    state.counters["steps_at_default_share"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    state.counters["share_ms"] = c_defaultShare * 1e3;
    // The whole search once more, for the rate the budget is measured against.
    Maze whole;
    MapPos path[4096];
    unsigned short count = 0;
    const auto start = Clock::now();
    whole.pathfinding->localSearch(whole.id, 0, whole.from, whole.to, 0.0f, 4096, path, count);
    const double wholeRate =
        static_cast<double>(whole.expansions()) / (std::chrono::duration<double>(Clock::now() - start).count() * 1e3);
    state.counters["budgeted_over_whole"] = rate / wholeRate;
}

BENCHMARK(wholeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(budgetedSearch)->Unit(benchmark::kMillisecond);

} // namespace
