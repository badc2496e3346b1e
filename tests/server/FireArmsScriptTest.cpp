// Firearm templates in the real program: a script creates one, prints its
// script lines, sets an input by its constant, and has an oversized
// magazine refused with a warning while the server goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "server/Diagnostics.h"
#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create FireArms test_rifle\n"
                               "ObjectTemplate.printScript test_rifle -> v_a\necho rifle= v_a\n"
                               "ObjectTemplate.setInputFire c_PIAltFire\n"
                               "ObjectTemplate.inputFire -> v_a\necho input= v_a\n"
                               "ObjectTemplate.magSize 5000\n"
                               "ObjectTemplate.magSize -> v_a\necho magSize= v_a\n";

} // namespace

TEST(FireArmsScript, AFreshFirearmTemplatePrintsItsFourLinesAndRefusesAnOversizedMagazine)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    const std::string script = "ObjectTemplate.create FireArms test_rifle\n"
                               "ObjectTemplate.magSize 30\n"
                               "ObjectTemplate.numOfMag 3\n"
                               "ObjectTemplate.velocity 200\n"
                               "ObjectTemplate.timeToNotAllowChange -1\n";
    const std::size_t at = out.find("Echo: rifle=");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.substr(at + 12, script.size()), script) << out;
    for (const char* line : {"Echo: input=23\n", "Echo: magSize=30\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    // The refused size is the one diagnostic.
    int refused = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(out + server.debugLog(), "ObjectTemplate.magSize 5000 refused", refused),
              std::vector<std::string>{});
    EXPECT_GE(refused, 1);
    EXPECT_EQ(server.standardError(), "");
}
