/*
 * Exercises the base template module through the class rows it hands out, the command rows it
 * registers, and the condition under which a command row is active. The class rows are created
 * directly through their factories under the real ids, while make() creates the same classes
 * through the template manager under ids shifted by c_baseClassOffset. The module instance behind
 * baseTemplateModule() is created once per process and its commands sit in the global
 * mainConsoleObjects, so both outlive a single test. Class rows and command rows are compared by
 * position, so reordering a table breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CommandListing.h"
#include "world/commands/BaseTemplateFixture.h"
#include "world/commands/CameraTemplateCommands.h"

namespace vhtest::world {
namespace {

using BaseTemplateModuleTest = BaseTemplateTest;

TEST_F(BaseTemplateModuleTest, ClassRowsMakeTheirClassesAndInitNamesTheTypeWords)
{
    std::vector<ClassRegInfo> rows;
    baseTemplateModule().getClassList(rows);
    const std::vector<std::pair<u32, std::string>> expected = {
        {50031, "kelv.sarn.world.ObjectTemplateManager.Standard"},
        {38001, "kelv.sarn.world.ObjectTemplate.Bundle"},
        {38002, cameraTemplateClassRow().name},
        {38007, "kelv.sarn.world.ObjectTemplate.EntryPoint"},
        {38013, "kelv.sarn.world.ObjectTemplate.RotationalBundle"},
        {38014, "kelv.sarn.world.ObjectTemplate.SimpleObject"},
        {38026, "kelv.sarn.world.ObjectTemplate.SpawnPoint"},
        {38027, freeCameraTemplateClassRow().name},
    };
    // An assert rather than an expect, because the loop below indexes expected by the row number.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].classId, expected[i].first) << i;
        EXPECT_EQ(rows[i].name, expected[i].second) << i;
        if (rows[i].create == nullptr)
            continue; // the camera classes are not built yet
        // A non-null outer object asks for aggregation, which the factories answer with null.
        EXPECT_EQ(rows[i].create(IID_IBase, m_templates), nullptr) << "aggregation, row " << i;
        EXPECT_EQ(rows[i].create(50099, nullptr), nullptr) << "unknown interface, row " << i;
        if (rows[i].classId == CID_ObjectTemplateManager) {
            IBase* manager = rows[i].create(IID_IObjectTemplateManager, nullptr);
            ASSERT_NE(manager, nullptr);
            // The count reaches 0 on the first release, so create hands its caller the sole
            // reference.
            EXPECT_EQ(manager->release(), 0u);
            continue;
        }
        // The cast down from IBase holds because the factory was asked for exactly this interface.
        auto* t = static_cast<IObjectTemplate*>(rows[i].create(IID_IObjectTemplate, nullptr));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->getClassID(), rows[i].classId);
        EXPECT_EQ(t->release(), 0u);
    }

    TemplateClassList classes;
    m_templates->getTemplateClasses(classes);
    for (auto [id, word] : std::vector<std::pair<u32, std::string>>{{38001, "Bundle"},
                                                                    {38002, "Camera"},
                                                                    {38007, "EntryPoint"},
                                                                    {38013, "RotationalBundle"},
                                                                    {38014, "SimpleObject"},
                                                                    {38026, "SpawnPoint"},
                                                                    {38027, "FreeCamera"}})
        EXPECT_EQ(m_templates->getClassNameFromTemplateClassID(id), word);
    // The lookup ignores case and accepts the beginning of a word: "spawn" finds SpawnPoint.
    EXPECT_EQ(m_templates->getClassIDFromTemplateClassName("spawn"), 38026u);

    // An instance of its own, because the release below drops the last reference, which must not
    // happen to the shared module.
    auto* module = new ObjTemplBaseModule;
    EXPECT_EQ(module->queryInterface(IID_IModule), static_cast<IModule*>(module));
    EXPECT_EQ(module->queryInterface(IID_IObjectTemplate), nullptr);
    std::vector<SingletonRegInfo> singletons;
    module->getSingletonList(singletons);
    EXPECT_TRUE(singletons.empty());
    EXPECT_EQ(module->release(), 0u);
}

TEST_F(BaseTemplateModuleTest, EveryRowInOrderMatchesTheTable)
{
    const std::vector<std::string> expected = goldenRows("world/commands/base_template_module.golden");
    // Stops before the comparison if the golden file yields the wrong number of rows; 89 is also
    // the sum of the runs in the next test.
    ASSERT_EQ(expected.size(), 89u);
    EXPECT_EQ(describeCommands(ObjTemplBaseModule::commands()), expected);
    // Registered once, however often the module starts.
    baseTemplateModule().init();
    // Counts matching pairs by address, so a row registered twice adds 2 and pushes the total past
    // 89.
    std::size_t registered = 0;
    for (ConsoleObject* c : mainConsoleObjects.getConsoleObjects())
        for (ConsoleObject* mine : ObjTemplBaseModule::commands())
            registered += c == mine;
    EXPECT_EQ(registered, 89u);
    // And still there after close.
    EXPECT_TRUE(baseTemplateModule().close());
    // The row has to find a live template after close too; "1" is the mass a new SimpleObject
    // template starts with.
    make("SimpleObject", "after close");
    EXPECT_EQ(run("ObjectTemplate.mass"), "1");
}

TEST_F(BaseTemplateModuleTest, EachRowIsActiveExactlyForTheTemplatesOfItsClass)
{
    // The class each row serves, by runs of the table.
    std::vector<u32> served;
    // Run lengths over the command table: rows 0-1 serve any object template, 2-57 the simple
    // object, 58-69 the bundle, 70-83 the rotational bundle, 84 the entry point and 85-88 the
    // spawn point. A row added to the table needs its run lengthened here.
    for (auto [count, classId] : std::vector<std::pair<int, u32>>{{2, CID_ObjectTemplate},
                                                                   {56, CID_SimpleObjectTemplate},
                                                                   {12, CID_BundleTemplate},
                                                                   {14, CID_RotationalBundleTemplate},
                                                                   {1, 38007},
                                                                   {4, 38026}})
        served.insert(served.end(), static_cast<std::size_t>(count), classId);
    const std::list<ConsoleObject*>& rows = ObjTemplBaseModule::commands();
    ASSERT_EQ(rows.size(), served.size());

    // The two edge cases come first: no active template, and a template of a class from outside
    // the module.
    std::vector<IObjectTemplate*> actives = {nullptr, m_templates->createTemplate(c_foreignClass, "foreign")};
    for (const char* word : {"SimpleObject", "Bundle", "RotationalBundle", "EntryPoint", "SpawnPoint"})
        actives.push_back(make(word, word));
    for (IObjectTemplate* active : actives) {
        // Set again for each pass, since making the list left the last template active.
        m_templates->setActiveObjectTemplate(active);
        std::size_t i = 0;
        for (ConsoleObject* row : rows) {
            // Asks which classes the template implements instead of comparing its own id, so a
            // derived template also has the rows of its base classes. Without a template no row
            // may be active.
            const bool expected = active && active->queryImplementation(served[i]) != nullptr;
            EXPECT_EQ(row->isActive(), expected)
                << row->getFunctionName() << " with " << (active ? active->getName() : "no template");
            ++i;
        }
    }
}

} // namespace
} // namespace vhtest::world
