// Spawner, depot, obstacle and sonar templates through the real program: the
// module offers their type words while the mod's scripts run, their settings
// take script lines, and values that would size or divide badly are refused
// with a warning while the server keeps serving.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

namespace {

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
    const std::string out = vhtest::runAutoexec(c_autoexec);
    for (const char* line : {"Echo: delay=45\n", "Echo: slots=64\n", "Echo: depot=3\n", "Echo: wire=12\n",
                             "Echo: ears=80\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    for (const char* warning : {"Warning: gameobjects: ObjectTemplate.maxNrOfObjectSpawned 100 is more than 64",
                                "Warning: gameobjects: ObjectTemplate.addAmmoType 1 20 0 1 refused"})
        EXPECT_NE(out.find(warning), std::string::npos) << warning << out;
}
