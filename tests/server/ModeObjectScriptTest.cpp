// Spawner, depot, obstacle and sonar templates through the real program: the
// module offers their type words while the mod's scripts run, their settings
// take script lines, and values that would size or divide badly are refused
// with a warning while the server keeps serving.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create ObjectSpawner test_jeeps\n"
                               "ObjectTemplate.setObjectTemplate 2 test_jeep\n"
                               "ObjectTemplate.spawnDelay 45\n"
                               "ObjectTemplate.maxNrOfObjectSpawned 100\n"
                               "ObjectTemplate.maxSpawnDelay -> v_a\necho delay= v_a\n"
                               "ObjectTemplate.maxNrOfObjectSpawned -> v_a\necho slots= v_a\n"
                               "ObjectTemplate.create SupplyDepot test_depot\n"
                               "ObjectTemplate.radius 3\n"
                               "ObjectTemplate.addAmmoType 1 20 0 1\n"
                               "ObjectTemplate.radius -> v_a\necho depot= v_a\n"
                               "ObjectTemplate.create Obstacle test_wire\n"
                               "ObjectTemplate.damage 12\n"
                               "ObjectTemplate.damage -> v_a\necho wire= v_a\n"
                               "ObjectTemplate.create SonarObject test_ears\n"
                               "ObjectTemplate.detectionRadius 80\n"
                               "ObjectTemplate.detectionRadius -> v_a\necho ears= v_a\n";

} // namespace

TEST(ModeObjectScript, TemplatesTakeTheirLinesAndRefuseWhatWouldDivideOrSizeBadly)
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
    for (const char* line : {"Echo: delay=45\n", "Echo: slots=64\n", "Echo: depot=3\n", "Echo: wire=12\n",
                             "Echo: ears=80\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    const std::string all = out + server.debugLog();
    for (const char* warning : {"Warning: gameobjects: ObjectTemplate.maxNrOfObjectSpawned 100 is more than 64",
                                "Warning: gameobjects: ObjectTemplate.addAmmoType 1 20 0 1 refused"})
        EXPECT_NE(all.find(warning), std::string::npos) << warning << all;
    EXPECT_EQ(server.standardError(), "");
}
