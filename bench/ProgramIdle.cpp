// The CPU share of the whole program (the Release program next to this
// benchmark, in a process of its own) while it hosts the demo level with the
// bots off, beside the least a 60 Hz loop can cost: the sleeper, a process
// of its own too. Both run on one CPU, the sleeper's deadlines half a frame
// from the program's, and are counted over one window, to the nanosecond.
// Arguments: the remote console (0 off, 1 on), and the clients connected
// (greeted) that only keep their connections alive. Goal with nobody on: at
// most 3 x the sleeper.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DemoIdle.h"
#include "ProcessCpu.h"
#include "game/GameVersion.h"
#include "multiplayer/GameEvent.h"
#include "server/ServerProcess.h"
#include "support/SessionClient.h"

namespace {

constexpr auto c_window = std::chrono::seconds(20);
// Before the window, so that the level's first steps are behind.
constexpr auto c_settle = std::chrono::seconds(3);

void programIdleBesideSleeper(benchmark::State& state)
{
    const bool remoteConsole = state.range(0) == 1;
    const auto clients = static_cast<int>(state.range(1));
    kelv::vh::GameEvent::initEvents();
    for (auto _ : state) {
        vhtest::ServerProcess server;
        if (!server.installDemoMod()) {
            state.SkipWithError("the demo mod did not install");
            return;
        }
        // Room for every client.
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        server.dir().write("mods/vh6620/settings/serversettings.con", settings + "game.serverMaxPlayers 64\n");
        server.dir().write("mods/vh6620/settings/serverautoexec.con", vhbench::demoAutoexec(false));
        if ((remoteConsole && server.enableRemoteConsole() == 0) || !server.start({}) ||
            !server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), 30.0)) {
            state.SkipWithError("the program did not start serving");
            return;
        }
        std::vector<std::unique_ptr<vhtest::SessionClient>> joined;
        for (int i = 0; i < clients; ++i) {
            auto client = std::make_unique<vhtest::SessionClient>(static_cast<std::uint8_t>(1 + i % 200));
            client->transport().setServerPort(server.gamePort());
            if (client->greet(kelv::vh::VHGameVersionNumber) == 0) {
                state.SkipWithError(("client " + std::to_string(i) + " could not join").c_str());
                return;
            }
            joined.push_back(std::move(client));
        }
        vhbench::Sleeper sleeper;
        const int cpu = vhbench::pinToOneCpu(server.pid());
        if (cpu < 0 || vhbench::pinToOneCpu(sleeper.pid()) != cpu) {
            state.SkipWithError("the program and the sleeper could not be put on one CPU");
            return;
        }
        const auto pump = [&] {
            // The clients answer pings and acknowledge, as idle players do.
            for (auto& client : joined)
                client->pumpNow();
        };
        const auto until = [&](std::chrono::steady_clock::time_point end) {
            while (std::chrono::steady_clock::now() < end) {
                pump();
                std::this_thread::sleep_until(joined.empty() ? end
                                                             : std::chrono::steady_clock::now() +
                                                                   std::chrono::milliseconds(20));
            }
        };
        bool apart = false;
        std::thread phasing([&] { apart = vhbench::phaseApart(sleeper, server.pid()); });
        until(std::chrono::steady_clock::now() + c_settle);
        phasing.join();
        if (!apart) {
            state.SkipWithError("the program's frames could not be seen");
            return;
        }
        vhbench::BesideSleeper shares(server.pid(), sleeper);
        shares.begin();
        until(std::chrono::steady_clock::now() + c_window);
        shares.end();
        vhbench::reportBesideSleeper(state,
                                     "demo program, bots off, remote console " +
                                         std::string(remoteConsole ? "on, " : "off, ") + std::to_string(clients) +
                                         " clients, on cpu " + std::to_string(cpu),
                                     shares, clients == 0 ? vhbench::c_idleGoal : 0.0);
        server.signal(SIGTERM);
        server.wait(10.0);
    }
}

} // namespace

BENCHMARK(programIdleBesideSleeper)
    ->ArgNames({"remote_console", "clients"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 64})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
