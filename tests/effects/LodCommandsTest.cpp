// The level-of-detail commands as script lines reach them through the real
// interpreter: which rows answer for which kind of active template, what they
// change, and what the save writes where.
#include <gtest/gtest.h>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "effects/LodCommands.h"
#include "effects/LodFixture.h"
#include "effects/LodObjectTemplate.h"
#include "support/CommandListing.h"
#include "support/TempFileManager.h"

namespace vhtest::effects {
namespace {

// Sends script lines to a console that holds the level-of-detail commands and compares the text
// that comes back. run() handles one line, and expectAnswers() walks a table of lines in order.
// The lines of a test share the selector manager and its active template, so an answer depends on
// the lines before it and rows cannot be reordered freely. Saved scripts are read back through
// m_files, and refused saves are counted as warnings in m_debug.
struct LineAnswer {
    const char* line;
    const char* answer;
};

class LodCommandsTest : public LodTest {
protected:
    LodCommandsTest() { m_commands.registerConsoleObjects(lodModuleCommands()); }

    std::string run(const std::string& line)
    {
        std::string result;
        // Both access levels are combined so that no row is turned down for lack of rights.
        // Combining the enumerators gives an integer, hence the cast.
        m_console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    }

    template <std::size_t N>
    void expectAnswers(const LineAnswer (&rows)[N])
    {
        // The script line is added to the failure text, since all rows fail at the same place in
        // the source.
        for (const LineAnswer& row : rows)
            EXPECT_EQ(run(row.line), row.answer) << row.line;
    }

