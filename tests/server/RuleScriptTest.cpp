// The score and material managers through the real program: the start-up
// installs both before the operator's script sets points and fills the
// material table, which the program then writes back below the mod's folder.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;
} // namespace

TEST(RuleScripts, ScorePointsAndTheMaterialTableAreSetAndDumpedByScript)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "ScoreManager.kill 7\n"
                       "var v_k\nScoreManager.kill -> v_k\necho kill v_k\n"
                       "ObjectTemplate.create SimpleObject spark\n"
                       "MaterialManager.material 2\n"
                       "MaterialManager.materialAttGroup 1\n"
                       "MaterialManager.materialDefGroup 1\n"
                       "MaterialManager.attGroup 1\n"
                       "MaterialManager.setCell 1 0.5 spark\n"
                       "var v_m\nMaterialManager.getDamageMod 2 2 -> v_m\necho mod v_m\n"
                       "MaterialManager.dumpMaterialList\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: kill7"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: mod0.5"), std::string::npos) << out;
    EXPECT_EQ(server.dir().read("mods/vh6620/logs/materiallist.con"),
              "MaterialManager.material 2\n"
              "MaterialManager.materialDefGroup 1\n"
              "MaterialManager.materialAttGroup 1\n"
              "MaterialManager.materialDamage 0.000000\n"
              "MaterialManager.materialFriction 1.000000\n"
              "MaterialManager.materialElasticity 0.000000\n"
              "MaterialManager.materialResistance 0.010000\n"
              "MaterialManager.attGroup 1\n"
              "MaterialManager.defGroup 1\n"
              "MaterialManager.setCell 1 0.500000\n"
              "MaterialManager.setEffectTemplate spark 1.000000\n")
        << out;
}
