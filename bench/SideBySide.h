#pragma once
// Runs our code and a reference that does the same work in turn within every
// iteration, so both meet the same machine state; which one goes first
// alternates, so neither only ever finds the other's warm caches. The
// benchmark's time covers both; the counters "ours_ns" and "ref_ns" give each
// one's time per iteration and "speed_vs_ref" the reference's time over ours
// (above 1: ours is faster).
#include <benchmark/benchmark.h>

#include <chrono>

namespace vhbench {

template <class Ours, class Reference>
void runSideBySide(benchmark::State& state, Ours&& ours, Reference&& reference)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double oursSeconds = 0, referenceSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0;
        if (oursFirst) {
            o = timed(ours);
            referenceSeconds += timed(reference);
        } else {
            referenceSeconds += timed(reference);
            o = timed(ours);
        }
        oursFirst = !oursFirst;
        oursSeconds += o;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ns"] = iterations > 0 ? oursSeconds / iterations * 1e9 : 0;
    state.counters["ref_ns"] = iterations > 0 ? referenceSeconds / iterations * 1e9 : 0;
    state.counters["speed_vs_ref"] = oursSeconds > 0 ? referenceSeconds / oursSeconds : 0;
}

} // namespace vhbench
