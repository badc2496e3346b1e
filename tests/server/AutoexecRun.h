#pragma once
// Runs autoexec lines in the real program on the demo mod until it serves,
// then stops it; the standard output followed by the debug log, or "" when
// it did not start.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "server/ServerProcess.h"

namespace vhtest {

inline std::string runAutoexec(const std::string& autoexec, double limit = 30.0)
{
    ServerProcess server;
    EXPECT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con", autoexec);
    if (!server.start({}))
        return "";
    EXPECT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), limit))
        << server.debugLog();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(limit), 1);
    EXPECT_EQ(server.standardError(), "");
    return server.standardOutput() + server.debugLog();
}

} // namespace vhtest
