// The geometry base module's commands as script lines reach them: which
// answer for which kind of active template, the values they start from and
// what they change.
#include "geometry/GeometryBaseCommands.h"

#include <string>

#include <gtest/gtest.h>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/GeometryCommands.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/StandardMeshTemplate.h"
#include "geometry/TreeMeshTemplate.h"
#include "support/CollisionClasses.h"
#include "support/CommandListing.h"
#include "support/DebugRecorder.h"
#include "support/MeshFileWriter.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;

// A line to run and the whole text it must answer. A line that sets a value answers with the empty
// string, even when the value is refused.
struct LineAnswer {
    const char* line;
    const char* answer;
};

// Each test gets its own class registry, template manager and console. Lines run through the
// console reach whichever template the manager holds as active, by way of the global manager
// pointer that the constructor sets.
class GeometryCommandsTest : public ::testing::Test {
protected:
    GeometryCommandsTest()
    {
        auto module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
        registry.classes().registerModule(module.get());
        m_commands.registerConsoleObjects(geom::geometryModuleCommands());
        m_commands.registerConsoleObjects(geom::geometryBaseModuleCommands());
        geom::geometryTemplateManager = &manager;
    }
    // The templates go first, while the global still points at this manager; the global is then
    // cleared because the manager dies with the fixture.
    ~GeometryCommandsTest() override
    {
        manager.deleteAll();
        geom::geometryTemplateManager = nullptr;
    }

    // Runs one line with end-user and full rights combined. An empty result is handed in for every
    // line, so no answer carries over from the one before.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    template <std::size_t N>
    void expectAnswers(const LineAnswer (&rows)[N])
    {
        for (const LineAnswer& row : rows)
            EXPECT_EQ(run(row.line), row.answer) << row.line;
    }

    // The new template also becomes the active one, so the lines that follow address it. The
    // ASSERT returns from make alone; the test itself goes on after a failure.
    void make(u32 classId, const std::string& name) { ASSERT_NE(manager.createTemplate(classId, name), nullptr); }

