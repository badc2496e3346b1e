// The terrain template and its commands as script lines reach them: the
// script a template writes of itself, the rows of the module's table, and
// which commands act on which template or terrain.
#include "collision/PatchTerrainCommands.h"

#include <gtest/gtest.h>

#include "TerrainFixture.h"
#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "collision/PatchTerrainModule.h"
#include "console/OldConsole.h"
#include "geometry/GeometryCommands.h"
#include "geometry/GeometryTemplateManager.h"
#include "io/IConsoleSaveable.h"
#include "support/ByteStream.h"
#include "support/CollisionClasses.h"
#include "support/CommandListing.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using collision::PatchTerrainTemplate;

// A failed makeScript is recorded without ending the test, and what was written so far is still
// returned, so the comparison at the caller shows how far the script got.
std::string scriptOf(io::IConsoleSaveable& saveable)
{
    auto stream = byteStream("");
    EXPECT_TRUE(saveable.makeScript(stream.get()));
    return streamBytes(*stream);
}

TEST(PatchTerrainTemplate, AFreshTemplateWritesItsSeventeenLinesThroughEitherView)
{
    auto t = SmartPtr<PatchTerrainTemplate>::adopt(new PatchTerrainTemplate);
    // The name goes into the create line, the first line of the script.
    t->setName("terrain");
    // The file line keeps its trailing space, because a fresh template has no file name to put
    // after it.
    const char* const expected = "GeometryTemplate.create PatchTerrain terrain\n"
                                 "GeometryTemplate.file \n"
                                 "GeometryTemplate.materialMap materialmap\n"
                                 "GeometryTemplate.materialSize 256\n"
                                 "GeometryTemplate.texBaseName vh\n"
                                 "GeometryTemplate.detailTexName detailmap.tga\n"
                                 "GeometryTemplate.detailTexScale 0.5\n"
                                 "GeometryTemplate.texOffsetX 4\n"
                                 "GeometryTemplate.texOffsetY 4\n"
                                 "GeometryTemplate.targetTriCount 5000\n"
                                 "GeometryTemplate.worldSize 4096\n"
                                 "GeometryTemplate.yScale 0.6\n"
                                 "GeometryTemplate.waterLevel 70\n"
                                 "GeometryTemplate.waveHeight 0\n"
                                 "GeometryTemplate.waterTexName Texture/Water\n"
                                 "GeometryTemplate.waterTexScale 0.004/0.012/0.01\n"
                                 "GeometryTemplate.seaFloorLevel 5\n";
    EXPECT_EQ(scriptOf(*t), expected);
    IBase* saveable = t->queryInterface(io::IID_IConsoleSaveable);
    ASSERT_NE(saveable, nullptr);
    // The saveable view is a separate pointer inside the object, while the geometry and terrain
    // template views share one. A pointer obtained for one interface therefore must not be cast to
    // the other; it has to be queried for.
    EXPECT_NE(saveable, t->queryInterface(geom::IID_ITerrainTemplate));
    EXPECT_EQ(t->queryInterface(geom::IID_IGeometryTemplate), t->queryInterface(geom::IID_ITerrainTemplate));
    EXPECT_EQ(scriptOf(*static_cast<io::IConsoleSaveable*>(saveable)), expected);
    // The queries above hand out borrowed pointers, so the adopted reference is still the one that
    // frees the template.
    EXPECT_EQ(t->getRefCount(), 1u);
}

TEST(PatchTerrainTemplate, TheFactoryRefusesAnOuterObject)
{
    auto outer = SmartPtr<PatchTerrainTemplate>::adopt(new PatchTerrainTemplate);
    // The interface asked for is one the class has, so the outer object is what causes the
    // refusal; in the next line it is the other way round.
    EXPECT_EQ(ClassFactory<PatchTerrainTemplate>::create(geom::IID_ITerrainTemplate, outer->asBase()), nullptr);
    EXPECT_EQ(ClassFactory<PatchTerrainTemplate>::create(geom::IID_ITerrain, nullptr), nullptr);
}

// A console with the geometry and patch terrain commands registered, over a template manager that
// can create the module's classes. Lines go in as text and answers come back as text.
class PatchTerrainCommandsTest : public TerrainFixture {
protected:
    PatchTerrainCommandsTest()
    {
        auto module = SmartPtr<collision::PatchTerrainModule>::adopt(new collision::PatchTerrainModule);
        // Without this the manager could not create a template by CID_PatchTerrainTemplate.
        registry.classes().registerModule(module.get());
        m_commands.registerConsoleObjects(geom::geometryModuleCommands());
        m_commands.registerConsoleObjects(collision::patchTerrainModuleCommands());
        // The command tables are fetched without arguments, so the commands find their manager
        // through this global, and it has to be set before a line is run.
        geom::geometryTemplateManager = &manager;
        geom::setTerrainBase(nullptr);
    }
    ~PatchTerrainCommandsTest() override
    {
        // The terrain belongs to the base fixture, whose members go after the manager and registry
        // declared here, so it is released by hand first. Then the templates go, and last the
        // global is cleared, which would otherwise point at a destroyed manager.
        terrain.reset();
        manager.deleteAll();
        geom::geometryTemplateManager = nullptr;
    }

