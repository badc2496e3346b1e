// The CPU share of the whole program while it hosts the level: idle with no
// client, and with 64 clients connected (greeted) that only keep their
// connections alive. The server runs as its own process (the Release program
// next to this benchmark), so the share is what that process used of one
// core over a fixed wall-clock window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ProcessCpu.h"
#include "game/GameVersion.h"
#include "multiplayer/GameEvent.h"
#include "server/ServerProcess.h"
#include "support/SessionClient.h"

namespace {

void programCpuShare(benchmark::State& state)
{
    const auto clients = static_cast<int>(state.range(0));
    kelv::vh::GameEvent::initEvents();
    vhtest::ServerProcess server;
    server.installDefault("");
    // Room for every client; the settings file keeps the port chosen above.
    const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
    server.dir().write("mods/vh6620/settings/serversettings.con", settings + "game.serverMaxPlayers 64\n");
    if (!server.start({}) ||
        !server.waitForLog("serving testlevel on port " + std::to_string(server.gamePort()), 20.0)) {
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
    constexpr auto c_window = std::chrono::seconds(2);
    double share = 0.0;
    for (auto _ : state) {
        const double before = vhbench::cpuSeconds(server.pid());
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < c_window) {
            // The clients answer pings and acknowledge, as idle players do.
            for (auto& client : joined)
                client->pumpNow();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        share = (vhbench::cpuSeconds(server.pid()) - before) / wall;
    }
    state.counters["cpu_share_of_one_core"] = share;
    server.signal(SIGTERM);
    server.wait(10.0);
}

} // namespace

BENCHMARK(programCpuShare)->Arg(0)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
