// Trees through the real program: the demo level places an oak from the
// mod's tree file without a diagnostic, the start script configures and
// reads geometry templates of each kind through their commands, and the
// remote console reaches the commands its access allows.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

} // namespace

TEST(TreeMeshScript, TheDemoOakLoadsQuietlyAndTemplatesAnswerTheirCommands)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.active demo_oak\n"
                       "var v_f\nGeometryTemplate.file -> v_f\necho file v_f\n"
                       "var v_d\nGeometryTemplate.swayDirection -> v_d\necho direction v_d\n"
                       "var v_c\nGeometryTemplate.color -> v_c\necho color v_c\n"
                       "var v_p\nGeometryTemplate.swayPeriodSeconds -> v_p\necho period v_p\n"
                       "GeometryTemplate.create StandardMesh rock\n"
                       "var v_l\nGeometryTemplate.lods -> v_l\necho lods v_l\n"
                       "var v_u\nGeometryTemplate.cullFactor -> v_u\necho cull v_u\n"
                       "var v_t\nGeometryTemplate.textureFadeMaxDist -> v_t\necho fade v_t\n"
                       "GeometryTemplate.file rock_a\n"
                       "var v_r\nGeometryTemplate.file -> v_r\necho rockfile v_r\n"
                       "GeometryTemplate.create SkeletonCollisionMesh body\n"
                       "var v_s\nGeometryTemplate.file -> v_s\necho skeleton v_s\n"
                       "var v_e\ntreeRenderer.enable -> v_e\necho renderer v_e\n"
                       "var v_m\nStandardMesh.enable -> v_m\necho renderer_on v_m\n"
                       "Object.create oak\n"
                       "var v_g\nObject.geometry.template -> v_g\necho tree v_g\n"
                       "var v_o\nObject.geometry.color -> v_o\necho treecolor v_o\n"
                       "Object.geometry.color 0.5/1/1\n"
                       "Object.geometry.color -> v_o\necho recolored v_o\n");
    ASSERT_TRUE(server.start({}));
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
        // Typed lines have end-user access: the renderer setting is theirs,
        // the mesh settings are for scripts only.
        EXPECT_EQ(admin.run("Renderer.simplifyMeshes"), "0");
        EXPECT_EQ(admin.run("StandardMesh.drawCollisionLods"), "Unauthorised method!");
        EXPECT_EQ(admin.run("GeometryTemplate.active demo_oak"), "Unauthorised method!");
        EXPECT_EQ(admin.run("treeRenderer.swayEnable"), "Unknown object or method!");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* line : {"Echo: filedemo_oak\n", "Echo: direction1/0\n", "Echo: color1/1/1\n",
                             "Echo: period0.2\n", "Echo: lods0\n", "Echo: cull0.03\n", "Echo: fade200\n",
                             "Echo: rockfilerock_a\n", "Echo: skeleton\n", "Echo: renderer\n", "Echo: renderer_on1\n",
                             "Echo: treedemo_oak\n", "Echo: treecolor1/1/1\n", "Echo: recolored0.498039/1/1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    // The two lines meant for no active kind are reported, and nothing else.
    std::string rest = out;
    for (const std::string line : {"GeometryTemplate.file -> v_s", "treeRenderer.enable -> v_e"}) {
        const std::size_t at =
            rest.find(line + "\nError mods/vh6620/Settings/ServerAutoexec.con: Unknown object or method!\n");
        ASSERT_NE(at, std::string::npos) << line << out;
        const std::size_t start = rest.rfind("Error ", at);
        rest.erase(start, rest.find('\n', rest.find('\n', at) + 1) + 1 - start);
    }
    for (const char* diagnostic : {"Warning", "Error"})
        EXPECT_EQ(rest.find(diagnostic), std::string::npos) << rest;
    EXPECT_EQ(server.standardError(), "");
}
