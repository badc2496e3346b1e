// The plan interpreter's commands in the real program: a mistyped entry
// name or statement type is one warning each and the server goes on.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

std::size_t count(const std::string& text, const std::string& word)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(InterpreterProgram, AMistypedEntryOrStatementWordIsOneWarningAndTheServerGoesOn)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "aiSettings.setMaxNBots 2\naiSettings.setNVehiclesTypes 1\naiSettings.setNBehaviours 1\n"
                       "aiSettings.setVehicle 0 Soldier\n"
                       "aiSettings.addInterpreterEntry Soldier Trigger\n"
                       "aiSettings.activateDefaultInterpreter Soldier AImAt Full\n"
                       "aiSettings.activateDefaultInterpreter Soldier aimat Full\n"
                       "aiSettings.addInterpreterEntry Soldier trigger Medium\n"
                       "echo still\nquit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: still"), std::string::npos) << out;
    EXPECT_EQ(count(out, "Warning"), 2u) << out;
    EXPECT_NE(out.find("aiSettings.activateDefaultInterpreter: no statement type is given for Soldier"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("aiSettings.addInterpreterEntry: no entry is named trigger"), std::string::npos) << out;
}
