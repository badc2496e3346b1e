/*
 * Exercises the manager that creates, stores and finds geometry templates by name. A template
 * enters by createTemplate, by addTemplate, or by a lookup whose name holds a type and a colon.
 * Lookups ignore case and mark what they find as used, and both the used list and the script come
 * out in name order. The manager also keeps one active template, which creating and adding change.
 * The last tests cover the messages of the console-level create function and the module's class
 * list.
 */
#include "geometry/GeometryTemplateManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Component.h"
#include "console/Console.h"
#include "geometry/GeometryBaseModule.h"
#include "geometry/GeometryCommands.h"
#include "geometry/StandardMeshTemplate.h"
#include "io/MemStream.h"
#include "support/CollisionClasses.h"
#include "support/DebugRecorder.h"
#include "world/BundleTemplate.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::GeometryTemplateManager;
using geom::IGeometryTemplate;

// A template that cannot write itself.
class PlainTemplate : public SimpleComponent<IGeometryTemplate, geom::IID_IGeometryTemplate> {
public:
    u32 getClassID() const override { return 1; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    geom::IGeometry* createGeometry() override { return nullptr; }

private:
    std::string m_name;
};

class GeometryTemplateManagerTest : public ::testing::Test {
protected:
    // The manager exists before the module is registered, since members are built ahead of this
    // body; it must therefore look up classes when a template is created, not when it is
    // constructed itself.
    GeometryTemplateManagerTest()
    {
        auto module = SmartPtr<geom::GeometryBaseModule>::adopt(new geom::GeometryBaseModule);
        registry.classes().registerModule(module.get());
    }

    std::vector<std::string> names(const std::list<IGeometryTemplate*>& list)
    {
        std::vector<std::string> out;
        for (IGeometryTemplate* t : list)
            out.push_back(t->getName());
        return out;
    }

    CollisionClasses registry;
    GeometryTemplateManager manager{registry.classes()};
};

TEST_F(GeometryTemplateManagerTest, NamesAreUniqueWithoutCaseAndAFailedCreateClearsTheActiveTemplate)
{
    IGeometryTemplate* hull = manager.createTemplate("standardmesh", "tank/Hull");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getName(), "tank/Hull");
    EXPECT_EQ(hull->getClassID(), geom::CID_StandardMeshTemplate);
    EXPECT_EQ(manager.getActive(), hull);
    // This has to come before the first getTemplate, which is what sets m_used.
    EXPECT_FALSE(hull->m_used);

    // The name differs only in case, so it counts as taken: nothing is made and the active
    // template is dropped.
    EXPECT_EQ(manager.createTemplate("StandardMesh", "TANK/hull"), nullptr);
    EXPECT_EQ(manager.getActive(), nullptr);
    EXPECT_EQ(manager.getTemplate("TANK/HULL"), hull);
    EXPECT_TRUE(hull->m_used);

    // The hull is made active again so that there is something to keep: an unknown type fails
    // without touching the active template, unlike a taken name.
    manager.setActive(hull);
    EXPECT_EQ(manager.createTemplate("NoSuchType", "other"), nullptr);
    EXPECT_EQ(manager.getTemplate("other"), nullptr);
    EXPECT_EQ(manager.getActive(), hull);
}

