// A level of 100,000 objects at one point, filed in the grid by the first
// simulation step: a terminate signal still ends the program normally (the
// time it takes is the shutdown benchmark's).
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 60.0;
} // namespace

TEST(ManyObjectsShutdown, ATerminateSignalEndsALevelOfAHundredThousandObjects)
{
    std::string level = "ObjectTemplate.create SimpleObject t\n";
    for (int i = 0; i < 100000; ++i)
        level += "Object.create t\n";
    ServerProcess server;
    server.installDefault("", level);
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    {
        // Each answer comes in a frame of its own: the first steps have run
        // by the last one, grid refresh and all.
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        for (int i = 0; i < 4; ++i)
            admin.run("echo frame");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
}
