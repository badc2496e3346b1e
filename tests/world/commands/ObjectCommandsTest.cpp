// The groups Object and ObjectTemplate through the interpreter.
#include <algorithm>

#include "WorldCommandFixture.h"

namespace vhtest::world {
namespace {

using ObjectCommandsTest = WorldCommandsTest;

// A command and the flag bit it stands for.
struct FlagCase {
    // The name without its group; the tests put "Object." or "ObjectTemplate." in front.
    const char* command;
    // A mask with the one bit set, not a bit number.
    u32 bit;
};

TEST_F(ObjectCommandsTest, ObjectCommandsNeedAnActiveObject)
{
    // With no active object the rows are not reachable at all, so getters and setters give the
    // same answer.
    expectAnswers({
        {"Object.name", c_unknown},
        {"Object.isVisible 1", c_unknown},
        {"Object.setIsVisibleRecursive 1", c_unknown},
    });
    IObject* o = activate();
    o->setName("crate");
    // Quotes keep a name with a space in one argument. A position may be given with slashes or
    // commas but is answered with slashes.
    expectAnswers({
        {"Object.name", "crate"},
        {"Object.template", "thing"},
        {"Object.name \"big crate\"", ""},
        {"Object.name", "big crate"},
        {"Object.absolutePosition 1/2.5/-3", ""},
        {"Object.absolutePosition", "1/2.5/-3"},
        {"Object.absolutePosition 4,5,6", ""},
        {"Object.absolutePosition", "4/5/6"},
    });
    // Renaming through the console must also renew the lookup by name, which ignores case.
    EXPECT_EQ(m_manager->getObjectFromNameHash("BIG CRATE"), o);
    // An object can lose its template; the row then answers with a fixed text instead of following
    // the null pointer.
    o->m_template = nullptr;
    EXPECT_EQ(run("Object.template"), "NoObjectTemplate");
}

TEST_F(ObjectCommandsTest, FlagPropertiesSetAndReadOneBitOfTheActiveObject)
{
    const FlagCase cases[] = {
        {"isVisible", OFVisible},         {"isInTweakMode", OFTweakMode},     {"hasUpdate", OFHasUpdate},
        {"hasCollision", OFCollision},    {"isInGrid", OFInGrid},             {"hasDynamicShadow", OFDynamicShadow},
        {"isSaveable", OFSaveable},       {"isVisibleInEditor", OFVisibleInEditor},
    };
    IObject* o = activate();
    for (const FlagCase& c : cases) {
        const std::string line = std::string("Object.") + c.command;
        // Taken before the first write and compared at the end of the pass, so a command that
        // disturbs a neighbouring flag is caught.
        const u32 others = o->m_flags & ~c.bit;
        EXPECT_EQ(run(line + " 1"), "") << c.command;
        EXPECT_NE(o->m_flags & c.bit, 0u) << c.command;
        EXPECT_EQ(run(line), "1") << c.command;
        EXPECT_EQ(run(line + " 0"), "") << c.command;
        EXPECT_EQ(o->m_flags & c.bit, 0u) << c.command;
        EXPECT_EQ(run(line), "0") << c.command;
        // "true" is no bool text: the last value read, 0, is written again.
        EXPECT_EQ(run(line + " true"), "") << c.command;
        EXPECT_EQ(run(line), "0") << c.command;
        EXPECT_EQ(o->m_flags & ~c.bit, others) << c.command;
    }
}

TEST_F(ObjectCommandsTest, FlagChangesGoThroughTheObjectsOwnUpdate)
{
    // The flags decide which grid holds the object. A command that merely wrote the bit would pass
    // the previous test but leave the object in the wrong grid here.
    IObject* o = activate(OFCollision);
    const auto inGrid = [&](const ObjectMap& grid) { return grid.count(o->m_id) == 1; };
    // Without this starting point the absence checked after the next command would prove nothing.
    ASSERT_TRUE(inGrid(m_manager->getAllObjectsFromGrid()));
    // Losing collision moves the object to the grid for objects without it; losing isInGrid below
    // takes it out of that one too.
    run("Object.hasCollision 0");
    EXPECT_FALSE(inGrid(m_manager->getAllObjectsFromGrid()));
    EXPECT_TRUE(inGrid(m_manager->getAllNoCollisionObjectsFromGrid()));
    run("Object.isInGrid 0");
    EXPECT_FALSE(inGrid(m_manager->getAllNoCollisionObjectsFromGrid()));
}

TEST_F(ObjectCommandsTest, RecursiveFlagMethodsReachEveryObjectBelow)
{
    const FlagCase cases[] = {
        {"setIsInTweakModeRecursive", OFTweakMode},
        {"setIsVisibleRecursive", OFVisible},
        {"setIsSaveableRecursive", OFSaveable},
        {"setIsDisabledRecursive", OFDisabled},
    };
    // The tree is root over child and sibling, with grandchild under child, so the walk has to go
    // both sideways and two levels down.
    IObject* root = activate();
    IObject* child = make();
    IObject* sibling = make();
    IObject* grandchild = make();
    root->addChild(child);
    root->addChild(sibling);
    child->addChild(grandchild);
    // Never attached to the tree, so its whole flag word has to stay as it was.
    IObject* outside = make();
    const u32 outsideFlags = outside->m_flags;
    const std::vector<IObject*> tree{root, child, sibling, grandchild};
    for (const FlagCase& c : cases) {
        // On, off and on again shows a change in both directions whatever state the flag starts
        // in.
        for (const char* value : {"1", "0", "1"}) {
            EXPECT_EQ(run(std::string("Object.") + c.command + " " + value), "") << c.command;
            const bool on = value[0] == '1';
            for (IObject* o : tree)
                EXPECT_EQ((o->m_flags & c.bit) != 0, on) << c.command << " " << value;
        }
        EXPECT_EQ(outside->m_flags, outsideFlags) << c.command;
    }
}

TEST_F(ObjectCommandsTest, RotationTurnsARootInTheWorldAndAChildInItsParent)
{
    IObject* root = activate();
    root->setAbsolutePosition(Pos3(5, 6, 7));
    // The root starts tilted by 10/20/30, so a command that added to the old rotation instead of
    // replacing it would not read back as 90. The matrix also carries 5/6/7, because setting the
    // whole transformation replaces the position as well.
    Mat4 tilted;
    setRotation(tilted, Vec3(10, 20, 30));
    tilted.setTranslation(Vec3(5, 6, 7));
    root->setAbsoluteTransformation(tilted);
    // Read back as the matrix gives the angles: no pitch is -asin(0), "-0".
    expectAnswers({
        {"Object.rotation 90/0/0", ""},
        {"Object.rotation", "90/-0/0"},
        {"Object.absolutePosition", "5/6/7"},
    });
    IObject* child = make();
    root->addChild(child);
    // With an identity relative matrix the child shares the root's 90 degree turn in the world.
    // Reading 0 from it below therefore shows that a child's rotation is given relative to its
    // parent.
    child->setRelativeTransformation(Mat4());
    m_manager->setActiveObject(child);
    expectAnswers({
        {"Object.rotation", "0/-0/0"},
        {"Object.rotation 0/0/45", ""},
        {"Object.rotation", "0/-0/45"},
    });
    // Turning the child must leave the parent as it was.
    m_manager->setActiveObject(root);
    EXPECT_EQ(run("Object.rotation"), "90/-0/0");
}

TEST_F(ObjectCommandsTest, InitGridRefusesAnAreaThatIsNotASquare)
{
    // Active with the manager alone.
    const std::vector<std::string> refused = {
        "Object.initGrid 0/0 100/50 5 0/0/0",
        "Object.initGrid 100000/100000 -100000/-100000 5 0/0/600",
        "Object.initGrid 0/0 inf/inf 5 0/0/0",
    };
    for (const std::string& line : refused) {
        // Cleared on each pass, so the one warning expected belongs to this line. The answer is
        // empty for refused and accepted areas alike, which leaves the debug records as the only
        // sign.
        m_debug.clear();
        EXPECT_EQ(run(line), "") << line;
        EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u) << line;
    }
    m_debug.clear();
    // Both sides measure 1024, so the area is taken and nothing is logged. In the second refused
    // line the sides are equal too, but at -200000, so equal sides alone are not enough.
    EXPECT_EQ(run("Object.initGrid -512/-512 512/512 5 0/0/0"), "");
    EXPECT_TRUE(m_debug.records().empty());
}

TEST_F(ObjectCommandsTest, CreateTakesTheFirstClassThatBeginsWithTheNameInAnyCase)
{
    struct CreateCase {
        const char* line;
        const char* answer;
        u32 classId; // of the current template afterwards; 0 for none
    };
    // The cases build on each other: ROCK is refused because the first line already made rock,
    // whatever the class asked for. "simple" fits two classes and takes SimpleBundle, the earlier
    // one in the listing below, while "SIMPLEo" fits SimpleObject alone.
    const CreateCase cases[] = {
        {"ObjectTemplate.create SIMPLEo rock", "rock", c_testClass},
        {"ObjectTemplate.create simple bush", "bush", c_simpleBundleClass},
        {"ObjectTemplate.create bU crate", "crate", c_bundleClass},
        {"ObjectTemplate.create Camera \"big eye\"", "big eye", c_cameraClass},
        {"ObjectTemplate.create Bundle ROCK", "NoObjectTemplate", 0},
        {"ObjectTemplate.create Bundle tree", "tree", c_bundleClass},
        {"ObjectTemplate.create Nothing shrub", "NoObjectTemplate", 0},
    };
    for (const CreateCase& c : cases) {
        EXPECT_EQ(run(c.line), c.answer) << c.line;
        // A failed create leaves no template active, not the previous one, so lines that follow
        // cannot change the wrong template.
        IObjectTemplate* current = m_templates->getActiveObjectTemplate();
        EXPECT_EQ(current ? current->getClassID() : 0u, c.classId) << c.line;
        EXPECT_EQ(run("ObjectTemplate.name"), current ? c.answer : c_unknown) << c.line;
    }
    EXPECT_EQ(m_templates->getTemplate("shrub"), nullptr);
    EXPECT_EQ(m_templates->getTemplate("rock")->getClassID(), c_testClass); // the first one stays
    EXPECT_EQ(run("ObjectTemplate.listTemplateClasses"), "Bundle\nCamera\nSimpleBundle\nSimpleObject\n");
}

TEST_F(ObjectCommandsTest, ATemplateIsFoundUnderTheNameItWasGiven)
{
    // Control characters never reach a template's name, nor its lookup key.
    EXPECT_EQ(run("ObjectTemplate.create Bundle \"bell\ahouse\""), "bellhouse");
    // The lookup key is the cleaned name, so the plain spelling finds the template and a second
    // create under it is refused as a duplicate.
    EXPECT_EQ(m_templates->getTemplate("bellhouse"), m_templates->getActiveObjectTemplate());
    EXPECT_EQ(run("ObjectTemplate.create Bundle bellhouse"), "NoObjectTemplate");
}

TEST_F(ObjectCommandsTest, TemplateFlagPropertiesSetAndReadOneBitOfTheActiveTemplate)
{
    const FlagCase cases[] = {
        {"saveInSeparateFile", TFSaveInSeparateFile},   {"createNotInGrid", TFCreateNotInGrid},
        {"createInvisible", TFCreateInvisible},         {"createVisibleInEditor", TFCreateVisibleInEditor},
        {"isNotSaveable", TFIsNotSaveable},             {"templateHasBeenUsed", TFTemplateHasBeenUsed},
        {"preCacheObject", TFPreCacheObject},           {"removeAtRestart", TFRemoveAtRestart},
    };
    // Run before a template is made active, when the row cannot be reached yet.
    EXPECT_EQ(run("ObjectTemplate.preCacheObject 1"), c_unknown);
    m_templates->setActiveObjectTemplate(m_template);
    for (const FlagCase& c : cases) {
        const std::string line = std::string("ObjectTemplate.") + c.command;
        expectAnswers({{line, "0"}, {line + " 1", ""}, {line, "1"}});
        // Compares the whole word, not just the bit: the template starts with no flags, and each
        // pass returns it to 0 so the next one can rely on that.
        EXPECT_EQ(m_template->getFlags(), c.bit) << c.command;
        expectAnswers({{line + " 0", ""}, {line, "0"}});
        EXPECT_EQ(m_template->getFlags(), 0u) << c.command;
    }
}

} // namespace
} // namespace vhtest::world