TEST_F(GeometryTemplateManagerTest, AColonNameMakesAndInitialisesATemplateStoredUnderTheWholeName)
{
    // The text before the colon is the type and the rest becomes the file. The later lookup in
    // other case finds the stored template instead of making a second one.
    IGeometryTemplate* box = manager.getTemplate("StandardMesh:fixture/box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getName(), "StandardMesh:fixture/box");
    EXPECT_EQ(static_cast<geom::StandardMeshTemplate*>(box)->getFile(), "fixture/box");
    EXPECT_TRUE(box->m_used);
    EXPECT_EQ(manager.getActive(), box);
    EXPECT_EQ(manager.getTemplate("standardmesh:FIXTURE/box"), box);

    EXPECT_EQ(manager.getTemplate("Nothing:fixture/box"), nullptr);
    // The part after the colon is no name of its own.
    EXPECT_EQ(manager.getTemplate("fixture/box"), nullptr);
}

TEST_F(GeometryTemplateManagerTest, UsedTemplatesAndTheScriptFollowNameOrder)
{
    for (const char* name : {"b", "C", "a"})
        manager.createTemplate("StandardMesh", name);
    auto plain = SmartPtr<PlainTemplate>::adopt(new PlainTemplate);
    manager.addTemplate(plain.get(), "B2");
    EXPECT_EQ(manager.getActive(), plain.get());
    manager.getTemplate("c");
    manager.getTemplate("A");
    // C was looked up first, yet a leads: the list follows the names, not the order of use. The
    // other two were not looked up and stay out.
    EXPECT_EQ(names(manager.getAllUsedTemplates()), (std::vector<std::string>{"a", "C"}));

    auto script = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    EXPECT_TRUE(manager.makeScript(static_cast<io::IMemStream*>(script.get())));
    const std::string text(static_cast<const char*>(script->getPtr()), script->getSize());
    // Case is ignored in sorting, so B2 falls between b and C. The template that cannot write
    // itself gets a remark under its heading, and makeScript still succeeds.
    EXPECT_EQ(text, "rem\nrem *** a ***\nrem\n"
                    "rem\nrem *** b ***\nrem\n"
                    "rem\nrem *** B2 ***\nrem\nrem Geometry template doesn't support saving to console!\n"
                    "rem\nrem *** C ***\nrem\n");

    manager.deleteAll();
    EXPECT_EQ(manager.getActive(), nullptr);
    EXPECT_TRUE(manager.getAllUsedTemplates().empty());
    // The manager has let go of its reference, leaving just the one held by plain.
    EXPECT_EQ(plain->getRefCount(), 1u);
}

// An unknown type stops the level's own scripts; a script run later only
// warns, and a typed line is the operator's to see in its answer.
TEST(GeometryTemplateCreate, AnUnknownTypeIsAnErrorWhileLoadingAWarningLaterAndSilentWhenTyped)
{
    struct Case {
        bool loading;
        const char* workingPath;
        int records;
        DebugType type;
    };
    // The main console and the loading flag are shared beyond this test, so the path is kept here
    // and both are put back after the loop.
    const std::string path = io::mainConsole->getWorkingPath();
    for (const Case& c : {Case{true, "levels/hill/", 1, c_DTError}, Case{false, "levels/hill/", 1, c_DTWarning},
                          Case{false, "", 0, c_DTWarning}}) {
        DebugRecorder debug;
        world::BundleTemplate::setLevelLoading(c.loading);
        io::mainConsole->setWorkingPath(c.workingPath);
        EXPECT_EQ(geom::geometryTemplate_create("Nonsense", "other"), nullptr);
        ASSERT_EQ(debug.records().size(), static_cast<std::size_t>(c.records)) << c.loading << c.workingPath;
        if (c.records) {
            EXPECT_EQ(debug.texts(c.type), std::vector<std::string>{
                                               "GeometryTemplate type:Nonsense not found. File that fails:levels/hill/"});
        }
    }
    world::BundleTemplate::setLevelLoading(false);
    io::mainConsole->setWorkingPath(path);
}

} // namespace
} // namespace vhtest

namespace vhtest {
namespace {

// The registry sees the module's classes in its table order, the tree mesh
// template third.
TEST(GeometryBaseModuleClasses, TheTenClassesComeInTheirOrder)
{
    geom::GeometryBaseModule module;
    std::vector<ClassRegInfo> list;
    module.getClassList(list);
    std::vector<u32> ids;
    for (const ClassRegInfo& c : list)
        ids.push_back(c.classId);
    // Comparing whole vectors catches a class that is missing, added or moved.
    EXPECT_EQ(ids, (std::vector<u32>{geom::CID_GeometryTemplateManager, geom::CID_ParticleSystemTemplate,
                                     geom::CID_TreeMeshTemplate, geom::CID_SimpleGeom, geom::CID_SimpleGeomTemplate,
                                     geom::CID_StandardMeshTemplate, geom::CID_StandardMeshRenderer,
                                     geom::CID_GenericHeightMap, geom::CID_SkeletonCollisionMeshTemplate,
                                     geom::CID_AnimatedMeshTemplate}));
}

} // namespace
} // namespace vhtest
