// The particle and sprite particle template rows through the real
// interpreter: their tables, which kind's row answers a shared name, what
// the rows store, and the script each template writes and reads back.
#include <gtest/gtest.h>

#include "base/ConsoleCommandList.h"
#include "effects/ParticleFixture.h"
#include "effects/ParticleTemplate.h"
#include "effects/SpriteParticleNewTemplate.h"
#include "support/CommandListing.h"

namespace vhtest::effects {
namespace {

// Runs particle template commands through the console and checks answers, stored values and
// written scripts. Lines act on the active object template, so a create line decides which kind's
// rows the following lines reach. Tables of LineAnswer go through expectAnswers() one after
// another on the same state. The script tests apply settings, print the template, delete every
// template and run the printed text again, and both prints have to agree. What the commands stored
// is also read directly from the templates.
struct LineAnswer {
    const char* line;
    const char* answer;
};

// Also the answer when a command exists for the other particle kind only.
constexpr const char* c_unknown = "Unknown object or method!";

class ParticleCommandsTest : public ParticleTest {
protected:
    template <std::size_t N>
    void expectAnswers(const LineAnswer (&rows)[N])
    {
        // Rows run in order on shared state, so a failure early in a table can cause others after
        // it.
        for (const LineAnswer& row : rows)
            EXPECT_EQ(run(row.line), row.answer) << row.line;
    }

    // The rows of one kind after their group row, as the module lists them.
    static std::vector<std::string> rowsOf(void (*append)(std::vector<cmd::CommandRow>&))
    {
        // The append functions add only their own rows, so the group that these belong to has to
        // be put in front first.
        std::vector<cmd::CommandRow> rows{cmd::group("ObjectTemplate", fullAccess)};
        append(rows);
        cmd::CommandList list(rows);
        return describeCommands(list.list());
    }

