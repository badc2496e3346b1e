// The four selector kinds: the level each answers by distance (with and
// without a render view), by compare value and by the destroyed switch; the
// path to the measured object; and the scripts their templates write.
#include <gtest/gtest.h>

#include "effects/CompareLodSelector.h"
#include "effects/DistCompareLodSelector.h"
#include "effects/DistCompareLodSelector2.h"
#include "effects/DistLodSelector.h"
#include "effects/LodFixture.h"
#include "support/FakeLodObject.h"
#include "support/FakePhysicsNode.h"

namespace vhtest::effects {
namespace {

// Builds selector templates, makes selectors from them and checks which level each selector
// answers. at() supplies an object at a known distance and levelOf() asks for its level directly,
// while the path test goes through getLodLevel() so that the path is followed. Answers also depend
// on globals that the tests change on the way: the render view, the distance factor and the switch
// of the second distance-compare kind. The fixture resets these between tests. The last two tests
// cover the script text and the manager's rules for names and the active template.
class LodSelectorTest : public LodTest {
protected:
    // An object at that distance from the camera, whose radius counts as none.
    IObject* at(float distance)
    {
        // Qualified because the make() template of LodTest hides the one in WorldTest.
        IObject* o = WorldTest::make();
        o->setAbsolutePosition(Pos3(distance, 0.0f, 0.0f));
        o->m_flags |= OFRadiusDirty;
        return o;
    }

