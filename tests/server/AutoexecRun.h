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

// The text an "echo <label>= ..." line printed, up to the next echo; "" for none.
inline std::string echoedText(const std::string& out, const std::string& label)
{
    const std::string head = "Echo: " + label + "=";
    const std::size_t at = out.find(head);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + head.size();
    const std::size_t end = out.find("Echo: ", from);
    return out.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

} // namespace vhtest
