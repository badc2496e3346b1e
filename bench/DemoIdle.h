#pragma once
// The demo mod as the idle benchmarks host it, and how they report it: the
// program's share of a core beside the sleeper's in the same window, and
// their ratio against the goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ProcessCpu.h"

namespace vhbench {

// The goal with nobody on and the bots off: at most this many times the sleeper.
constexpr double c_idleGoal = 3.0;

// The server autoexec of an idle demo: the bot fill off (it is a rule, which
// the settings file refuses), or on with a round that starts at once and
// lasts, so that the bots play through the window.
inline std::string demoAutoexec(bool bots)
{
    if (!bots)
        return "game.autoSpawnBots 0\n";
    return "game.delayBeforeStartingGame 0\ngame.spawnDelay 0\ngame.spawnWaves 0\n"
           "game.setNumberOfTickets 1 100000\ngame.setNumberOfTickets 2 100000\n";
}

// Counters and one line; the goal is shown where it holds (goal 0: none).
inline void reportBesideSleeper(benchmark::State& state, const std::string& what, const BesideSleeper& shares,
                                double goal)
{
    state.counters["program_share_of_one_core"] = shares.program();
    state.counters["sleeper_share_of_one_core"] = shares.sleeper();
    state.counters["ratio"] = shares.ratio();
    if (goal > 0.0)
        state.counters["goal"] = goal;
    std::printf("%s: program %.4f%% of a core, sleeper %.4f%%: ratio %.2f", what.c_str(), shares.program() * 100.0,
                shares.sleeper() * 100.0, shares.ratio());
    if (goal > 0.0)
        std::printf(" (goal <= %.0f)", goal);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace vhbench
