// The effects module as a whole: its 93 rows in registration order, its type
// names, and the names that several template kinds share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FxFixture.h"
#include "effects/EffectIds.h"
#include "support/CommandListing.h"

namespace vhtest::effects {
namespace {

std::vector<std::string> rowsOf(const std::string& golden)
{
    return goldenRows("effects/" + golden);
}

// Joins the golden files of the kinds in the order in which the module must list them, so a row
// that is moved, lost or doubled fails here.
TEST(FxModule, ListsEveryKindsRowsInTheModulesOrder)
{
    std::vector<std::string> expected;
    for (const char* golden : {"emitter_commands.golden", "particle_commands.golden",
                               "sprite_particle_commands.golden"})
        for (const std::string& row : rowsOf(golden))
            expected.push_back(row);
    // The bundle file ends with the one "Debug" row, which the module lists
    // after the "skidMark" group.
    std::vector<std::string> bundle = rowsOf("bundle_commands.golden");
    // Guards back and pop_back, which are undefined on an empty vector, for instance if the golden
    // file gave no rows.
    ASSERT_FALSE(bundle.empty());
    const std::string debug = bundle.back();
    bundle.pop_back();
    expected.insert(expected.end(), bundle.begin(), bundle.end());
    for (const std::string& row : rowsOf("skidmark_commands.golden"))
        expected.push_back(row);
    expected.push_back(debug);

    const std::vector<std::string> listed = describeCommands(fxModuleCommands());
    // The count is checked first, so that a missing row stops the test with a short message
    // instead of two long lists.
    ASSERT_EQ(listed.size(), 93u);
    EXPECT_EQ(listed, expected);
    int perGroup[3] = {0, 0, 0};
    for (ConsoleObject* c : fxModuleCommands()) {
        EXPECT_EQ(c->getAccess(), fullAccess) << c->getFunctionName();
        const std::string group = c->getObjectName();
        // The first two slots take exact group names, and any other group falls into the last. 83
        // + 9 + 1 accounts for all 93 rows. The stored name starts in lower case although scripts
        // write "ObjectTemplate".
        perGroup[group == "objectTemplate" ? 0 : group == "skidMark" ? 1 : 2] += 1;
    }
    EXPECT_EQ(perGroup[0], 83);
    EXPECT_EQ(perGroup[1], 9);
    EXPECT_EQ(perGroup[2], 1);
}

// Adds the type names of the real template kinds that the base fixture leaves out, so that scripts
// can create them by name.
class FxModuleTest : public FxTest {
protected:
    FxModuleTest()
    {
        m_templates->registerTemplateClass(CID_EmitterTemplate, "Emitter");
        m_templates->registerTemplateClass(CID_LensFlareTemplate, "LensFlare");
        m_templates->registerTemplateClass(CID_ParticleTemplate, "Particle");
        m_templates->registerTemplateClass(CID_SpriteParticleNewTemplate, "SpriteParticle");
    }
    void activate(const std::string& name) { m_templates->setActiveObjectTemplate(m_templates->getTemplate(name)); }
};

TEST_F(FxModuleTest, TheActiveTemplatesKindPicksTheRowOfASharedName)
{
    // Each kind's own default lifetime tells which row answered.
    struct Case {
        const char* type;
        u32 classId;
    };
    const Case cases[] = {{"EffectBundle", CID_EffectBundleTemplate},
                          {"Emitter", CID_EmitterTemplate},
                          {"Particle", CID_ParticleTemplate},
                          {"SpriteParticle", CID_SpriteParticleNewTemplate}};
    for (const Case& c : cases) {
        // Each kind gets a template of its own name, and all four exist side by side for the
        // second half of the test.
        const std::string name = std::string("shared_") + c.type;
        // A successful create answers with the name of the new template.
        EXPECT_EQ(run(std::string("ObjectTemplate.create ") + c.type + " " + name), name);
        ASSERT_NE(m_templates->getTemplate(name), nullptr) << c.type;
        EXPECT_EQ(m_templates->getTemplate(name)->getClassID(), c.classId) << c.type;
    }
    // Set on one kind, read on the others: each keeps its own value.
    activate("shared_EffectBundle");
    // The value 7 must differ from the default lifetime of the other three kinds, or the checks
    // below could not tell a leaked write from a default.
    run("ObjectTemplate.timeToLive CRD_NONE/7/0/0");
    EXPECT_EQ(run("ObjectTemplate.timeToLive"), "CRD_NONE/7/0/0");
    for (const char* other : {"shared_Emitter", "shared_Particle", "shared_SpriteParticle"}) {
        activate(other);
        EXPECT_NE(run("ObjectTemplate.timeToLive"), "CRD_NONE/7/0/0") << other;
    }
    activate("shared_EffectBundle");
    // Making other templates active and reading them must leave the bundle's value as it was.
    EXPECT_EQ(run("ObjectTemplate.timeToLive"), "CRD_NONE/7/0/0");
}

TEST_F(FxModuleTest, SpritesAreCreatedByTheirTypeNameNotTheirClassName)
{
    EXPECT_EQ(run("ObjectTemplate.create SpriteParticle smoke"), "smoke");
    ASSERT_NE(m_templates->getTemplate("smoke"), nullptr);
    EXPECT_EQ(m_templates->getTemplate("smoke")->getClassID(), CID_SpriteParticleNewTemplate);
    // The answer is ignored; that nothing was created shows in the failed lookup. Scripts must use
    // the registered type name "SpriteParticle", even though the class id carries "New".
    run("ObjectTemplate.create SpriteParticleNew smoke2");
    EXPECT_EQ(m_templates->getTemplate("smoke2"), nullptr);
}

} // namespace
} // namespace vhtest::effects