    static u32 levelOf(const Selector& s, IObject* o)
    {
        // Measures the given object itself, without following the selector's path. The cast relies
        // on every selector kind used here deriving from PathLodSelector.
        return static_cast<PathLodSelector*>(s.get())->getLodLevelRelative(o);
    }
};

TEST_F(LodSelectorTest, DistancesSwitchEarlierThroughTheRenderViewsFieldOfView)
{
    auto* t = make<IDistLodSelectorTemplate>(CID_DistLodSelectorTemplate, "near");
    t->addLodDistance(100.0f);
    t->addLodDistance(50.0f);
    EXPECT_EQ(t->getLodLevelCount(), 3u);
    // Sorted on insertion: 100 was added first, yet 50 is at index 0. An index past the end, such
    // as 5, answers 0.
    EXPECT_FLOAT_EQ(t->getLodDistance(0), 50.0f);
    EXPECT_FLOAT_EQ(t->getLodDistance(5), 0.0f);
    const Selector s = selectorOf(t);
    // Without a view a limit belongs to the nearer level: 50 is still level 0 and 50.1 is level 1.
    // With the view the limits come sooner, so 47.8 is already level 1 and 95.5 already level 2,
    // where the same distances without it give 0 and 1.
    struct Case {
        bool view;
        float distance;
        u32 level;
    } cases[] = {
        {true, 40.0f, 0},  {true, 47.8f, 1},   {true, 95.5f, 2},
        {false, 47.8f, 0}, {false, 50.0f, 0},  {false, 50.1f, 1},
        {false, 95.5f, 1}, {false, 100.5f, 2},
    };
    for (const Case& c : cases) {
        // The view is looked up at each query, so a single selector serves both halves of the
        // table.
        rend::renderView = c.view ? &m_view : nullptr;
        EXPECT_EQ(levelOf(s, at(c.distance)), c.level) << c.view << " " << c.distance;
    }

    // A factor of 4 makes every object twice as far away.
    rend::renderView = nullptr;
    // The factor applies to the squared distance, so 4 doubles the distance itself: 26 counts as
    // 52, past 50, and 50.5 counts as 101, past 100.
    LodObject::m_distanceLodFactor = 4.0f;
    EXPECT_EQ(levelOf(s, at(26.0f)), 1u);
    EXPECT_EQ(levelOf(s, at(50.5f)), 2u);

    // Values added later reach only the selectors made afterwards.
    LodObject::m_distanceLodFactor = 1.0f;
    // The selector s keeps the limits 50 and 100 it was made with, so 20 stays level 0. A new
    // selector has 10, 50 and 100, and puts 20 at level 1.
    t->addLodDistance(10.0f);
    EXPECT_EQ(levelOf(s, at(20.0f)), 0u);
    EXPECT_EQ(levelOf(selectorOf(t), at(20.0f)), 1u);
}

TEST_F(LodSelectorTest, CompareValuesChooseTheLevelOfTheCompareKinds)
{
    auto* compare = make<ICompareLodSelectorTemplate>(CID_CompareLodSelectorTemplate, "c");
    compare->addLodComparison(0.5f);
    auto* onOff = make<IDistCompareLodSelectorTemplate>(CID_DistCompareLodSelectorTemplate, "onOff");
    onOff->addLodComparison(0.5f);
    // This kind takes its limit as a squared distance, 50 * 50, unlike the plain distance kind
    // above.
    onOff->addLodDistance(2500.0f);
    auto* graded = make<IDistCompareLodSelectorTemplate>(CID_DistCompareLodSelectorTemplate, "graded");
    // Within the limit the level is the number of comparisons the value exceeds, and here they are
    // not squared. A value of 1 passes only 0.5 and gives level 1, while 3 passes both and gives
    // level 2; against the squares 0.25 and 4 it would give only 1. Beyond the limit the answer is
    // 0, as for 3 at distance 60.
    graded->addLodComparison(2.0f);
    graded->addLodComparison(0.5f);
    graded->addLodDistance(2500.0f);
    auto* dist = make<IDistLodSelectorTemplate>(CID_DistLodSelectorTemplate, "d");
    const Selector c = selectorOf(compare), o = selectorOf(onOff), g = selectorOf(graded), d = selectorOf(dist);
    struct Case {
        // A pointer to the smart pointer, so the table takes no further references to the
        // selectors.
        const Selector* selector;
        float value;
        float distance; // beyond 50 lies past the limit of 2500
        u32 level;
    } cases[] = {
        // Compared with the square of the comparison, 0.25.
        {&c, 0.2f, 0.0f, 0}, {&c, 0.25f, 0.0f, 0}, {&c, 0.3f, 0.0f, 1},
        // The single comparison 0.5 is an on-off switch at any distance.
        {&o, 1.0f, 60.0f, 1}, {&o, 0.5f, 0.0f, 1}, {&o, 0.0f, 0.0f, 0},
        {&g, 3.0f, 60.0f, 0}, {&g, 1.0f, 40.0f, 1}, {&g, 3.0f, 40.0f, 2},
    };
    for (const Case& k : cases) {
        (*k.selector)->setLodSelectorCompareValue(k.value);
        EXPECT_EQ(levelOf(*k.selector, at(k.distance)), k.level) << k.value << " " << k.distance;
    }
    // The value stays in the selector until the next set, and the last row gave this one 3.
    EXPECT_FLOAT_EQ(g->getLodSelectorCompareValue(), 3.0f);
    // The distance kind has no compare value.
    d->setLodSelectorCompareValue(7.0f);
    EXPECT_FLOAT_EQ(d->getLodSelectorCompareValue(), 0.0f);
}

TEST_F(LodSelectorTest, TheSecondDistanceCompareKindAnswersOnlyWhileSwitchedOn)
{
    auto* t = make<IDistCompareLodSelectorTemplate2>(CID_DistCompareLodSelectorTemplate2, "wreck");
    t->addLodDistance(10.0f);
    t->addLodDistance(20.0f);
    // Adds one level after those of the distances: 10 and 20 give levels 0 to 2, and the destroyed
    // one is level 3.
    t->setHasDestroyedLod(true);
    const Selector s = selectorOf(t);
    auto* destroyed = static_cast<IDestroyedLodSelector*>(s->queryInterface(IID_IDestroyedLodSelector));
    ASSERT_NE(destroyed, nullptr);
    IObject* far = at(30.0f);
    destroyed->setUseDestroyedLod(true);
    // While the global switch is 0 the answer is level 0, even for a distant object with the
    // destroyed level in use.
    EXPECT_EQ(levelOf(s, far), 0u);
    // Has to come after the selector is made, since making one sets the switch back to 0.
    DistCompareLodSelector2Switch::m_comparisonLodSelectorValue = 1;
    EXPECT_EQ(levelOf(s, far), 3u);
    destroyed->setUseDestroyedLod(false);
    // Without the destroyed level the distances decide again: 30 is past both limits, and 15 below
    // is past only the first.
    EXPECT_EQ(levelOf(s, far), 2u);
    EXPECT_EQ(levelOf(s, at(15.0f)), 1u);
    // Making one clears the switch.
    selectorOf(t);
    // The temporary selector is released at once, so it is its creation that resets the switch.
    // This also affects selectors that already exist.
    EXPECT_EQ(DistCompareLodSelector2Switch::m_comparisonLodSelectorValue, 0);
}

TEST_F(LodSelectorTest, APathLeadsFromTheLevelOfDetailObjectToTheMeasuredOne)
{
    // root -> parent (lod, other "thing"), sibling far away.
    IObject* root = at(0.0f);
    IObject* parent = at(0.0f);
    IObject* sibling = at(30.0f);
    IObject* other = at(30.0f);
    auto* lod = new FakeLodObject(nullptr);
    auto* node = new FakePhysicsNode;
    lod->setComponent(IID_IPhysicsNode, node);
    // Gives up the test's own reference once the component is set, so node must not be used from
    // here on.
    node->release();
    root->addChild(parent);
    root->addChild(sibling);
    parent->addChild(lod);
    parent->addChild(other);
    // Set again after the objects are attached, so that the distance of 30 holds in the finished
    // tree.
    sibling->setAbsolutePosition(Pos3(30.0f, 0.0f, 0.0f));
    other->setAbsolutePosition(Pos3(30.0f, 0.0f, 0.0f));
    auto* t = make<IDistLodSelectorTemplate>(CID_DistLodSelectorTemplate, "d");
    // With a limit of 20 the level tells which object was measured: those at 0 give level 0 and
    // those at 30 give level 1.
    t->addLodDistance(20.0f);
    // Names match without regard to case, as ../THING shows. A path that finds nothing, by an
    // unknown name or by climbing above the root, answers level 0.
    struct Case {
        const char* path;
        u32 level;
    } cases[] = {
        {"", 0}, {"..", 0}, {"../sibling", 1}, {"/../sibling", 1}, {"../THING", 1}, {"../nobody", 0}, {"../../..", 0},
    };
    for (const Case& c : cases) {
        // The path is set before the selector is made, and each row makes a new one from the
        // template.
        t->setPath(c.path);
        EXPECT_EQ(selectorOf(t)->getLodLevel(lod), c.level) << c.path;
    }
    lod->immediateDestroy();
}

TEST_F(LodSelectorTest, TemplatesWriteTheirScriptsWithTheirOwnLineEnds)
{
    auto* d = make<IDistLodSelectorTemplate>(CID_DistLodSelectorTemplate, "d");
    d->addLodDistance(100.0f);
    d->addLodDistance(2.5f);
    d->setPath("..");
    auto* c = make<ICompareLodSelectorTemplate>(CID_CompareLodSelectorTemplate, "c");
    c->addLodComparison(1e6f);
    auto* dc = make<IDistCompareLodSelectorTemplate>(CID_DistCompareLodSelectorTemplate, "dc");
    dc->addLodComparison(0.5f);
    auto* dc0 = make<IDistCompareLodSelectorTemplate>(CID_DistCompareLodSelectorTemplate, "dc0");
    dc0->addLodDistance(2500.0f);
    auto* dc2 = make<IDistCompareLodSelectorTemplate2>(CID_DistCompareLodSelectorTemplate2, "dc2");
    dc2->addLodDistance(30.0f);
    dc2->addLodComparison(1.0f / 3.0f);
    dc2->setHasDestroyedLod(true);
    auto* plain2 = make<IDistCompareLodSelectorTemplate2>(CID_DistCompareLodSelectorTemplate2, "p2");
    // The make() helper returns different interfaces, so the lambda takes their common base and
    // asks it for the saveable one.
    const auto script = [](IBase* t) {
        return scriptOf(static_cast<io::IConsoleSaveable*>(t->queryInterface(io::IID_IConsoleSaveable)));
    };
    // The distances come out in sorted order, 2.5 before 100, although 100 was added first.
    EXPECT_EQ(script(d), "LodSelectorTemplate.create DistanceSelector d\r\n"
                         "LodSelectorTemplate.addLodDistance 2.5\r\nLodSelectorTemplate.addLodDistance 100\r\n");
    // Numbers are written with six significant digits, so a million becomes 1e+06 and a third,
    // further down, 0.333333.
    EXPECT_EQ(script(c), "LodSelectorTemplate.create CompareSelector c\r\nLodSelectorTemplate.addLodComparison 1e+06\r\n");
    EXPECT_EQ(script(dc), "\n\nrem *** dc ***\nLodSelectorTemplate.create DistCompareSelector dc\n"
                          "LodSelectorTemplate.addLodComparison 0.5\r\n");
    EXPECT_EQ(script(dc0), "\n\nrem *** dc0 ***\nLodSelectorTemplate.create DistCompareSelector dc0\n"
                           "LodSelectorTemplate.addLodDistance 2500\r\n");
    // Line ends vary within a single script: distances end in a carriage return and line feed,
    // comparisons in a line feed alone. Files are compared with this exact text, so the mix has to
    // be kept.
    EXPECT_EQ(script(dc2), "\n\nrem *** dc2 ***\nLodSelectorTemplate.create DistCompareSelector2 dc2\n"
                           "LodSelectorTemplate.hasDestroyedLod 1\nLodSelectorTemplate.addLodDistance 30\r\n"
                           "LodSelectorTemplate.addLodComparison 0.333333\n");
    // The destroyed setting is written only when it is on.
    EXPECT_EQ(script(plain2), "\n\nrem *** p2 ***\nLodSelectorTemplate.create DistCompareSelector2 p2\n");
}

TEST_F(LodSelectorTest, TheManagerKeepsOneTemplateANameWithoutRegardToCase)
{
    ASSERT_NE(m_selectors.createTemplate(CID_CompareLodSelectorTemplate, "b"), nullptr);
    ILodSelectorTemplate* a = m_selectors.createTemplate(CID_CompareLodSelectorTemplate, "A");
    // Refused although it asks for another kind, because names are shared by all kinds. The
    // refusal also leaves no template active.
    EXPECT_EQ(m_selectors.createTemplate(CID_DistLodSelectorTemplate, "a"), nullptr);
    EXPECT_EQ(m_selectors.getActive(), nullptr);
    EXPECT_EQ(m_selectors.getTemplate("a"), a);
    // A class id that belongs to no selector template gives null.
    EXPECT_EQ(m_selectors.createTemplate(CID_LodObject, "x"), nullptr);

    // A type word makes a template of that type under its own name; another word nothing.
    m_selectors.setActive(a);
    // A failed lookup leaves the active template alone, unlike a refused creation.
    EXPECT_EQ(m_selectors.getTemplate("nothing"), nullptr);
    EXPECT_EQ(m_selectors.getActive(), a);
    // This lookup creates the template and makes it active. The one below, in other letter case,
    // finds the same template and does not add a second.
    ILodSelectorTemplate* typed = m_selectors.getTemplate("DistanceSelector");
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getClassID(), CID_DistLodSelectorTemplate);
    EXPECT_EQ(m_selectors.getActive(), typed);
    EXPECT_EQ(m_selectors.getTemplate("distanceselector"), typed);

    // Written in name order, each after its header.
    m_selectors.deleteAll();
    for (const char* name : {"b", "A", "c"})
        m_selectors.createTemplate(CID_CompareLodSelectorTemplate, name);
    EXPECT_EQ(scriptOf(&m_selectors),
              "rem\rrem *** A ***\r\nrem\r\nLodSelectorTemplate.create CompareSelector A\r\n"
              "rem\rrem *** b ***\r\nrem\r\nLodSelectorTemplate.create CompareSelector b\r\n"
              "rem\rrem *** c ***\r\nrem\r\nLodSelectorTemplate.create CompareSelector c\r\n");

    // Selectors outlive their templates.
    auto* t = make<IDistLodSelectorTemplate>(CID_DistLodSelectorTemplate, "kept");
    t->addLodDistance(1.0f);
    const Selector s = selectorOf(t);
    m_selectors.deleteAll();
    EXPECT_EQ(m_selectors.getActive(), nullptr);
    EXPECT_EQ(m_selectors.getTemplate("kept"), nullptr);
    // The limit of 1 still applies after deleteAll(), because the selector holds its own values
    // and does not go back to its template.
    EXPECT_EQ(levelOf(s, at(5.0f)), 1u);
}

} // namespace
} // namespace vhtest::effects
