/*
 * Checks the script text that object templates save as, and how the template manager finds classes
 * by name, creates, looks up and deletes templates, streams references to them and pre-caches
 * their objects. The tests share the WorldTest fixture, which supplies the manager and a ready
 * template named "thing" with id 0. The script tests reach the saveable side of a template through
 * queryInterface and compare the whole text, so the order of the lines counts as much as their
 * content.
 */
#include "world/WorldFixture.h"

namespace vhtest::world {
namespace {

using TemplateScriptTest = WorldTest;

TEST_F(TemplateScriptTest, LinesFollowFlagsAndNetworkableInfo)
{
    struct Case {
        u32 flags;
        const char* info;
        const char* name;
        const char* expected;
    };
    // Networkable info comes straight after the create line and before the flag lines. Bits 32, 64
    // and 128 write nothing. In the last case the inner quotes and the control byte are dropped,
    // and the name, which has spaces, is written in quotes.
    const Case cases[] = {
        {0, "", "tank", "ObjectTemplate.create SimpleObject tank\n"},
        {2 | 16, "TankInfo", "tank",
         "ObjectTemplate.create SimpleObject tank\nObjectTemplate.setNetworkableInfo TankInfo\n"
         "ObjectTemplate.createNotInGrid 1\nObjectTemplate.isNotSaveable 1\n"},
        {32 | 64 | 128, "", "tank", "ObjectTemplate.create SimpleObject tank\n"},
        {1 | 4 | 8, "", "tank",
         "ObjectTemplate.create SimpleObject tank\nObjectTemplate.saveInSeparateFile 1\n"
         "ObjectTemplate.createInvisible 1\nObjectTemplate.createVisibleInEditor 1\n"},
        {0, "", "big \"gun\"\x01 two", "ObjectTemplate.create SimpleObject \"big gun two\"\n"},
    };
    for (const Case& c : cases) {
        IObjectTemplate* t = m_templates->createTemplate(c_testClass, c.name);
        ASSERT_NE(t, nullptr);
        t->updateFlags(c.flags, 0);
        t->setNetworkableInfo(c.info);
        EXPECT_EQ(scriptOf(static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable))),
                  c.expected)
            << c.flags;
        // Four of the cases use the name "tank", and creation fails while a template of that name
        // exists, so each one has to go before the next.
        m_templates->deleteTemplate(t);
    }
}

TEST_F(TemplateScriptTest, UnregisteredClassIsWrittenAsUnknown)
{
    // Class names are compared without case, so "simpleobject" takes over the entry of
    // SimpleObject and the fixture's template is left with a class id that has no name.
    m_templates->registerTemplateClass(c_testClass + 1000, "simpleobject"); // moves the name away
    EXPECT_EQ(scriptOf(static_cast<io::IConsoleSaveable*>(m_template->queryInterface(io::IID_IConsoleSaveable))),
              "ObjectTemplate.create UnknownTemplateClass thing\n");
}

using TemplateManagerTest = WorldTest;

TEST_F(TemplateManagerTest, ClassNamesMatchByPrefixWithTheSmallestIdFirst)
{
    m_templates->registerTemplateClass(38042, "Flag");
    m_templates->registerTemplateClass(38050, "FlagBase");
    // The text asked for must be the start of a registered name, not the reverse: "flag" fits both
    // 38042 and 38050 and gives the smaller, "FlagB" fits just 38050, and "SimpleObjectX" is
    // longer than the name it resembles and gives 0.
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName("flag"), 38042u);
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName("FlagB"), 38050u);
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName("simple"), c_testClass);
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName("SimpleObjectX"), 0u);
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName(""), c_bundleClass);
    m_templates->registerTemplateClass(38026, "SpawnPoint");
    m_templates->registerTemplateClass(38045, "spawnpoint");
    EXPECT_EQ(m_templates->getClassNameFromTemplateClassID(38045), "spawnpoint");
    EXPECT_EQ(m_templates->getClassNameFromTemplateClassID(38026), "UnknownTemplateClass");
}

TEST_F(TemplateManagerTest, DuplicateNamesFailAndLeaveNoActiveTemplate)
{
    EXPECT_EQ(m_template->getId(), 0u);
    // Template names are unique across classes and without regard to case, so a Bundle can't be
    // called "THING" beside "thing".
    EXPECT_EQ(m_templates->createTemplate(c_bundleClass, "THING"), nullptr);
    EXPECT_EQ(m_templates->getActiveObjectTemplate(), nullptr);
    EXPECT_EQ(m_templates->createTemplate("NoSuchClass", "other"), nullptr);
    EXPECT_EQ(m_templates->getTemplate("Thing"), m_template);
    IObjectTemplate* b = m_templates->createTemplate("Bundle", "crate");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getId(), 1u); // failures used no id
    // Giving a class id narrows the lookup: "crate" exists, but as a Bundle.
    EXPECT_EQ(m_templates->getTemplate("crate", c_testClass), nullptr);
    EXPECT_EQ(getActiveTemplate(c_bundleClass), b);
    EXPECT_EQ(getActiveTemplate(CID_ObjectTemplate), b); // reachable through its base class
    EXPECT_EQ(getActiveTemplate(c_testClass), nullptr);
    m_templates->deleteTemplate(b);
    IObjectTemplate* c = m_templates->createTemplate("Bundle", "crate");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getId(), 2u); // ids are never reused
}

TEST_F(TemplateManagerTest, StreamOperatorsOfTemplateReferences)
{
    std::ostringstream out;
    out << static_cast<const IObjectTemplate*>(m_template) << ' ' << static_cast<const IObjectTemplate*>(nullptr);
    EXPECT_EQ(out.str(), "thing NoObjectTemplate");
    std::istringstream in("THING NoObjectTemplate");
    const IObjectTemplate* a = nullptr;
    // Starts out non-null so that the null check below proves the read overwrote it.
    const IObjectTemplate* b = m_template;
    in >> a >> b;
    EXPECT_EQ(a, m_template);
    EXPECT_EQ(b, nullptr);
}

TEST_F(TemplateManagerTest, InitMarksTheTemplateUsedAndPreCacheThenDoesNothing)
{
    m_template->updateFlags(TFPreCacheObject, 0);
    // The first call makes an object and marks the template used; the second finds that mark and
    // makes none, which shows only because destroyObjects has emptied the registry in between.
    m_templates->preCacheObjects();
    EXPECT_TRUE(m_template->getFlags() & TFTemplateHasBeenUsed);
    EXPECT_EQ(m_manager->getAllRegisteredObjects().size(), 1u); // queued, not yet destroyed
    m_manager->destroyObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
    m_templates->preCacheObjects();
    EXPECT_TRUE(m_manager->getAllRegisteredObjects().empty());
}

} // namespace
} // namespace vhtest::world
