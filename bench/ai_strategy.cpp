// The strategic AI: one side's status map cycling over 64 bots' records and
// 30 area objects in 0.75 ms slices (slices a cycle, cycles a game minute at
// one slice a side every other 60 Hz step, the worst slice against its
// budget); one side's commander with 64 bots and 30 areas in calls of its
// 0.792 ms share, the worst call against the share; and the map's 64 x 64
// smoothing beside a plain 3 x 3 convolution.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "CommanderScene.h"
#include "SideBySide.h"
#include "ai/strategy/SAIMap.h"
#include "io/Clock.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAIKnowledge.h"
#include "support/StrategicUnits.h"

namespace {

using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using namespace kelv::vh::ai;

// The two budgeted benchmarks call update once per iteration and let the work carry over from call
// to call, so they time every call themselves, keep the worst and count finished cycles to get the
// calls a cycle takes. Commander tells the status map whose side is whose: 1 is its own, 2 the
// enemy, and any other side neither. Its updateStates does nothing, which leaves only the map's
// own work in the measurement. The smoothing benchmark instead goes through runSideBySide, with
// equal values in both inputs.
class Commander final : public ISAIMapOwner {
public:
    bool isFriend(int side) const override { return side == 1; }
    bool isEnemy(int side) const override { return side == 2; }
    void updateStates(float*, float*) override {}
};

void BM_StatusMapCycle(benchmark::State& state)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAIEnvironment world;
    // The global environment is replaced for the length of this benchmark and put back after the
    // loop; world is a local, so leaving it installed would leave a dangling pointer.
    IAIEnvironment* before = IAIEnvironment::instance;
    IAIEnvironment::instance = &world;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(0.0f, 1024.0f);
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    for (int i = 0; i < 64; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(at(random), 0.0f, at(random))));
        // Sides alternate between 1 and 2, which gives 32 friends and 32 enemies in the
        // commander's eyes.
        records.back()->side = 1 + i % 2;
        // Each type is a bit position in the mask, so one record can be of several types at once.
        records.back()->types = 1u << ITGround | 1u << ITSoldier | 1u << ITMobile | 1u << ITTargetTemperature;
        records.back()->setBasicTemp(10.0f);
        // Records of both sides go into the same grid; the area objects below go into another.
        world.getInformationGrid(1, true)->addInfo(records.back()->handle);
    }
    for (int i = 0; i < 30; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(at(random), 0.0f, at(random))));
        records.back()->types = 1u << ITControlpoint | 1u << ITRadar | 1u << ITFixed;
        records.back()->setBasicTemp(40.0f);
        world.getInformationGrid(0, false)->addInfo(records.back()->handle);
    }
    // Squares along each edge of the map: 1, 16 or 64, so up to 4,096 squares over the same 1024
    // m.
    const int squares = static_cast<int>(state.range(0));
    SAIMap map(1, squares, squares, Vec2(0, 0), Vec2(1024, 1024), nullptr);
    Commander commander;
    // In seconds, as are the clock readings it is compared with.
    constexpr float c_budget = 0.00075f;
    const kelv::sarn::io::IClock& clock = kelv::sarn::io::systemClock();
    double worst = 0.0;
    long slices = 0;
    long cycles = 0;
    for (auto _ : state) {
        const double start = clock.now();
        const bool done = map.update(&commander, c_budget);
        // The worst slice is kept beside the benchmark's mean, since a mean would hide a single
        // slice that runs over.
        worst = std::max(worst, clock.now() - start);
        ++slices;
        cycles += done;
    }
    IAIEnvironment::instance = before;
    // A run too short to finish a cycle reports 0 instead of dividing by zero. For example, 600
    // slices over 50 cycles are 12 a cycle, and 1,800 slices a minute then make 150 cycles.
    const double perCycle = cycles > 0 ? static_cast<double>(slices) / static_cast<double>(cycles) : 0.0;
    state.counters["slices_per_cycle"] = perCycle;
    // One side's commander gets every other step of 60 a second.
    state.counters["cycles_per_game_minute"] = perCycle > 0 ? 60.0 * 30.0 / perCycle : 0.0;
    state.counters["worst_slice_ms"] = worst * 1e3;
    // Above 1, the longest slice took more than its budget.
    state.counters["worst_vs_budget"] = worst / c_budget;
}
BENCHMARK(BM_StatusMapCycle)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_CommanderWith64Bots(benchmark::State& state)
{
    constexpr float c_size = 1024.0f;
    constexpr double c_share = 0.000792;
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAIEnvironment world;
    vhbench::StepTimer timer(1.0f / 30.0f);
    vhtest::FakeAIBotManager botManager;
    vhbench::CommanderWorld commanders(c_size);
    // Only this commander is updated in the loop, and it is the one that is given the bots of side
    // 1.
    SAI& commander = *commanders.sais[1];
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(0.0f, c_size);
    // The side's bots, and as many enemies; both sides' knowledge holds them all.
    std::vector<std::unique_ptr<vhtest::StrategicUnit>> units;
    std::vector<std::unique_ptr<vhtest::FakeBot>> bots;
    // The first half of the indices are side 1 and the second half side 2.
    for (int i = 0; i < 2 * vhbench::CommanderWorld::c_bots; ++i) {
        const int side = i < vhbench::CommanderWorld::c_bots ? 1 : 2;
        units.push_back(std::make_unique<vhtest::StrategicUnit>(side, Pos3(at(random), 0.0f, at(random)), i % 2));
        // Strength cycles through 0, 1 and 2 with the index, so the units are not all alike.
        units.back()->battle(i % 3, 2.0f).strategic(1.0f, 1.0f);
        units.back()->fileIn(world, 1);
        units.back()->fileIn(world, 2);
        // Enemies end here: they exist as filed knowledge only, with no bot behind them.
        if (side != 1)
            continue;
        bots.push_back(std::make_unique<vhtest::FakeBot>(static_cast<unsigned>(i), nullptr));
        bots.back()->side = 1;
        // Ties the bot to its unit: the unit's record is reached through this handle.
        bots.back()->equipment = units.back()->handle();
        // The manager and the commander get plain pointers while the bots vector keeps ownership.
        // Each bot is its own heap object, so the addresses hold when the vector grows.
        botManager.bots.push_back(bots.back().get());
        commander.addBot(bots.back().get());
    }
    double worst = 0.0;
    double total = 0.0;
    long calls = 0;
    long cycles = 0;
    for (auto _ : state) {
        // Must come before update, because the time spent is read from this same timer afterwards.
        timer.next();
        const int before = commander.getPhase();
        commander.update(static_cast<float>(c_share));
        const double spent = timer.getUpdateTime();
        worst = std::max(worst, spent);
        total += spent;
        ++calls;
        // Counts arrivals at phase 18, not calls spent in it: going from 17 to 18 adds one,
        // starting and ending at 18 adds nothing. Only the phases before and after the call are
        // compared.
        cycles += before != 18 && commander.getPhase() == 18;
    }
    state.counters["worst_call_ms"] = worst * 1e3;
    state.counters["mean_call_ms"] = calls ? total / static_cast<double>(calls) * 1e3 : 0.0;
    state.counters["share_ms"] = c_share * 1e3;
    state.counters["worst_vs_share"] = worst / c_share;
    // Averages over the whole run, including a last cycle that was begun but not finished; 0 if
    // none was finished.
    state.counters["calls_per_cycle"] = cycles ? static_cast<double>(calls) / static_cast<double>(cycles) : 0.0;
}
// A fixed count, since each call continues where the last one stopped: the worst call and the
// cycle count then cover the same number of calls in every run.
BENCHMARK(BM_CommanderWith64Bots)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The plain kernel: every square the mean of the squares around it that exist.
void plainConvolution(const std::vector<float>& in, std::vector<float>& out, int n)
{
    // in and out must be different vectors; written in place, later squares would average values
    // already smoothed.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float sum = 0.0f;
            int count = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr;
                    const int cc = c + dc;
                    // Neighbours off the map are skipped rather than taken as zero, so a corner
                    // averages 4 squares, an edge 6 and an inner square 9.
                    if (rr >= 0 && rr < n && cc >= 0 && cc < n) {
                        sum += in[static_cast<std::size_t>(rr * n + cc)];
                        ++count;
                    }
                }
            // count is at least 1, because the square itself always passes the test.
            out[static_cast<std::size_t>(r * n + c)] = sum / static_cast<float>(count);
        }
}

void BM_Smoothing64(benchmark::State& state)
{
    constexpr int n = 64;
    ScalarMap source(n, n);
    ScalarMap destination(n, n);
    std::vector<float> plainIn(n * n);
    std::vector<float> plainOut(n * n);
    std::mt19937 random(4);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    // One draw goes to both inputs, so the two sides smooth the same values.
    for (int i = 0; i < n * n; ++i)
        plainIn[static_cast<std::size_t>(i)] = source.at(i) = value(random);
    const kelv::sarn::io::IClock& clock = kelv::sarn::io::systemClock();
    vhbench::runSideBySide(
        state,
        [&] {
            // Starts from zero on each pass, so that every pass smooths from the beginning; the
            // limit passed with it is the largest 64-bit value.
            int progress = 0;
            source.smooth(destination, ~std::uint64_t{0}, progress, clock);
            benchmark::DoNotOptimize(destination.at(0));
        },
        [&] {
            plainConvolution(plainIn, plainOut, n);
            benchmark::DoNotOptimize(plainOut.data());
        });
}
BENCHMARK(BM_Smoothing64)->Unit(benchmark::kMicrosecond);

} // namespace
