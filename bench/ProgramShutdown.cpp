// The time from a terminate signal to the end of the program, for a level of
// 10,000 and of 100,000 objects at one point, once the first simulation
// steps have filed them in the grid, beside the goal of 10 s. The server runs
// as its own process (the Release program next to this benchmark).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

namespace {

constexpr double c_goalSeconds = 10.0;

void programShutdown(benchmark::State& state)
{
    const auto objects = static_cast<int>(state.range(0));
    double seconds = 0.0;
    int status = 0;
    for (auto _ : state) {
        std::string level = "ObjectTemplate.create SimpleObject t\n";
        for (int i = 0; i < objects; ++i)
            level += "Object.create t\n";
        vhtest::ServerProcess server;
        server.installDefault("", level);
        const std::uint16_t rconPort = server.enableRemoteConsole();
        if (rconPort == 0 || !server.startServing(60.0)) {
            state.SkipWithError("the program did not start serving");
            return;
        }
        {
            // An answer a frame: the first steps have run by the last one.
            vhtest::RconClient admin;
            if (!admin.connectAndLogin(rconPort, "admin", "s3cret")) {
                state.SkipWithError("no remote console");
                return;
            }
            for (int i = 0; i < 4; ++i)
                admin.run("echo frame");
        }
        const auto start = std::chrono::steady_clock::now();
        server.signal(SIGTERM);
        status = server.wait(120.0);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["shutdown_seconds"] = seconds;
    state.counters["goal_seconds"] = c_goalSeconds;
    state.counters["exit_status"] = status;
}

} // namespace

BENCHMARK(programShutdown)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
