// The real program's remote console beside loops of wrong logins, each in a
// thread of its own: one from each of eight addresses and four from one more.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "server/Diagnostics.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"
#include "support/WrongLoginLoops.h"

namespace {

using Clock = std::chrono::steady_clock;

// Refused addresses, each refused for the two reasons at the most.
constexpr int c_refusedAddresses = 9;
// A pass every 5 ms of waiting: 30 s, far above the 2 s the benchmark holds
// the login to, so that a loaded machine passes too.
constexpr int c_passes = 6000;

} // namespace

TEST(RemoteConsoleProgram, TheAdministratorLogsInBesideLoopsOfWrongLoginsAndTheRefusalsWriteFewLines)
{
    vhtest::ServerProcess server;
    server.installDefault("");
    const std::uint16_t port = server.enableRemoteConsole();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(server.startServing(30.0)) << server.debugLog();
    {
        vhtest::RconClient first;
        ASSERT_TRUE(first.connectAndLogin(port, "admin", "s3cret"));
    }
    const Clock::time_point start = Clock::now();
    std::vector<std::uint8_t> hosts;
    for (std::uint8_t host = 10; host < 18; ++host)
        hosts.push_back(host);
    hosts.insert(hosts.end(), 4, 20);
    vhtest::WrongLoginLoops loops(port, hosts);
    // Every address past its free failed logins. Each wait here is bounded
    // (30 s) and polls what the loops have done.
    for (int i = 0; i < 600 && loops.refused() < 3 * c_refusedAddresses; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    for (int attempt = 0; attempt < 3; ++attempt) {
        vhtest::RconClient admin;
        ASSERT_TRUE(admin.startConnect(port));
        EXPECT_TRUE(admin.pumpUntil([&] { return admin.connected(); }, c_passes)) << "attempt " << attempt;
        EXPECT_EQ(admin.login("admin", "s3cret", c_passes), 1) << "attempt " << attempt;
        // Every loop tries again before the next attempt.
        const int tries = loops.tries();
        for (int i = 0; i < 600 && loops.tries() < tries + static_cast<int>(hosts.size()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    loops.stop();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_GE(loops.refused(), 3 * c_refusedAddresses);

    EXPECT_EQ(server.stop(30.0), 1);
    // One line for each address and reason at once, then one each 10 s,
    // where the program writes its warnings.
    int refusals = 0;
    const std::vector<std::string> others =
        vhtest::otherDiagnostics(server.standardOutput(), "Remote console connection refused", refusals);
    EXPECT_TRUE(others.empty()) << others.front();
    EXPECT_GT(refusals, 0);
    EXPECT_LE(refusals, c_refusedAddresses * 2 * (static_cast<int>(seconds / 10.0) + 1));
}
