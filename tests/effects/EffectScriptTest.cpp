// Effect bundle, light and debug commands as script lines reach them through
// the real interpreter, and the scripts the templates write back.
#include <gtest/gtest.h>

#include "base/ConsoleCommandList.h"
#include "effects/FxFixture.h"
#include "effects/LightTemplate.h"
#include "support/CommandListing.h"

namespace vhtest::effects {
namespace {

// Feeds script lines to the interpreter and compares its answers, the state of the templates and
// the scripts they print. Lines work on the template made last, so their order matters: a create
// line comes first and the property lines after it act on that template. The round-trip test
// prints a template, runs the printed text into an emptied template manager and expects the same
// text again.
struct LineAnswer {
    const char* line;
    const char* answer;
};

// The answer also comes when the command exists but the active template is of another kind, such
// as timeToLive on a light.
constexpr const char* c_unknown = "Unknown object or method!";

class EffectScriptTest : public FxTest {
protected:
    // All rows share one interpreter, so a row sees what the rows before it set; a wrong answer
    // does not stop the rows after it.
    void expectAnswers(const std::vector<LineAnswer>& rows)
    {
        for (const LineAnswer& row : rows)
            EXPECT_EQ(run(row.line), row.answer) << row.line;
    }

    // Runs a printed script into an empty template manager and prints it again.
    std::string reprinted(const std::string& script, const std::string& name)
    {
        // Without this the name would still belong to the first template, and the second print
        // could show that one instead of what the text built.
        m_templates->deleteAll();
        std::istringstream in(script);
        // The answers are dropped here, so a line the interpreter refuses shows only as a
        // difference in the text printed afterwards.
        for (std::string line; std::getline(in, line);)
            run(line);
        return scriptOfTemplate(name);
    }
};

TEST_F(EffectScriptTest, RowsMatchTheTable)
{
    // Each group row goes in ahead of the commands appended for it: the bundle and light commands
    // for ObjectTemplate, then the debug commands for Debug.
    std::vector<cmd::CommandRow> rows{cmd::group("ObjectTemplate", fullAccess)};
    appendEffectBundleCommands(rows);
    appendLightCommands(rows);
    rows.push_back(cmd::group("Debug", fullAccess));
    appendDebugCommands(rows);
    cmd::CommandList list(rows);
    EXPECT_EQ(describeCommands(list.list()), goldenRows("effects/bundle_commands.golden"));
}

TEST_F(EffectScriptTest, BundleRowsActOnTheActiveBundleTemplate)
{
    // Members a, b and c have indexes 0 to 2, so the mask set without an index reads back at 2.
    // Index 7 is out of range: setting it changes nothing and reading it gives 0. The distance
    // rows spell the command with both Underwater and UnderWater, and either form must reach the
    // same field.
    expectAnswers({
        {"ObjectTemplate.timeToLive", c_unknown},
        {"ObjectTemplate.create EffectBundle fx", "fx"},
        {"ObjectTemplate.timeToLive", "CRD_NONE/1/0/0"},
        {"ObjectTemplate.addTemplate a", ""},
        {"ObjectTemplate.addTemplate b", ""},
        {"ObjectTemplate.addTemplate c", ""},
        // Without an index the member added last.
        {"ObjectTemplate.setStartOnEffects 9", ""},
        {"ObjectTemplate.getStartOnEffects 2", "9"},
        {"ObjectTemplate.getStartOnEffects", "9"},
        {"ObjectTemplate.getStartOnEffects 1", "0"},
        {"ObjectTemplate.getStartOnEffects 7", "0"},
        {"ObjectTemplate.setStopOnEffects -1 0", ""},
        {"ObjectTemplate.getStopOnEffects 0", "-1"},
        {"ObjectTemplate.setStopOnEffects 4 7", ""},
        {"ObjectTemplate.getStopOnEffects 7", "0"},
        // Fields a distribution text leaves out keep the previous use's.
        {"ObjectTemplate.timeToLive CRD_UNIFORM/1/3/0", ""},
        {"ObjectTemplate.timeToLive CRD_NORMAL", ""},
        // The fields a text leaves out are the fresh distribution's, not the last call's.
        {"ObjectTemplate.timeToLive", "CRD_NORMAL/1/0/0"},
        {"ObjectTemplate.minDistanceUnderwaterSurface 2", ""},
        {"ObjectTemplate.minDistanceUnderWaterSurface", "2"},
        {"ObjectTemplate.maxDistanceUnderWaterSurface 10.5", ""},
        {"ObjectTemplate.maxDistanceUnderWaterSurface", "10.5"},
        {"ObjectTemplate.addWorkOnMaterial 7", ""},
        {"ObjectTemplate.addWorkOnMaterial 7", ""},
        {"ObjectTemplate.setAmbient 1/0.5/0", c_unknown},
    });
    EffectBundleTemplate* t = bundleTemplate("fx");
    // A material added twice is kept twice; the list is not a set.
    EXPECT_EQ(t->getWorkOnMaterials(), (std::vector<u32>{7, 7}));
    EXPECT_TRUE(t->worksOnMaterial(7));
    EXPECT_FALSE(t->worksOnMaterial(8));
    // The mask is unsigned, so the -1 from the script is all 32 bits set, though the command
    // prints it as -1.
    EXPECT_EQ(t->getStopOnEffects(0), 0xffffffffu);
}

TEST_F(EffectScriptTest, LightAndDebugRows)
{
    expectAnswers({
        {"ObjectTemplate.create Light lamp", "lamp"},
        {"ObjectTemplate.setAmbient 1/0.5/0", ""},
        {"ObjectTemplate.timeToLive", c_unknown},
        {"Debug.enableParticles", "1"},
        {"Debug.enableParticles 0", ""},
        {"Debug.enableParticles", "0"},
    });
    // The command and the flag have opposite senses: enableParticles 0 sets mDebugNoParticles to
    // true.
    EXPECT_TRUE(Emitter::mDebugNoParticles);
    EXPECT_EQ(dynamic_cast<LightTemplate*>(m_templates->getTemplate("lamp"))->getAmbient(), Vec3(1.0f, 0.5f, 0.0f));
    expectAnswers({{"Debug.enableParticles 1", ""}, {"Debug.enableParticles", "1"}});
    EXPECT_FALSE(Emitter::mDebugNoParticles);
}

TEST_F(EffectScriptTest, TemplatesWriteScriptsThatReadBackToTheSameText)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* script;
    };
    // A bundle without members prints its create line alone. With members, timeToLive is written
    // after each of them, so the two members here give it twice, though it belongs to the bundle.
    // Empty masks are left out, as for smoke. A light prints its ambient colour even when no line
    // set it, as 0.25/0.25/0.25.
    const Case cases[] = {
        {"fx", {"ObjectTemplate.create EffectBundle fx"}, "ObjectTemplate.create EffectBundle fx\n"},
        {"fx",
            {"ObjectTemplate.create EffectBundle fx", "ObjectTemplate.addTemplate spark",
                "ObjectTemplate.setStartOnEffects 9", "ObjectTemplate.setStopOnEffects -16",
                "ObjectTemplate.addTemplate smoke", "ObjectTemplate.setPosition 0/1.5/0",
                "ObjectTemplate.timeToLive CRD_UNIFORM/1/3/1", "ObjectTemplate.minDistanceUnderWaterSurface 2",
                "ObjectTemplate.maxDistanceUnderWaterSurface 10.5", "ObjectTemplate.addWorkOnMaterial 7",
                "ObjectTemplate.addWorkOnMaterial -3"},
            "ObjectTemplate.create EffectBundle fx\n"
            "rem -------------------------------------\n"
            "ObjectTemplate.addTemplate spark\n"
            "ObjectTemplate.setStartOnEffects 9\n"
            "ObjectTemplate.setStopOnEffects -16\n"
            "ObjectTemplate.timeToLive CRD_UNIFORM/1/3/1\n"
            "ObjectTemplate.addTemplate smoke\n"
            "ObjectTemplate.setPosition 0/1.5/0\n"
            "ObjectTemplate.timeToLive CRD_UNIFORM/1/3/1\n"
            "rem -------------------------------------\n"
            "ObjectTemplate.minDistanceUnderwaterSurface 2\n"
            "ObjectTemplate.maxDistanceUnderwaterSurface 10.5\n"
            "ObjectTemplate.addWorkOnMaterial 7\n"
            "ObjectTemplate.addWorkOnMaterial -3\n"},
        {"lamp", {"ObjectTemplate.create Light lamp"},
            "ObjectTemplate.create Light lamp\nObjectTemplate.setAmbient "
            "0.25/0.25/0.25\n"},
        {"lamp", {"ObjectTemplate.create Light lamp", "ObjectTemplate.setAmbient 1/0.5/0"},
            "ObjectTemplate.create Light lamp\nObjectTemplate.setAmbient 1/0.5/0\n"},
    };
    for (const Case& c : cases) {
        // Several cases use the same template name, so each has to begin with an empty manager.
        m_templates->deleteAll();
        script(c.lines);
        const std::string printed = scriptOfTemplate(c.name);
        EXPECT_EQ(printed, c.script);
        // The fixed text alone would not show a line that prints well but does not read back, such
        // as the repeated timeToLive or a negative mask.
        EXPECT_EQ(reprinted(printed, c.name), printed);
    }
}

} // namespace
} // namespace vhtest::effects