    // The template's script, then the same script run after every template
    // is gone, printed again.
    std::pair<std::string, std::string> scriptAndRerun(const std::string& name)
    {
        // Printed before deleteAll(), since afterwards there is no template left to print.
        const std::string first = scriptOfTemplate(name);
        m_templates->deleteAll();
        // Works only because the script begins with its own create line, which makes the template
        // again and activates it for the lines that follow.
        runScript(first);
        return {first, scriptOfTemplate(name)};
    }
};

TEST_F(ParticleCommandsTest, RowsMatchTheTables)
{
    // Each kind is compared with its own golden file, so a change to one table does not disturb
    // the other.
    EXPECT_EQ(rowsOf(&appendParticleCommands), goldenRows("effects/particle_commands.golden"));
    EXPECT_EQ(rowsOf(&appendSpriteParticleCommands), goldenRows("effects/sprite_particle_commands.golden"));
}

TEST_F(ParticleCommandsTest, TheActiveTemplatesKindPicksTheRowOfASharedName)
{
    // The same name can behave differently by kind: hasResponsePhysics 0 is accepted for Particle,
    // which goes on answering 1, while SpriteParticle starts at 0 and stores what it is given.
    // mesh and geometry set the same thing, and a mesh is shown by geometry with the MRMMesh
    // prefix. Blend modes are read in any letter case and answered in their proper spelling, so
    // bmone comes back as BMOne.
    const LineAnswer rows[] = {
        // A simple object template is active: the world's own rows, none of ours.
        {"ObjectTemplate.sizeModifierX", c_unknown},
        {"ObjectTemplate.hasStaticColor", c_unknown},
        {"ObjectTemplate.create Particle spark", "spark"},
        {"ObjectTemplate.hasResponsePhysics 0", ""},
        {"ObjectTemplate.hasResponsePhysics", "1"},
        {"ObjectTemplate.timeToLive", "CRD_NONE/10/0/0"},
        {"ObjectTemplate.sizeModifierX 2", ""},
        {"ObjectTemplate.sizeModifierZ -1", ""},
        {"ObjectTemplate.sizeModifier", "2/0/-1"},
        {"ObjectTemplate.hasStaticColor", c_unknown},
        {"ObjectTemplate.mesh rock", ""},
        {"ObjectTemplate.geometry", "MRMMesh:rock"},
        {"ObjectTemplate.geometry rock", ""},
        {"ObjectTemplate.mesh", "rock"},
        {"ObjectTemplate.create SpriteParticle smoke", "smoke"},
        {"ObjectTemplate.sizeModifierX", c_unknown},
        {"ObjectTemplate.mesh", c_unknown},
        {"ObjectTemplate.hasResponsePhysics", "0"},
        {"ObjectTemplate.hasResponsePhysics 1", ""},
        {"ObjectTemplate.hasResponsePhysics", "1"},
        {"ObjectTemplate.timeToLive CRD_UNIFORM/1/2/0", ""},
        {"ObjectTemplate.timeToLive", "CRD_UNIFORM/1/2/0"},
        {"ObjectTemplate.useMipMaps", "1"},
        {"ObjectTemplate.texture smoke.dds", ""},
        {"ObjectTemplate.texture", ""},
        {"ObjectTemplate.srcBlendMode", "BMSourceAlpha"},
        {"ObjectTemplate.srcBlendMode bmone", ""},
        {"ObjectTemplate.srcBlendMode", "BMOne"},
        // Building the particle system template, as the blend modes do,
        // copies the lifetime's a into its b once.
        {"ObjectTemplate.timeToLive", "CRD_UNIFORM/1/1/0"},
        {"ObjectTemplate.timeToLive CRD_UNIFORM/1/2/0", ""},
        {"ObjectTemplate.destBlendMode bmone", ""},
        {"ObjectTemplate.timeToLive", "CRD_UNIFORM/1/2/0"},
        {"ObjectTemplate.numAnimationFrames 4", ""},
        {"ObjectTemplate.numAnimationFrames", "4"},
        {"ObjectTemplate.useUVRotation 1", ""},
        {"ObjectTemplate.useUVRotation", "1"},
        {"ObjectTemplate.colorRGBAOverTime 0/1/2/3/4", ""},
        {"ObjectTemplate.colorRGBAOverTime", "0/1/2/3/4"},
        {"ObjectTemplate.hasStaticColor 1 2", "Properties only takes one argument!"},
    };
    expectAnswers(rows);
    auto* spark = dynamic_cast<ParticleTemplate*>(m_templates->getTemplate("spark"));
    auto* smoke = dynamic_cast<SpriteParticleNewTemplate*>(m_templates->getTemplate("smoke"));
    // Both pointers are tested together, because a failed dynamic_cast gives null and everything
    // below dereferences them.
    ASSERT_TRUE(spark && smoke);
    // The member holds the bare name, without a kind in front.
    EXPECT_EQ(spark->geometry, "rock");
    // The lifetimes set while smoke was active have not touched spark, which still has its
    // default.
    EXPECT_EQ(ConsoleCodec<RandomDistribution>::write(spark->timeToLive), "CRD_NONE/10/0/0");
    // The flag has no line of its own in the table; it is on after the frame count was set to 4.
    EXPECT_TRUE(smoke->particleSystemTemplate().getAnimateTexture());
}

TEST_F(ParticleCommandsTest, DistributionsTakeNoUnreadFieldFromTheCommandsLastCallAndCurvesAreStoredWhole)
{
    // The drag of a ends in the flag 1. The line for b gives only three fields, and the answer
    // ends in 0, so nothing is carried over from the previous call. Setting a curve replaces all
    // its keys: after 50/3 the earlier keys at 0 and 100 are gone.
    const LineAnswer rows[] = {
        {"ObjectTemplate.create Particle a", "a"},
        // Stored as read, past the setters' bounds.
        {"ObjectTemplate.timeToLive CRD_UNIFORM/5/2/1", ""},
        {"ObjectTemplate.timeToLive", "CRD_UNIFORM/5/2/1"},
        {"ObjectTemplate.drag CRD_NORMAL/1/2/1", ""},
        {"ObjectTemplate.create Particle b", "b"},
        {"ObjectTemplate.drag CRD_UNIFORM/3/4", ""},
        // The flag left out is the fresh distribution's, not template a's.
        {"ObjectTemplate.drag", "CRD_UNIFORM/3/4/0"},
        {"ObjectTemplate.sizeOverTime 0/2|100/-1", ""},
        {"ObjectTemplate.sizeOverTime", "0/2|100/-1"},
        {"ObjectTemplate.sizeOverTime 50/3", ""},
        {"ObjectTemplate.sizeOverTime", "50/3"},
    };
    expectAnswers(rows);
    auto* b = dynamic_cast<ParticleTemplate*>(m_templates->getTemplate("b"));
    ASSERT_NE(b, nullptr);
    // A whole curve: the samples before its one key are the reader's default 1.
    EXPECT_EQ(b->sizeOverTime.getSample(0), 1.0f);
    // The only key is at 50 with the value 3, so this sample is exactly the key.
    EXPECT_EQ(b->sizeOverTime.getSample(50), 3.0f);
}

TEST_F(ParticleCommandsTest, AParticleTemplateWritesOnlyWhatDiffersFromItsDefaultsAndReadsItBack)
{
    // With CRD_NONE the last two fields do not matter, so 10/5/1 equals the default 10/0/0 and is
    // left out of the script.
    runScript("ObjectTemplate.create Particle spark\n"
              // Only the kind and a count.
              "ObjectTemplate.timeToLive CRD_NONE/10/5/1\n"
              "ObjectTemplate.hasResponsePhysics 0\n");
    // Only the create line remains. The response physics line leaves no trace either, since this
    // kind goes on answering 1.
    EXPECT_EQ(scriptOfTemplate("spark"), "ObjectTemplate.create Particle spark\n");

    // Every line: each differs from its default.
    const std::string settings = "ObjectTemplate.geometry MRMMesh:rock\n"
                                 "ObjectTemplate.hasCollisionPhysics 1\n"
                                 "ObjectTemplate.timeToLive CRD_UNIFORM/5/8/0\n"
                                 "ObjectTemplate.size CRD_NONE/2/0/0\n"
                                 "ObjectTemplate.gravityModifier CRD_NORMAL/1/0.5/1\n"
                                 "ObjectTemplate.drag CRD_EXPONENTIAL/0.5/0/0\n"
                                 "ObjectTemplate.sizeModifier 2/0/-1\n"
                                 "ObjectTemplate.sizeOverTime 0/2|100/0\n"
                                 "ObjectTemplate.gravityModifierOverTime 50/3\n"
                                 "ObjectTemplate.dragOverTime 0/1|10/0.5\n"
                                 "ObjectTemplate.alphaOverTime 0/0.5\n";
    // The settings are both the input and the expected output, so they have to be listed in the
    // order in which the template writes them. The lifetime given here replaces the one from the
    // first script.
    runScript(settings);
    const auto [script, rerun] = scriptAndRerun("spark");
    EXPECT_EQ(script, "ObjectTemplate.create Particle spark\n" + settings);
    // Equal prints show that each written line can be read back, including the geometry with its
    // prefix and curves with several keys.
    EXPECT_EQ(rerun, script);
}

TEST_F(ParticleCommandsTest, ASpriteParticleTemplateWritesItsSettingsAndReadsThemBack)
{
    // None of these settings reaches the script: the mipmap line is written only along with a
    // texture, and the animation speed only with more than one frame.
    runScript("ObjectTemplate.create SpriteParticle smoke\n"
              "ObjectTemplate.useMipMaps 0\n"
              // One frame is no animation.
              "ObjectTemplate.numAnimationFrames 1\n"
              "ObjectTemplate.animationSpeed CRD_NONE/3/0/0\n");
    // Two lines appear although nobody set them, the initial rotation and the colour curve, which
    // is still empty and ends in a space. A new sprite script is therefore never just its create
    // line.
    EXPECT_EQ(scriptOfTemplate("smoke"), "ObjectTemplate.create SpriteParticle smoke\n"
                                         "ObjectTemplate.initRotation CRD_NONE/1/0/0\n"
                                         "ObjectTemplate.colorRGBAOverTime \n");

    // Every line that the commands can make differ from its default.
    const std::string settings = "ObjectTemplate.hasCollisionPhysics 1\n"
                                 "ObjectTemplate.hasResponsePhysics 1\n"
                                 "ObjectTemplate.timeToLive CRD_UNIFORM/1/1/0\n"
                                 "ObjectTemplate.size CRD_NONE/3/0/0\n"
                                 "ObjectTemplate.gravityModifier CRD_NONE/0.5/0/0\n"
                                 "ObjectTemplate.drag CRD_NONE/0.1/0/0\n"
                                 "ObjectTemplate.sizeOverTime 0/1|100/2\n"
                                 "ObjectTemplate.gravityModifierOverTime 0/2\n"
                                 "ObjectTemplate.dragOverTime 0/3\n"
                                 "ObjectTemplate.turnsInMovingDirection 1\n"
                                 "ObjectTemplate.initRotation CRD_UNIFORM/0/360/0\n"
                                 "ObjectTemplate.useUVRotation 1\n"
                                 "ObjectTemplate.XYSizeRatio CRD_NONE/2/0/0\n"
                                 "ObjectTemplate.srcBlendMode BMOne\n"
                                 "ObjectTemplate.destBlendMode BMOne\n"
                                 "ObjectTemplate.rotationSpeed CRD_NONE/5/0/0\n"
                                 "ObjectTemplate.XYSizeRatioOverTime 0/1\n"
                                 "ObjectTemplate.rotationSpeedOverTime 0/4\n"
                                 "ObjectTemplate.colorRGBAOverTime 0/255/128/0/255|100/0/0/0/0\n"
                                 "ObjectTemplate.alphaTestRef CRD_NONE/0.5/0/0\n"
                                 "ObjectTemplate.alphaTestRefOverTime 0/0.25\n"
                                 "ObjectTemplate.hasStaticColor 1\n"
                                 "ObjectTemplate.numAnimationFrames 4\n"
                                 "ObjectTemplate.initAnimationFrame CRD_UNIFORM/0/3/0\n"
                                 "ObjectTemplate.animationSpeed CRD_NONE/2/0/0\n"
                                 "ObjectTemplate.animationSpeedOverTime 0/1|100/3\n";
    // The lifetime has equal a and b on purpose. Building the particle system copies a into b, so
    // 1/2 would come back as 1/1 and the texts would differ, while 1/1 is unchanged by it. The
    // frame count of 4 is what lets the three animation lines after it be written. Texture and
    // mipmaps are left to the next test.
    runScript(settings);
    const auto [script, rerun] = scriptAndRerun("smoke");
    // The complete text is compared, so a missing line, an extra one or a changed order fails.
    EXPECT_EQ(script, "ObjectTemplate.create SpriteParticle smoke\n" + settings);
    EXPECT_EQ(rerun, script);
}

TEST_F(ParticleCommandsTest, TheTextureLinesNeedATextureAndAnimationLinesMoreThanOneFrame)
{
    run("ObjectTemplate.create SpriteParticle smoke");
    auto* smoke = dynamic_cast<SpriteParticleNewTemplate*>(m_templates->getTemplate("smoke"));
    ASSERT_NE(smoke, nullptr);
    // Set directly on the particle system template, because the texture command used in the table
    // above still answers an empty name after it was given smoke.dds.
    smoke->particleSystemTemplate().setTexture("smoke.dds");
    // The same setting that was dropped from the script in the previous test is written here, now
    // that there is a texture.
    run("ObjectTemplate.useMipMaps 0");
    // Two is the smallest count that brings out the frame lines, as a count of 1 wrote none of
    // them in the previous test.
    run("ObjectTemplate.numAnimationFrames 2");
    // The frame lines are written at their defaults too; the curve only with a key.
    EXPECT_EQ(scriptOfTemplate("smoke"), "ObjectTemplate.create SpriteParticle smoke\n"
                                         "ObjectTemplate.texture smoke.dds\n"
                                         "ObjectTemplate.useMipMaps 0\n"
                                         "ObjectTemplate.initRotation CRD_NONE/1/0/0\n"
                                         "ObjectTemplate.colorRGBAOverTime \n"
                                         "ObjectTemplate.numAnimationFrames 2\n"
                                         "ObjectTemplate.initAnimationFrame CRD_NONE/1/0/0\n"
                                         "ObjectTemplate.animationSpeed CRD_NONE/1/0/0\n");
}

} // namespace
} // namespace vhtest::effects
