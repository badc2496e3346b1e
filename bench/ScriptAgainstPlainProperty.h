#pragma once
// A script of a module's commands against as many lines to a registry that
// holds one plain property: each one's time a line, the reference's time over
// ours ("speed_vs_ref", above 1 ours is faster) and the allocations a line of
// each. Included by the benchmark program's one file, with its allocation
// counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"

namespace vhbench {

// Scripts run with every access bit.
inline constexpr auto c_scriptAccess =
    static_cast<kelv::sarn::AccessType>(kelv::sarn::endUserAccess | kelv::sarn::fullAccess);

// Every line once; false (and the run skipped) when one is refused.
inline bool runsWhole(benchmark::State& state, kelv::sarn::io::OldConsole& console,
                      const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::string result;
        if (console.handleCommand(line, result, c_scriptAccess) == kelv::sarn::io::c_COError) {
            state.SkipWithError((line + ": " + result).c_str());
            return false;
        }
    }
    return true;
}

// Runs the script on the registry and as many plain lines on the reference,
// alternating which goes first; reset undoes what the script made, outside
// the timing.
inline void scriptAgainstOnePlainProperty(benchmark::State& state, kelv::sarn::ConsoleObjects& registry,
                                          const std::vector<std::string>& script,
                                          const std::function<void()>& reset)
{
    using namespace kelv::sarn;
    static float plainValue = 0.0f;
    io::OldConsole ours(true, registry);
    ConsoleObjects plainRegistry;
    cmd::CommandList plain{cmd::group("Bench", fullAccess),
                           cmd::property<"float">("value", cmd::Static, cmd::always, cmd::field(&plainValue))};
    plainRegistry.registerConsoleObjects(plain.list());
    io::OldConsole reference(true, plainRegistry);
    std::vector<std::string> plainLines;
    for (std::size_t i = 0; i < script.size(); ++i)
        plainLines.push_back(i % 2 ? "Bench.value" : "Bench.value 1.5");
    if (!runsWhole(state, ours, script) || !runsWhole(state, reference, plainLines))
        return;
    reset();

    struct Timed {
        double seconds = 0;
        std::uint64_t allocations = 0;
    };
    std::string result;
    const auto measure = [&result](Timed& into, io::OldConsole& console, const std::vector<std::string>& lines) {
        const std::uint64_t before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& line : lines)
            console.handleCommand(line, result, c_scriptAccess);
        into.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        into.allocations += g_allocations.load() - before;
    };
    Timed o, r;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            measure(o, ours, script);
            measure(r, reference, plainLines);
        } else {
            measure(r, reference, plainLines);
            measure(o, ours, script);
        }
        oursFirst = !oursFirst;
        state.PauseTiming();
        reset(); // each pass makes its templates anew
        state.ResumeTiming();
    }
    const double lines = static_cast<double>(state.iterations()) * static_cast<double>(script.size());
    state.counters["ours_ns/line"] = o.seconds / lines * 1e9;
    state.counters["ref_ns/line"] = r.seconds / lines * 1e9;
    state.counters["speed_vs_ref"] = o.seconds > 0 ? r.seconds / o.seconds : 0;
    state.counters["ours_allocs/line"] = static_cast<double>(o.allocations) / lines;
    state.counters["ref_allocs/line"] = static_cast<double>(r.allocations) / lines;
}

} // namespace vhbench
