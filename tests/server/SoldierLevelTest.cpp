// The demo soldier in the real program: its template script, skeleton and
// states load with the demo level, which places one soldier, without a
// diagnostic; the soldier commands reach the template and the soldier.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// Run after the level's scripts, on the soldier the level placed.
const char* const c_autoexec = "var v_a\n"
                               "Object.active demo_trooper\n"
                               "Object.template -> v_a\necho template= v_a\n"
                               "Object.absolutePosition -> v_a\necho position= v_a\n"
                               "Object.setAnimationState 1 Ub_Crouch\n"
                               "ObjectTemplate.active demo_soldier\n"
                               "ObjectTemplate.healFactor -> v_a\necho heal= v_a\n"
                               "Soldier.cameraShakeFactor 4\n"
                               "Soldier.cameraShakeFactor -> v_a\necho shake= v_a\n";

} // namespace

TEST(SoldierLevel, TheDemoSoldierLoadsWithTheLevelAndAnswersItsCommands)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    {
        // Typed lines have end-user access: the template rows are not theirs.
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        EXPECT_EQ(admin.run("ObjectTemplate.createSkeleton x.ske"), "Unauthorised method!");
        EXPECT_EQ(admin.run("Soldier.cameraShakeFactor 0.5"), "");
        EXPECT_EQ(admin.run("Soldier.cameraShakeFactor"), "0.5");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* line :
         {"Echo: template=demo_soldier\n", "Echo: position=112/12/104\n", "Echo: heal=0.1\n", "Echo: shake=1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    const std::string all = out + server.debugLog();
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(all.find(diagnostic), std::string::npos) << all;
    EXPECT_EQ(server.standardError(), "");
}
