// Projectile templates through the real program: the module's constants are
// there while the mod's first script runs, a projectile template takes its
// settings from script lines, and a value that is no size is refused with a
// warning while the server keeps serving.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create Projectile test_shell\n"
                               "ObjectTemplate.radius 5\n"
                               "ObjectTemplate.timeToLive CRD_NONE/2/0/0\n"
                               "ObjectTemplate.radius -> v_a\necho radius= v_a\n"
                               "ObjectTemplate.timeToLive -> v_a\necho life= v_a\n"
                               "ObjectTemplate.distToMinDamage -5\n"
                               "ObjectTemplate.distToMinDamage -> v_a\necho fall= v_a\n";

} // namespace

TEST(ProjectileScript, TemplatesTakeTheirLinesAndRefuseWhatIsNoSize)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/init.con",
                       server.dir().read("mods/vh6620/init.con") + "echo ladders c_CGLadders\n");
    server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        EXPECT_EQ(admin.run("echo c_CGProjectiles"), "8");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* line : {"Echo: ladders4\n", "Echo: radius=5\n", "Echo: life=CRD_NONE/2/0/0\n", "Echo: fall=0\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    const std::string all = out + server.debugLog();
    EXPECT_NE(all.find("Warning: gameobjects: ObjectTemplate.distToMinDamage -5 refused"), std::string::npos) << all;
    EXPECT_EQ(server.standardError(), "");
}
