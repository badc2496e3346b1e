// Templates and objects that the mod's and the operator's scripts make, seen
// through the real program from its start to its end.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"
#include "support/TextLines.h"

using vhtest::ServerProcess;

namespace {
constexpr double c_limit = 30.0;

// Runs the program with the start script and the autoexec (which ends with
// "quit"); its standard output. The run must end normally with nothing on
// standard error: a crash or a fatal diagnostic fails the test here.
std::string runScripts(const char* initScript, const std::string& autoexec)
{
    ServerProcess server;
    server.installDefault(initScript);
    server.dir().write("mods/vh6620/settings/serverautoexec.con", autoexec + "quit\n");
    if (!server.start({}))
        return "<not started>";
    const int status = server.wait(c_limit);
    EXPECT_EQ(status, 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    return server.standardOutput();
}

void expectNoDiagnostic(const std::string& out)
{
    for (const char* diagnostic : {"Warning", "Error", "mem err", "Unauthorised"})
        EXPECT_EQ(out.find(diagnostic), std::string::npos) << diagnostic << "\n" << out;
}
} // namespace

TEST(WorldScripts, ObjectsOfTheModStartScriptAreMadeWithTheirComponents)
{
    // The start script runs twice: once to start, once as the mods are listed.
    const std::string out = runScripts("ObjectTemplate.create SimpleObject crate\n"
                                       "Object.create crate\n"
                                       "echo made_at_start\n",
                                       "ObjectTemplate.create SimpleObject barrel\n"
                                       "ObjectTemplate.hasArmor 1\n"
                                       "Object.create barrel\n"
                                       "var v_info\nObject.info -> v_info\necho v_info\n");
    EXPECT_NE(out.find("Echo: made_at_start"), std::string::npos) << out;
    EXPECT_NE(out.find("of template \"barrel\""), std::string::npos) << out;
    expectNoDiagnostic(out);
}

TEST(WorldScripts, ObjectsOutliveTheTemplatesTakenAwayFromThem)
{
    struct Case {
        const char* what;
        const char* removal;
    } cases[] = {
        // Only the crate in the grid is destroyed; the one outside it stays.
        {"deleted", "ObjectTemplate.delete crate\n"},
        // The template script is missing: every template is gone and none comes back.
        {"all reloaded", "ObjectTemplate.loadAll\n"},
    };
    for (const Case& c : cases) {
        // The crate made last, outside the grid, stays the active object.
        const std::string out = runScripts("", std::string("ObjectTemplate.create SimpleObject crate\n"
                                                           "Object.create crate\n"
                                                           "ObjectTemplate.createNotInGrid 1\n"
                                                           "Object.create crate\n") +
                                                   c.removal +
                                                   "ObjectTemplate.create SimpleObject other\n"
                                                   "var v_script\nObject.printScript -> v_script\n"
                                                   "echo v_script\n");
        // The orphan still names its own template, not the active one.
        EXPECT_NE(out.find("Echo: Object.create crate"), std::string::npos) << c.what << "\n" << out;
    }
}

TEST(WorldScripts, UpdatingATemplateRemakesItsObjectsFromTheirScripts)
{
    const std::string out = runScripts("", "ObjectTemplate.create SimpleObject crate\n"
                                           "ObjectTemplate.hasCollisionPhysics 1\n"
                                           "Object.create crate\n"
                                           "Object.create crate\n"
                                           "ObjectTemplate.update crate\n"
                                           "var v_list\nObject.listObjectsOfTemplate crate -> v_list\n"
                                           "echo v_list\n");
    // Two objects, then the first one's script and both scripts together.
    std::size_t listed = 0;
    for (std::size_t at = out.find("of template \"crate\""); at != std::string::npos;
         at = out.find("of template \"crate\"", at + 1))
        ++listed;
    EXPECT_EQ(listed, 5u) << out;
    expectNoDiagnostic(out);
}

TEST(WorldScripts, AnObjectWithoutItsGeometryIsNamedInOneWarning)
{
    const std::string out = runScripts("", "ObjectTemplate.create SimpleObject crate\n"
                                           "ObjectTemplate.geometry nothere\n"
                                           "Object.create crate\n"
                                           "Object.create crate\n"
                                           "GeometryTemplate.create SimpleGeom ball\n"
                                           "ObjectTemplate.create SimpleObject barrel\n"
                                           "ObjectTemplate.geometry ball\n"
                                           "Object.create barrel\n"
                                           "GeometryTemplate.deleteAll\n"
                                           "Object.create barrel\n");
    const auto count = [&out](const std::string& part) { return vhtest::countOf(out, part); };
    EXPECT_EQ(count("Warning"), 2u) << out;
    EXPECT_EQ(count("template \"crate\": geometry template \"nothere\" not found"), 1u) << out;
    EXPECT_EQ(count("template \"barrel\": geometry template \"ball\" not found"), 1u) << out;
}
