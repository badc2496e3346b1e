// Geometry templates through the real program: an object whose template
// names a mesh file gets its geometry, a corrupt file is reported once and
// the script goes on, the templates are saved in name order, and the active
// template follows the commands.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"
#include "support/BoxMesh.h"
#include "support/RconClient.h"

using vhtest::ServerProcess;

namespace {

// Each test installs a server of its own, writes scripts or mesh files into its directory before
// the start, and then compares the output, the log and the files left behind. Most scripts end
// with quit, so the test waits for the process to finish before it reads anything; the remote
// console test keeps the server running and stops it itself. Exit status 1 is expected of a normal
// quit as well as of a fatal error, so standard error is what tells the two apart. This limit is
// passed to every wait, start of serving and stop.
constexpr double c_limit = 30.0;

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Builds the bytes of a small mesh file in memory: one collision entry with a box of 4 by 4 by 6
// around the origin.
std::string boxFile()
{
    const float lo[3] = {-2, -2, -3}, hi[3] = {2, 2, 3};
    vhtest::MeshFileContent content;
    content.collision = {
        vhtest::CollisionEntry{0xeb97c2fau, vhtest::writeSimpleMeshBlock(vhtest::boxMeshBlock(lo, hi))}};
    return vhtest::writeMeshFile(content);
}

} // namespace

// One script walks through creating, reading, saving, activating and deleting. Its order counts:
// saveAll must run before deleteAll, or there would be no templates left to write.
TEST(GeometryTemplates, ObjectsGetTheirMeshAndACorruptFileIsReportedOnce)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("standardmesh/fixture/box.sm", boxFile());
    std::string broken = boxFile();
    // With the last three bytes cut off, the file ends before its content does, while everything
    // ahead of the cut stays valid.
    broken.resize(broken.size() - 3);
    server.dir().write("standardmesh/fixture/broken.sm", broken);
    // The part after "StandardMesh:" is the path below standardmesh without its .sm ending. Naming
    // it is enough to make a template, without a create command. The wreck is created twice so
    // that a repeated report would show up.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.create StandardMesh zeta\n"
                       "GeometryTemplate.create StandardMesh Alpha\n"
                       "ObjectTemplate.create SimpleObject crate\n"
                       "ObjectTemplate.geometry StandardMesh:fixture/box\n"
                       "Object.create crate\n"
                       "var v_t\nObject.geometry.template -> v_t\necho has v_t\n"
                       "ObjectTemplate.create SimpleObject wreck\n"
                       "ObjectTemplate.geometry StandardMesh:fixture/broken\n"
                       "Object.create wreck\nObject.create wreck\n"
                       "var v_n\nObject.geometry.template -> v_n\necho none v_n\n"
                       "var v_s\nGeometryTemplate.saveAll -> v_s\necho saved v_s\n"
                       "GeometryTemplate.active ZETA\n"
                       "var v_a\nGeometryTemplate.name -> v_a\necho active v_a\n"
                       "GeometryTemplate.deleteAll\n"
                       "var v_g\nGeometryTemplate.active -> v_g\necho after v_g\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    // The script's quit ends the process, and its output and log are read after that.
    const int status = server.wait(c_limit);
    EXPECT_EQ(status, 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    // The label and the value are joined without a blank, so "echo has v_t" prints "has" directly
    // followed by the template's name.
    EXPECT_NE(out.find("Echo: hasStandardMesh:fixture/box"), std::string::npos) << out;
    // The wreck has no geometry, so the command is not there for it.
    EXPECT_NE(out.find("Echo: none\n"), std::string::npos) << out;
    // The 1 is the answer of saveAll, stored in v_s.
    EXPECT_NE(out.find("Echo: saved1"), std::string::npos) << out;
    // Activated as ZETA and answered as zeta: the lookup ignores case, and the name stays as it
    // was created.
    EXPECT_NE(out.find("Echo: activezeta"), std::string::npos) << out;
    // After deleteAll no template is active, and the command answers with this text instead of a
    // name.
    EXPECT_NE(out.find("Echo: afterNo geometry template"), std::string::npos) << out;
    // Output and log are counted together, so the single report may stand in either, but not in
    // both.
    EXPECT_EQ(count(out + server.debugLog(), "fixture/broken.sm cannot be read"), 1u) << out << server.debugLog();
    // The file layer keeps its names in lower case.
    EXPECT_EQ(server.dir().read("mods/vh6620/geometrytemplates.con"),
              "rem\nrem *** Alpha ***\nrem\n"
              "rem\nrem *** StandardMesh:fixture/box ***\nrem\n"
              "rem\nrem *** StandardMesh:fixture/broken ***\nrem\n"
              "rem\nrem *** zeta ***\nrem\n");
}

