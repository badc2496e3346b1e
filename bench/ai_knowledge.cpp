// The AI's knowledge: a handle lookup beside a plain vector index, the
// information grid's queries at 5,000 records beside a scan of all of them,
// and the aimer's firing direction over a sweep of targets.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "SideBySide.h"
#include "ai/core/Aimer.h"
#include "ai/knowledge/AIInformationGrid.h"
#include "support/FakeAIKnowledge.h"

namespace {

using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;

// The record benchmarks fix their random seeds, build everything before timing starts, then hand
// runSideBySide two lambdas over the same inputs: the engine's way first, the plain way second.
// Records are reached by handle through the information pool, so each of these benchmarks sets up
// a ScopedInformationPool before making any. The firing-direction sweep has no reference beside
// it; it runs the state loop itself and turns iterations into a time per direction and a number of
// solutions per pass.
void BM_HandleLookup(benchmark::State& state)
{
    vhtest::ScopedInformationPool pool;
    constexpr int n = 5000;
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    // Borrowed pointers: records owns the objects, and plain[i] points at the same object as
    // records[i].
    std::vector<kelv::vh::ai::Information*> plain;
    for (int i = 0; i < n; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>());
        plain.push_back(records.back().get());
    }
    std::mt19937 random(1);
    // The same records in the same order, by handle and by index.
    std::vector<unsigned> order;
    std::vector<unsigned> byHandle;
    for (int i = 0; i < 100'000; ++i) {
        // Indices run from 0 to 4999 and repeat; 100,000 draws over 5,000 records come to about 20
        // lookups a record.
        order.push_back(static_cast<unsigned>(random() % n));
        byHandle.push_back(records[order.back()]->handle);
    }
    kelv::vh::ai::InformationPool& handles = *kelv::vh::ai::informationManager->pool;
    vhbench::runSideBySide(
        state,
        [&] {
            for (unsigned h : byHandle)
                benchmark::DoNotOptimize(handles.get(h));
        },
        [&] {
            for (unsigned i : order)
                benchmark::DoNotOptimize(plain[i]);
        });
}
BENCHMARK(BM_HandleLookup)->Unit(benchmark::kMicrosecond);

// Records spread over a 1024 m map, bot-sized circles around random points.
void BM_GridCircleQuery(benchmark::State& state)
{
    // Declared before the records so that it is destroyed after them.
    vhtest::ScopedInformationPool pool;
    kelv::vh::ai::AIInformationGrid grid(1, 32, 32, Vec2(0, 0), Vec2(1024, 1024));
    std::mt19937 random(2);
    std::uniform_real_distribution<float> at(0.0f, 1024.0f);
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    for (int i = 0; i < 5000; ++i) {
        records.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(at(random), 0.0f, at(random))));
        grid.addInfo(records.back()->handle);
    }
    std::vector<Vec2> centres;
    for (int i = 0; i < 200; ++i)
        centres.emplace_back(at(random), at(random));
    // The argument is the radius in metres. By area, 50 covers about 0.75% of the map, some 37 of
    // the 5,000 records, and 200 about 12%, some 600; circles that cross the map's edge find
    // fewer.
    const float radius = static_cast<float>(state.range(0));
    std::vector<unsigned> out;
    vhbench::runSideBySide(
        state,
        [&] {
            for (const Vec2& c : centres) {
                // Clearing keeps the capacity, so once out has grown to the largest answer,
                // neither side pays for allocation.
                out.clear();
                grid.getInformationWithinCircle(c, radius, out, nullptr);
                benchmark::DoNotOptimize(out.data());
            }
        },
        [&] {
            for (const Vec2& c : centres) {
                out.clear();
                for (const auto& r : records) {
                    kelv::vh::ai::Information* info = kelv::vh::ai::resolveInformation(r->handle);
                    const Pos3 p = info->getPosition();
                    // A Vec2's y stands for the map's z here. Comparing squares avoids a root, and
                    // the strict test leaves out a record exactly on the rim: at radius 50,
                    // offsets of 30 and 40 give 2500 > 2500, which is false.
                    if (radius * radius > (c.x - p.x) * (c.x - p.x) + (c.y - p.z) * (c.y - p.z))
                        out.push_back(r->handle);
                }
                benchmark::DoNotOptimize(out.data());
            }
        });
    state.counters["records"] = 5000;
}
BENCHMARK(BM_GridCircleQuery)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FiringDirectionSweep(benchmark::State& state)
{
    std::vector<std::pair<Vec3, Vec3>> targets;
    for (int i = 0; i < 100; ++i) {
        // Ranges run from 50 to 545 in steps of 5, and the position scales with them, so the
        // targets lie along one line from the origin.
        const float range = 50.0f + 5.0f * static_cast<float>(i);
        targets.push_back({Vec3(0.3f * range, 0.05f * range, range), Vec3(static_cast<float>(i % 7) - 3.0f, 0, 2)});
    }
    int solved = 0;
    for (auto _ : state)
        for (const auto& [position, velocity] : targets) {
            // A new aimer for each target, so no sample carries over from the one before.
            kelv::vh::ai::Aimer aimer;
            aimer.m_speed = 400.0f;
            aimer.m_gravity = -9.81f;
            aimer.m_drag = state.range(0) ? 0.05f : 0.0f;
            aimer.addTargetSample(position, velocity, 0.0f);
            Vec3 direction;
            Vec3 target;
            solved += aimer.getFiringDirection(0.0f, 1.0f, false, direction, target, nullptr);
            benchmark::DoNotOptimize(direction);
        }
    // The inverted rate is elapsed time over directions: 1,000 iterations in 0.5 s are 100,000
    // directions, or 5 microseconds each.
    state.counters["seconds_per_direction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The average per pass over the targets; 100 means that every target was solved.
    state.counters["solved"] = solved / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FiringDirectionSweep)->Arg(0)->Arg(1);

} // namespace