    TempFileManager m_files;
    ConsoleObjects m_commands;
    // Declared after m_commands, which it is built from. Members are constructed in this order and
    // destroyed in reverse, so the command objects outlive the console.
    io::OldConsole m_console{true, m_commands};
};

// The answer both for a command nobody has and for one that the active template's kind does not
// offer.
constexpr const char* c_unknown = "Unknown object or method!";

TEST_F(LodCommandsTest, RowsMatchTheTable)
{
    EXPECT_EQ(describeCommands(lodModuleCommands()), goldenRows("effects/lod_commands.golden"));
}

TEST_F(LodCommandsTest, EachKindAnswersItsOwnRows)
{
    // A factor of 0 is refused without a message and the 1 stays. Distances are kept sorted, so
    // 100 and then 50 give 50 at index 0, and two distances make three levels. An index outside
    // the list answers 0. The two failed creations differ in what they leave behind: a taken name
    // leaves no template active, while an unknown kind keeps dc active. Naming an unknown template
    // with active also clears it.
    const LineAnswer rows[] = {
        {"Renderer.lodObjectDistanceLodFactor", "1"},
        {"Renderer.lodObjectDistanceLodFactor 0", ""},
        {"Renderer.lodObjectDistanceLodFactor", "1"},
        {"Renderer.lodObjectDistanceLodFactor 4", ""},
        {"Renderer.lodObjectDistanceLodFactor", "4"},
        {"LodSelectorTemplate.name", c_unknown},
        {"LodSelectorTemplate.create DistanceSelector near", "near"},
        {"LodSelectorTemplate.addLodDistance 100", ""},
        {"LodSelectorTemplate.addLodDistance 50", ""},
        {"LodSelectorTemplate.getLodLevelCount", "3"},
        {"LodSelectorTemplate.getLodDistance 0", "50"},
        {"LodSelectorTemplate.getLodDistance 2", "0"},
        {"LodSelectorTemplate.getLodDistance -1", "0"},
        {"LodSelectorTemplate.name", "near"},
        {"LodSelectorTemplate.path ../sibling", ""},
        {"LodSelectorTemplate.path", "../sibling"},
        {"LodSelectorTemplate.addLodComparison 1", c_unknown},
        {"LodSelectorTemplate.hasDestroyedLod", c_unknown},
        {"LodSelectorTemplate.create CompareSelector cmp", "cmp"},
        {"LodSelectorTemplate.addLodDistance 20", c_unknown},
        {"LodSelectorTemplate.addLodComparison 0.5", ""},
        {"LodSelectorTemplate.getLodComparison 0", "0.5"},
        {"LodSelectorTemplate.getLodLevelCount", "2"},
        {"LodSelectorTemplate.create DistCompareSelector dc", "dc"},
        {"LodSelectorTemplate.addLodDistance 20", ""},
        {"LodSelectorTemplate.addLodDistance 30", ""},
        {"LodSelectorTemplate.getLodLevelCount", "1"},
        {"LodSelectorTemplate.create DistCompareSelector2 dc2", "dc2"},
        {"LodSelectorTemplate.addLodDistance 20", ""},
        {"LodSelectorTemplate.getLodLevelCount", "2"},
        {"LodSelectorTemplate.hasDestroyedLod 1", ""},
        {"LodSelectorTemplate.hasDestroyedLod", "1"},
        // A taken name, or a word that names no kind.
        {"LodSelectorTemplate.create DistanceSelector NEAR", "No lod selector template"},
        {"LodSelectorTemplate.active", "No lod selector template"},
        {"LodSelectorTemplate.active dc", ""},
        {"LodSelectorTemplate.create Sphere s", "No lod selector template"},
        {"LodSelectorTemplate.active", "dc"},
        {"LodSelectorTemplate.active nobody", ""},
        {"LodSelectorTemplate.active", "No lod selector template"},
        {"LodSelectorTemplate.deleteAll", ""},
        {"LodSelectorTemplate.active near", ""},
        {"LodSelectorTemplate.active", "No lod selector template"},
    };
    expectAnswers(rows);
}

TEST_F(LodCommandsTest, TheScriptsArePrintedAndSavedOnlyBelowTheModFolder)
{
    // With no active template the command still answers, with an empty script.
    EXPECT_EQ(run("LodSelectorTemplate.printScript"), "");
    run("LodSelectorTemplate.create CompareSelector x");
    EXPECT_EQ(run("LodSelectorTemplate.printScript"), "LodSelectorTemplate.create CompareSelector x\r\n");
    EXPECT_EQ(run("LodSelectorTemplate.saveAll"), "1");
    // The first rem ends in a lone carriage return and the other lines in a pair, so the text is
    // compared byte for byte.
    const std::string saved = "rem\rrem *** x ***\r\nrem\r\nLodSelectorTemplate.create CompareSelector x\r\n";
    // Without an argument saveAll writes to this default name.
    EXPECT_EQ(m_files.folder().read("lodselectortemplates.con"), saved);
    run("LodSelectorTemplate.addLodComparison 2");
    EXPECT_EQ(run("LodSelectorTemplate.saveAll sub/lods.con"), "1");
    // Each save writes the complete script, so the second file holds the header and the create
    // line again, followed by the new comparison.
    EXPECT_EQ(m_files.folder().read("sub/lods.con"), saved + "LodSelectorTemplate.addLodComparison 2\r\n");
    // One path climbs out of the folder and the other is absolute. Each answers 0 and leaves one
    // warning, which makes the 2 counted below.
    for (const char* refused : {"LodSelectorTemplate.saveAll ../out.con", "LodSelectorTemplate.saveAll /tmp/x.con"})
        EXPECT_EQ(run(refused), "0") << refused;
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
}

TEST_F(LodCommandsTest, ALevelOfDetailTemplateNamesItsSelector)
{
    EXPECT_EQ(run("ObjectTemplate.lodSelector"), c_unknown);
    // Creating a template also makes it the active one, so the row that was unknown a line earlier
    // now answers.
    IObjectTemplate* t = m_templates->createTemplate("LodObject", "tank_lod");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(run("ObjectTemplate.lodSelector"), "");
    // No selector template called near exists here. The row stores the name without looking it up.
    EXPECT_EQ(run("ObjectTemplate.lodSelector near"), "");
    EXPECT_EQ(run("ObjectTemplate.lodSelector"), "near");
    EXPECT_EQ(static_cast<ILodObjectTemplate*>(t->queryInterface(IID_ILodObjectTemplate))->getLodSelector(), "near");
    m_templates->createTemplate("SimpleObject", "plain");
    // The new simple template is active now, and its kind has no such row.
    EXPECT_EQ(run("ObjectTemplate.lodSelector"), c_unknown);
}

} // namespace
} // namespace vhtest::effects