// An unknown type in the level's scripts stops the program there.
TEST(GeometryTemplates, AnUnknownTypeIsFatalWhileTheLevelLoads)
{
    ServerProcess server;
    server.installDefault("");
    // The echo behind the bad command is the probe: it must not be reached.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.create Nonsense other\necho went_on\nquit\n");
    ASSERT_TRUE(server.start({}));
    // A normal quit gives the same status, so the message on standard error and the absent echo
    // carry the proof.
    EXPECT_EQ(server.wait(c_limit), 1);
    EXPECT_NE(server.standardError().find("GeometryTemplate type:Nonsense not found. File that fails:"),
              std::string::npos)
        << server.standardError();
    EXPECT_EQ(server.standardOutput().find("went_on"), std::string::npos) << server.standardOutput();
}

// The hit geometry of soldiers: its template type is registered and an
// object gets a mesh from the instances' pool.
TEST(GeometryTemplates, SkeletonCollisionMeshTemplatesMakeObjectGeometry)
{
    ServerProcess server;
    server.installDefault("");
    // Here the geometry is named without a type and colon, and refers to the template created
    // under that name at the top of the script.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.create SkeletonCollisionMesh soldier_hit\n"
                       "var v_a\nGeometryTemplate.name -> v_a\necho active v_a\n"
                       "ObjectTemplate.create SimpleObject hitbox\n"
                       "ObjectTemplate.geometry soldier_hit\n"
                       "Object.create hitbox\n"
                       "var v_t\nObject.geometry.template -> v_t\necho has v_t\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: activesoldier_hit"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: hassoldier_hit"), std::string::npos) << out;
}

// The shapes and the drawing-side types are there to create: a simple shape
// gives an object its geometry and is saved back, an animated mesh gives none.
TEST(GeometryTemplates, SimpleShapesAndAnimatedMeshesThroughTheProgram)
{
    ServerProcess server;
    server.installDefault("");
    // The marker and the puppet are set up the same way and differ only in the type of their
    // geometry. The particle template is created last and is therefore the active one when the
    // name is asked for.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.create SimpleGeom ball\n"
                       "ObjectTemplate.create SimpleObject marker\n"
                       "ObjectTemplate.geometry ball\n"
                       "Object.create marker\n"
                       "var v_t\nObject.geometry.template -> v_t\necho has v_t\n"
                       "GeometryTemplate.create AnimatedMesh rig\n"
                       "ObjectTemplate.create SimpleObject puppet\n"
                       "ObjectTemplate.geometry rig\n"
                       "Object.create puppet\n"
                       "var v_n\nObject.geometry.template -> v_n\necho none v_n\n"
                       "GeometryTemplate.create ParticleSystemTemplate sparks\n"
                       "var v_a\nGeometryTemplate.name -> v_a\necho active v_a\n"
                       "GeometryTemplate.saveAll\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    EXPECT_NE(out.find("Echo: hasball"), std::string::npos) << out;
    // The line end right after "none" shows that nothing was stored in v_n.
    EXPECT_NE(out.find("Echo: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Echo: activesparks"), std::string::npos) << out;
    const std::string saved = server.dir().read("mods/vh6620/geometrytemplates.con");
    // The script sets none of these properties, so they are the shape's starting values. The
    // shader has no name, and its line keeps the blank before the line end.
    EXPECT_NE(saved.find("rem *** ball ***\nrem\nGeometryTemplate.create SimpleGeom ball\n"
                         "GeometryTemplate.type Sphere\nGeometryTemplate.shader \n"
                         "GeometryTemplate.color 1/1/1\nGeometryTemplate.scale 1/1/1\n"),
              std::string::npos)
        << saved;
}

