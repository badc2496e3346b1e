// A signal while the start script runs endless work ends the program as
// "quit" would, at the script's next line.
#include <gtest/gtest.h>

#include <csignal>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0; // generous for sanitizer builds; the nested loops alone would run for hours
} // namespace

TEST(ScriptStop, SignalDuringAnEndlessStartScriptShutsDown)
{
    const char* scripts[] = {
        "echo \"started\"\nwhile 1\nwhile 1\nwhile 1\nrem spin\nendWhile\nendWhile\nendWhile\n",
        // Every run starts two more: 2^32 scripts.
        "echo \"started\"\nrun init\nrun init\n",
    };
    for (const char* script : scripts) {
        ServerProcess server;
        server.installDefault(script);
        ASSERT_TRUE(server.start({}));
        ASSERT_TRUE(server.waitForFile("stdout.txt", "started", c_limit)) << server.standardOutput();
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait(c_limit), 1) << script;
        EXPECT_NE(server.debugLog().find("shutting down"), std::string::npos) << server.debugLog();
    }
}
