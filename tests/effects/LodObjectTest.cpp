// Level-of-detail objects made by their template: their levels, the child
// the selector picks (or the most detailed one), and the input ids and
// messages that reach the levels.
#include <gtest/gtest.h>

#include "effects/LodFixture.h"
#include "effects/LodObjectTemplate.h"

namespace vhtest::effects {
namespace {

class LodObjectTest : public LodTest {
protected:
    LodObjectTest()
    {
        m_lodTemplate = static_cast<LodObjectTemplate*>(m_templates->createTemplate("LodObject", "tank_lod"));
        for (int i = 0; i < 3; ++i)
            m_lodTemplate->addTemplate("thing");
        m_lodTemplate->setInputId(2, 2);
    }

    LodObject* makeLod()
    {
        auto* lod = static_cast<LodObject*>(static_cast<IObject*>(m_lodTemplate->createObject()));
        lod->init();
        return lod;
    }

    LodObjectTemplate* m_lodTemplate = nullptr;
};

TEST_F(LodObjectTest, TheSelectorPicksTheChildAndForcingGivesTheMostDetailedOne)
{
    // No selector: the most detailed level.
    LodObject* plain = makeLod();
    ASSERT_EQ(plain->getLodChilds().size(), 3u);
    std::vector<IObject*> levels(plain->getLodChilds().begin(), plain->getLodChilds().end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levels[static_cast<std::size_t>(i)]->getChildId(), i);
    EXPECT_EQ(plain->getLodSelector(), nullptr);
    EXPECT_EQ(plain->getChild(), levels[0]);

    auto* compare = static_cast<ICompareLodSelectorTemplate*>(
        m_selectors.getTemplate("CompareSelector")->queryInterface(IID_ICompareLodSelectorTemplate));
    compare->addLodComparison(1.0f);
    compare->addLodComparison(2.0f);
    compare->addLodComparison(3.0f);
    m_lodTemplate->setLodSelector("CompareSelector");
    LodObject* lod = makeLod();
    ASSERT_NE(lod->getLodSelector(), nullptr);
    levels.assign(lod->getLodChilds().begin(), lod->getLodChilds().end());
    struct Case {
        float value;
        bool force;
        IObject* child;
    } cases[] = {{0.0f, false, levels[0]}, {2.0f, false, levels[1]}, {2.0f, true, levels[0]},
                 {5.0f, false, levels[2]}, {10.0f, false, levels[0]}}; // a level past the children
    for (const Case& c : cases) {
        lod->getLodSelector()->setLodSelectorCompareValue(c.value);
        ILodObject::forceHighestLod = c.force;
        EXPECT_EQ(lod->getChild(), c.child) << c.value << " " << c.force;
    }
    ILodObject::forceHighestLod = false;

    // An unknown name keeps the selector.
    ILodSelector* before = lod->getLodSelector();
    EXPECT_FALSE(lod->setLodSelector("nobody"));
    EXPECT_EQ(lod->getLodSelector(), before);

    // Input ids by entry; a negative one is the object's own.
    lod->setInputId(5);
    EXPECT_EQ(levels[1]->getInputId(), 5);
    EXPECT_EQ(levels[2]->getInputId(), 2);

    // Removing every level clears the children flag; adding one sets it.
    for (IObject* level : levels)
        lod->removeChild(level);
    EXPECT_EQ(lod->m_flags & OFHasChildren, 0u);
    EXPECT_EQ(lod->getChild(), nullptr);
    lod->addChild(levels[0]);
    EXPECT_NE(lod->m_flags & OFHasChildren, 0u);
    EXPECT_EQ(levels[0]->m_parent, lod);
    lod->removeChild(levels[1]);
    EXPECT_TRUE(m_debug.contains(c_DTWarning, "tried to break a non child->parent relation"));
    levels[1]->immediateDestroy();
    levels[2]->immediateDestroy();
    lod->immediateDestroy();
    plain->immediateDestroy();
}

TEST_F(LodObjectTest, TheTemplateScriptEndsWithTheSelectorLine)
{
    const std::string empty = scriptOf(m_lodTemplate);
    EXPECT_TRUE(empty.ends_with("ObjectTemplate.lodSelector \n")) << empty;
    m_lodTemplate->setLodSelector("near");
    EXPECT_TRUE(scriptOf(m_lodTemplate).ends_with("\nObjectTemplate.lodSelector near\n"));
}

} // namespace
} // namespace vhtest::effects