// The remote console is an end user's: a script it names is not run and a
// template command is refused, before any geometry is looked at; serving goes on.
TEST(GeometryTemplates, TheRemoteConsoleReachesNoTemplateCommand)
{
    ServerProcess server;
    server.installDefault("");
    // The console has to be enabled before the server starts. A port of 0 means that none could be
    // set up.
    const std::uint16_t rconPort = server.enableRemoteConsole();
    ASSERT_NE(rconPort, 0);
    // Were it run, the script would leave its ban behind.
    server.dir().write("mods/vh6620/late.con",
                       "GeometryTemplate.create Nonsense other\nadmin.addAddressToBanList 10.1.2.3\n");
    ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    vhtest::RconClient admin;
    ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret")) << server.debugLog();
    // The run command gives an empty answer, which alone does not show whether the script ran; the
    // ban list is checked for that below.
    EXPECT_EQ(admin.run("run mods/vh6620/late.con"), "");
    EXPECT_EQ(admin.run("GeometryTemplate.create Bogus x"), "Unauthorised method!");
    // An answer here shows that the session and the server outlived both attempts.
    EXPECT_EQ(admin.run("echo still"), "still");
    EXPECT_EQ(server.dir().read("mods/vh6620/settings/banlist.con").find("10.1.2.3"), std::string::npos);
    // The server must be ended from here, since no script in this test contains quit.
    EXPECT_EQ(server.stop(c_limit), 1);
    EXPECT_EQ(server.standardError(), "");
    // The type error would stand in the output or the log had the create command got as far as
    // looking up Bogus or Nonsense.
    EXPECT_EQ((server.standardOutput() + server.debugLog()).find("GeometryTemplate type:"), std::string::npos)
        << server.standardOutput();
}

// A terrain template answers its settings by command; the terrain commands
// act on the null terrain while no level terrain exists.
TEST(GeometryTemplates, ATerrainTemplateAnswersItsSettingsAndWritesThemBack)
{
    ServerProcess server;
    server.installDefault("");
    // World size is read without being set, to show the starting value. The Terrain commands at
    // the end go to the terrain itself and not to the template t.
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "GeometryTemplate.create PatchTerrain t\n"
                       "var v_w\nGeometryTemplate.worldSize -> v_w\necho world v_w\n"
                       "GeometryTemplate.lodDistance 100\n"
                       "var v_l\nGeometryTemplate.lodDistance -> v_l\necho lod v_l\n"
                       "GeometryTemplate.waterTexScale 1/2/3\n"
                       "var v_p\nGeometryTemplate.printScript -> v_p\necho v_p\n"
                       "Terrain.textureLodFactor 5\n"
                       "var v_f\nTerrain.textureLodFactor -> v_f\necho null v_f\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(c_limit), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    // The lod distance does not come back as given: 100 is answered with 335. The factor 5 sent to
    // the null terrain is dropped and reads 0. The sea floor level was never set but is written
    // all the same. Each line is searched for on its own, so their order is not checked.
    for (const char* line : {"Echo: world4096\n", "Echo: lod335\n", "GeometryTemplate.create PatchTerrain t\n",
                             "GeometryTemplate.waterTexScale 1/2/3\n", "GeometryTemplate.seaFloorLevel 5\n",
                             "Echo: null0\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}
