// The strategic AI: one side's status map cycling over 64 bots' records and
// 30 area objects in 0.75 ms slices (slices a cycle, cycles a game minute at
// one slice a side every other 60 Hz step, the worst slice against its
// budget), and the map's 64 x 64 smoothing beside a plain 3 x 3 convolution.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "SideBySide.h"
#include "ai/strategy/SAIMap.h"
#include "io/Clock.h"
#include "support/FakeAIKnowledge.h"

namespace {

using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using namespace kelv::vh::ai;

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
    IAIEnvironment* before = IAIEnvironment::instance;
    IAIEnvironment::instance = &world;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> at(0.0f, 1024.0f);
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    for (int i = 0; i < 64; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(at(random), 0.0f, at(random))));
        records.back()->side = 1 + i % 2;
        records.back()->types = 1u << ITGround | 1u << ITSoldier | 1u << ITMobile | 1u << ITTargetTemperature;
        records.back()->setBasicTemp(10.0f);
        world.getInformationGrid(1, true)->addInfo(records.back()->handle);
    }
    for (int i = 0; i < 30; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(at(random), 0.0f, at(random))));
        records.back()->types = 1u << ITControlpoint | 1u << ITRadar | 1u << ITFixed;
        records.back()->setBasicTemp(40.0f);
        world.getInformationGrid(0, false)->addInfo(records.back()->handle);
    }
    const int squares = static_cast<int>(state.range(0));
    SAIMap map(1, squares, squares, Vec2(0, 0), Vec2(1024, 1024), nullptr);
    Commander commander;
    constexpr float c_budget = 0.00075f;
    const kelv::sarn::io::IClock& clock = kelv::sarn::io::systemClock();
    double worst = 0.0;
    long slices = 0;
    long cycles = 0;
    for (auto _ : state) {
        const double start = clock.now();
        const bool done = map.update(&commander, c_budget);
        worst = std::max(worst, clock.now() - start);
        ++slices;
        cycles += done;
    }
    IAIEnvironment::instance = before;
    const double perCycle = cycles > 0 ? static_cast<double>(slices) / static_cast<double>(cycles) : 0.0;
    state.counters["slices_per_cycle"] = perCycle;
    // One side's commander gets every other step of 60 a second.
    state.counters["cycles_per_game_minute"] = perCycle > 0 ? 60.0 * 30.0 / perCycle : 0.0;
    state.counters["worst_slice_ms"] = worst * 1e3;
    state.counters["worst_vs_budget"] = worst / c_budget;
}
BENCHMARK(BM_StatusMapCycle)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// The plain kernel: every square the mean of the squares around it that exist.
void plainConvolution(const std::vector<float>& in, std::vector<float>& out, int n)
{
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float sum = 0.0f;
            int count = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int rr = r + dr;
                    const int cc = c + dc;
                    if (rr >= 0 && rr < n && cc >= 0 && cc < n) {
                        sum += in[static_cast<std::size_t>(rr * n + cc)];
                        ++count;
                    }
                }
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
    for (int i = 0; i < n * n; ++i)
        plainIn[static_cast<std::size_t>(i)] = source.at(i) = value(random);
    const kelv::sarn::io::IClock& clock = kelv::sarn::io::systemClock();
    vhbench::runSideBySide(
        state,
        [&] {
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
