// The dummy-object class the AI module registers: its template answers its
// own class id only, and its objects answer as plain objects and nothing more.
#include <gtest/gtest.h>

#include "ai/commands/AIModule.h"
#include "ai/framework/DummyObject.h"
#include "base/ClassFactory.h"
#include "io/IoIds.h"
#include "world/ObjectMemory.h"
#include "world/WorldIds.h"

using namespace kelv::vh::ai;
namespace world = kelv::sarn::world;

// One test follows a template made through the class factory from creation to release, and the
// other reads the lists the module hands out for registration. The first keeps the object pools up
// around everything it makes and gives back the object, then the template, then the pools.
TEST(DummyObject, TheTemplateAnswersItsClassAndMakesPlainObjects)
{
    world::createObjectPools();
    // The cast has to name the same interface as the id passed to create.
    auto* made = static_cast<world::IObjectTemplate*>(
        kelv::sarn::ClassFactory<DummyObjectTemplate>::create(world::IID_IObjectTemplate, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->queryImplementation(CID_DummyObjectTemplate), made);
    EXPECT_EQ(made->queryImplementation(world::CID_SimpleObjectTemplate), nullptr);
    EXPECT_NE(made->queryInterface(kelv::sarn::io::IID_IConsoleSaveable), nullptr);
    world::IObject* object = made->createObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->queryInterface(world::IID_IObject), object);
    // The template answers this same interface, so a caller cannot infer from a template what its
    // objects support.
    EXPECT_EQ(object->queryInterface(kelv::sarn::io::IID_IConsoleSaveable), nullptr);
    object->release();
    made->release();
    world::releaseObjectPools();
}

TEST(DummyObject, TheModuleRegistersTheClassUnderItsName)
{
    std::vector<kelv::sarn::ClassRegInfo> classes;
    Module module;
    module.getClassList(classes);
    ASSERT_EQ(classes.size(), 1u);
    // Id and name are written out as literals, so changing either in the registration fails here.
    EXPECT_EQ(classes[0].classId, 9990003u);
    EXPECT_EQ(classes[0].name, "kelv.vh.ai.DummyObject");
    std::vector<kelv::sarn::SingletonRegInfo> singletons;
    module.getSingletonList(singletons);
    EXPECT_TRUE(singletons.empty());
    EXPECT_EQ(module.queryInterface(2), nullptr);
    EXPECT_EQ(module.queryInterface(40000), static_cast<kelv::sarn::IModule*>(&module));
    Module::kill();
}