    DebugRecorder debug;
    TempFileManager files;
    CollisionClasses registry;
    // Declaration order matters: the manager is built from the registry above it and the console
    // from the commands above it, and destruction runs the other way.
    geom::GeometryTemplateManager manager{registry.classes()};
    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

TEST_F(GeometryCommandsTest, RowsMatchTheTable)
{
    EXPECT_EQ(describeCommands(geom::geometryBaseModuleCommands()),
              goldenRows("geometry/geometry_base_commands.golden"));
}

TEST_F(GeometryCommandsTest, EachKindOfTemplateAnswersItsOwnRowsFromTheirStartingValues)
{
    const char* unknown = "Unknown object or method!";
    make(geom::CID_TreeMeshTemplate, "oak");
    // The rows run in order on one template, so a query can depend on an earlier row: the refused
    // 0 and -2 leave 1 and 2.5 in place, and the direction 0/-3 is stored at unit length, as 0/-1.
    const LineAnswer tree[] = {
        {"GeometryTemplate.color", "1/1/1"},
        {"GeometryTemplate.billboard", "0"},
        {"GeometryTemplate.alphaTestDistance", "10000"},
        {"GeometryTemplate.billboardResolution", "128/128/8"},
        {"GeometryTemplate.shadowColor", "0.3/0.3/0.3"},
        {"GeometryTemplate.specularColor", "0.2/0.2/0"},
        {"GeometryTemplate.swayPeriodSeconds", "0.2"},
        {"GeometryTemplate.swayForceLengthSeconds", "2.5"},
        {"GeometryTemplate.swayForceRangeDegrees", "10"},
        {"GeometryTemplate.swayEnable", "0"},
        // Times that divide or scale the sway are refused unless positive.
        {"GeometryTemplate.swayForcePeriodSeconds 0", ""},
        {"GeometryTemplate.swayForcePeriodSeconds", "1"},
        {"GeometryTemplate.swayForceLengthSeconds -2", ""},
        {"GeometryTemplate.swayForceLengthSeconds", "2.5"},
        {"GeometryTemplate.scale", "1/1/1"},
        {"GeometryTemplate.file oak_a", ""},
        {"GeometryTemplate.file", "oak_a"},
        {"GeometryTemplate.swayDirection 0/-3", ""},
        {"GeometryTemplate.swayDirection", "0/-1"},
        {"GeometryTemplate.setLodRange 0 1 1 2 2 3", ""},
        {"GeometryTemplate.lods", unknown},
        {"GeometryTemplate.cullFactor", unknown},
        {"treeRenderer.enable", unknown},
        {"treeRenderer.billboardPath", unknown},
        {"Renderer.simplifyMeshes", "0"},
        {"StandardMesh.drawCollisionLods", "-1"},
        {"StandardMesh.drawCollisionLods 2", ""},
        {"StandardMesh.drawCollisionLods", "2"},
        {"ParticleSystem.cullFactorScale", "1"},
        {"Renderer.forceSwSkinning", "0"},
        {"StandardMesh.enable", unknown},
        {"GeometryTemplate.setSkin arm_skin", unknown},
        {"GeometryTemplate.type", unknown},
    };
    expectAnswers(tree);
    // The level is static and would outlast this test, so the 2 set by the rows is put back to -1.
    geom::StandardMeshTemplate::m_drawCollisionLod = -1;
    auto* oak = static_cast<geom::TreeMeshTemplate*>(manager.getTemplate("oak"));
    // The period is the same 0.2 before and after the command, yet the secondary frequency must
    // differ: setting a period picks that frequency anew instead of deriving it from the period
    // alone.
    oak->sway().setSwayPeriodSeconds(0.2f);
    const float secondary = oak->sway().getSecondaryFrequency();
    run("GeometryTemplate.swayPeriodSeconds 0.2");
    EXPECT_NE(oak->sway().getSecondaryFrequency(), secondary);

    make(geom::CID_StandardMeshTemplate, "rock");
    // Nothing is built yet, so there are 0 levels and the distance of level 2 reads 0. One zero in
    // a scale refuses all three parts, leaving 2/3/4.
    const LineAnswer standard[] = {
        {"GeometryTemplate.lods", "0"},
        {"GeometryTemplate.cullFactor", "0.03"},
        {"GeometryTemplate.textureFadeMaxDist", "200"},
        {"GeometryTemplate.textureFadeMaxDist 0", ""},
        {"GeometryTemplate.textureFadeMaxDist", "200"},
        {"GeometryTemplate.getLodDistance 2", "0"},
        {"GeometryTemplate.file rock_a", ""},
        {"GeometryTemplate.file", "rock_a"},
        {"GeometryTemplate.swayEnable", unknown},
        {"GeometryTemplate.scale 2/3/4", ""},
        {"GeometryTemplate.scale", "2/3/4"},
        {"GeometryTemplate.scale 0/1/1", ""},
        {"GeometryTemplate.scale", "2/3/4"},
    };
    expectAnswers(standard);
    EXPECT_TRUE(debug.contains(c_DTWarning, "GeometryTemplate.scale 0/1/1 refused for rock"));
    EXPECT_TRUE(debug.contains(c_DTWarning, "GeometryTemplate.swayForcePeriodSeconds 0 refused"));
    EXPECT_TRUE(debug.contains(c_DTWarning, "GeometryTemplate.textureFadeMaxDist 0 refused for rock"));
    auto* rock = static_cast<geom::StandardMeshTemplate*>(manager.getTemplate("rock"));
    EXPECT_EQ(oak->getFile(), "oak_a");
    MeshFileContent fourLevels;
    fourLevels.lods.resize(4);
    // The path follows from the file name rock_a that a row above set; build finds the mesh there
    // and gains four levels with their starting distances.
    ASSERT_TRUE(files.folder().write("standardmesh/rock_a.sm", writeMeshFile(fourLevels)));
    ASSERT_TRUE(rock->build());
    EXPECT_EQ(run("GeometryTemplate.lods"), "4");
    EXPECT_EQ(run("GeometryTemplate.getLodDistance 2"), "300");
    // The arguments are pairs of level and distance. Levels 12 and -1 do not exist among the four
    // and are skipped without losing the other pairs; level 3 is given twice and keeps the later
    // 45.
    run("GeometryTemplate.setLodRange 1 10 2 20 12 30");
    run("GeometryTemplate.setLodRange -1 5 3 40 3 45");
    const float expected[] = {0, 10, 20, 45};
    for (unsigned level = 0; level < 4; ++level)
        EXPECT_EQ(rock->getLodDistance(level), expected[level]) << level;

    make(geom::CID_SimpleGeomTemplate, "ball");
    const LineAnswer simple[] = {
        {"GeometryTemplate.type", "Sphere"},   {"GeometryTemplate.type Box", ""},
        {"GeometryTemplate.type", "Box"},      {"GeometryTemplate.tesselation", "40/40"},
        {"GeometryTemplate.color", "1/1/1"},   {"GeometryTemplate.scale", "1/1/1"},
        {"GeometryTemplate.file", unknown},    {"GeometryTemplate.swayEnable", unknown},
    };
    expectAnswers(simple);

    make(geom::CID_AnimatedMeshTemplate, "arm");
    const LineAnswer animated[] = {
        {"GeometryTemplate.setSkin arm_skin", ""},
        {"GeometryTemplate.lods", "0"},
        {"GeometryTemplate.cullFactor", "0.03"},
    };
    expectAnswers(animated);

    make(geom::CID_SkeletonCollisionMeshTemplate, "body");
    EXPECT_EQ(run("GeometryTemplate.file body"), unknown);
    EXPECT_EQ(run("GeometryTemplate.scale"), unknown);
    // setLodRange is answered even by this kind, which knows neither file nor scale.
    EXPECT_EQ(run("GeometryTemplate.setLodRange 0 1 1 2 2 3"), "");
    EXPECT_EQ(static_cast<geom::AnimatedMeshTemplate*>(manager.getTemplate("arm"))->getSkin(), "arm_skin");
}

TEST_F(GeometryCommandsTest, CountsOutsideARowsRangeAreRefused)
{
    make(geom::CID_StandardMeshTemplate, "rock");
    // Two values must not be cut down to one: had the first been taken, the factor would read 0.5
    // instead of its starting 0.03. The same row with a single value is accepted further down.
    run("GeometryTemplate.cullFactor 0.5 0.7");
    run("GeometryTemplate.setLodDistance 1");
    run("GeometryTemplate.lods 3");
    auto* rock = static_cast<geom::StandardMeshTemplate*>(manager.getTemplate("rock"));
    EXPECT_EQ(rock->getCullFactor(), 0.03f);
    run("GeometryTemplate.cullFactor 0.5");
    EXPECT_EQ(rock->getCullFactor(), 0.5f);
}

} // namespace
} // namespace vhtest
