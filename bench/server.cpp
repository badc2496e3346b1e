// The frame loop of the server hosting the demo level in this process (its
// game, simulation, listing, network threads and, with the second argument,
// the remote console) beside the least a 60 Hz loop can cost: the sleeper,
// a process of its own. Both are counted over one window, the server as this
// whole process, every thread, to the nanosecond. The first argument turns
// the demo's bots on. Goal with the bots off: at most 3 x the sleeper.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

#include "DemoIdle.h"
#include "ProcessCpu.h"
#include "base/ConsoleObject.h"
#include "console/OldConsole.h"
#include "io/ReadinessWatch.h"
#include "server/ServerProcess.h"
#include "server/Setup.h"
#include "support/CurrentDir.h"
#include "world/player/IPlayerManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto c_window = std::chrono::seconds(20);
// Frames before the window, so that the level's first steps are behind.
constexpr auto c_settle = std::chrono::seconds(3);
// With the bots, the window waits until their number has held this long.
constexpr auto c_botsSettled = std::chrono::seconds(3);
constexpr auto c_botsLimit = std::chrono::seconds(60);

int playerCount()
{
    return kelv::sarn::world::playerManager ? kelv::sarn::world::playerManager->getNumberOfPlayers() : 0;
}

void BM_IdleFrameLoopBesideSleeper(benchmark::State& state)
{
    const bool bots = state.range(0) == 1;
    const bool remoteConsole = state.range(1) == 1;
    // Forked while this process is still small: a fork of the hosting
    // process would make its pages copy on write through the window.
    static vhbench::Sleeper sleeper;
    for (auto _ : state) {
        vhtest::ServerProcess install;
        if (!sleeper.running() || !install.installDemoMod() ||
            !install.dir().write("mods/vh6620/settings/serverautoexec.con", vhbench::demoAutoexec(bots)) ||
            (remoteConsole && install.enableRemoteConsole() == 0)) {
            state.SkipWithError("the demo mod did not install");
            return;
        }
        vhtest::CurrentDir here(install.dir().path());
        kelv::sarn::io::ReadinessWatch::useProcessWatch(); // as the program does
        kelv::vh::Setup setup;
        if (setup.readCommandLine("") >= 0 || setup.startUp() >= 0) {
            setup.shutDown(1);
            state.SkipWithError("the demo did not start serving");
            return;
        }
        vhbench::BesideSleeper shares(getpid(), sleeper);
        // Watched from a thread of its own, which ends before the window.
        bool apart = false;
        std::thread phasing([&] { apart = vhbench::phaseApart(sleeper, getpid()); });
        const Clock::time_point started = Clock::now();
        Clock::time_point lastChange = started;
        Clock::time_point windowStart{};
        int players = playerCount();
        // The program's own loop, with a clock read a frame to start and end the window.
        while (setup.runFrame()) {
            const Clock::time_point now = Clock::now();
            if (windowStart == Clock::time_point{}) {
                if (playerCount() != players) {
                    players = playerCount();
                    lastChange = now;
                }
                const bool settled = now - started >= c_settle &&
                                     (!bots || (players > 0 && now - lastChange >= c_botsSettled) ||
                                      now - started >= c_botsLimit);
                if (settled) {
                    phasing.join();
                    if (!apart)
                        break;
                    windowStart = now;
                    shares.begin();
                }
            } else if (now - windowStart >= c_window) {
                shares.end();
                break;
            }
        }
        if (phasing.joinable())
            phasing.join();
        if (!apart) {
            setup.shutDown(1);
            state.SkipWithError("the frames could not be seen");
            return;
        }
        state.counters["players"] = playerCount();
        state.counters["frames_per_s"] = setup.getDedicatedAverageFPS();
        vhbench::reportBesideSleeper(state,
                                     std::string("demo, bots ") + (bots ? "on" : "off") + ", remote console " +
                                         (remoteConsole ? "on" : "off"),
                                     shares, bots ? 0.0 : vhbench::c_idleGoal);
        // The AI's managers outlive the modules: the next level hosted here starts them afresh.
        std::string ignored;
        if (auto* console = static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole))
            console->handleCommand("AI.reset", ignored, kelv::sarn::fullAccess);
        setup.shutDown(1);
    }
}
BENCHMARK(BM_IdleFrameLoopBesideSleeper)
    ->ArgNames({"bots", "remote_console"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