    // Returns whatever the console answers: a value, an error text, or an empty string when a
    // property was set.
    std::string run(const std::string& line)
    {
        std::string result;
        // Both access bits are given, so a command of either level is open to the tests. Or-ing
        // the two gives an integer, hence the cast.
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    CollisionClasses registry;
    // Built from registry.classes(), so it has to stay below registry; the console likewise needs
    // m_commands before it.
    geom::GeometryTemplateManager manager{registry.classes()};
    ConsoleObjects m_commands;
    io::OldConsole m_console{true, m_commands};
};

TEST_F(PatchTerrainCommandsTest, RowsMatchTheTable)
{
    EXPECT_EQ(describeCommands(collision::patchTerrainModuleCommands()),
              goldenRows("collision/patch_terrain_commands.golden"));
}

TEST_F(PatchTerrainCommandsTest, TemplateCommandsActOnTheActiveTerrainTemplate)
{
    // A template command without an active template answers with the same text as an unknown
    // command.
    EXPECT_EQ(run("GeometryTemplate.worldSize"), "Unknown object or method!") << "no active template";
    // Creating the template also makes it the active one; nothing else selects it before the rows
    // run.
    ASSERT_NE(manager.createTemplate(geom::CID_PatchTerrainTemplate, "ground"), nullptr);
    // The rows share one template and depend on their order: a set is followed by a read that has
    // to show it. Setting lodDistance to 100 reads back as 335, while 600 is kept as given. A
    // refused write leaves the name as it was, and quotes let a file name contain a space.
    struct LineAnswer {
        const char* line;
        const char* answer;
    } rows[] = {
        {"GeometryTemplate.worldSize", "4096"},
        {"GeometryTemplate.name", "ground"},
        {"GeometryTemplate.name other", "Property is only readable!"},
        {"GeometryTemplate.name", "ground"},
        {"GeometryTemplate.lodDistance", "500"},
        {"GeometryTemplate.lodDistance 100", ""},
        {"GeometryTemplate.lodDistance", "335"},
        {"GeometryTemplate.lodDistance 600", ""},
        {"GeometryTemplate.lodDistance", "600"},
        {"GeometryTemplate.waterTexScale 1/2/3", ""},
        {"GeometryTemplate.waterTexScale", "1/2/3"},
        {"GeometryTemplate.cullBackFaces", "1"},
        {"GeometryTemplate.cullBackFaces 0", ""},
        {"GeometryTemplate.cullBackFaces", "0"},
        {"GeometryTemplate.mergeLightmaps 1", "Too few arguments, the min no of arguments is 2!"},
        {"GeometryTemplate.mergeLightmaps 1 2", ""},
        {"GeometryTemplate.file \"maps/a b\"", ""},
        {"GeometryTemplate.file", "maps/a b"},
        {"GeometryTemplate.materialSize 64", ""},
        {"GeometryTemplate.yScale 2.56", ""},
        {"GeometryTemplate.waveHeight 1.5", ""},
        {"GeometryTemplate.seaFloorLevel -3", ""},
    };
    for (const LineAnswer& row : rows)
        EXPECT_EQ(run(row.line), row.answer) << row.line;
    // The properties set in the last rows are not read back through the console, so they are
    // checked on the object itself. That also tells a value that was stored from one that was
    // merely echoed.
    auto* t = static_cast<PatchTerrainTemplate*>(manager.getActive());
    EXPECT_EQ(t->getMaterialSize(), 64);
    EXPECT_FLOAT_EQ(t->getYScale(), 2.56f);
    EXPECT_EQ(t->getWaveHeight(), 1.5f);
    EXPECT_EQ(t->getSeaFloorLevel(), -3.0f);
    EXPECT_FALSE(t->getCullBackFaces());
}

TEST_F(PatchTerrainCommandsTest, TerrainCommandsActOnTheCurrentTerrainNullOrNot)
{
    // With no terrain made, reads answer 0 and a write is accepted without an error, so scripts
    // can run these lines before a level has its terrain.
    EXPECT_EQ(run("Terrain.textureLodFactor"), "0") << "the null terrain";
    EXPECT_EQ(run("Terrain.textureLodFactor 7"), "");
    EXPECT_EQ(run("Terrain.shadowSamplingCullY"), "0");

    // From here on the same commands reach this terrain, with no change to the console.
    ASSERT_NE(make(4, [](int i, int j) { return i + j; }), nullptr);
    // Each property is read, written and read again, so the first answer is the default of a new
    // terrain and the last proves that the write arrived.
    struct LineAnswer {
        const char* line;
        const char* answer;
    } rows[] = {
        {"Terrain.textureLodFactor", "1900"},   {"Terrain.textureLodFactor 2000", ""},
        {"Terrain.textureLodFactor", "2000"},   {"Terrain.debugRLEenabled", "0"},
        {"Terrain.debugRLEenabled 1", ""},      {"Terrain.debugRLEenabled", "1"},
        {"Terrain.shadowAmbient", "10/10/10"},  {"Terrain.shadowAmbient 1/2/3", ""},
        {"Terrain.shadowAmbient", "1/2/3"},     {"Terrain.shadowBorderFadeTime", "0.5"},
        {"Terrain.shadowBorderFadeTime 2", ""}, {"Terrain.shadowBorderFadeTime", "2"},
        {"Terrain.shadowSamplingCullY", "15"},  {"Terrain.shadowSamplingCullY 4", ""},
        {"Terrain.shadowSamplingCullY", "4"},   {"Terrain.shadowStaticObjectsCullBox", "5/5/5"},
        {"Terrain.shadowStaticObjectsCullBox 6/7/8", ""}, {"Terrain.shadowStaticObjectsCullBox", "6/7/8"},
    };
    for (const LineAnswer& row : rows)
        EXPECT_EQ(run(row.line), row.answer) << row.line;
}

} // namespace
} // namespace vhtest
