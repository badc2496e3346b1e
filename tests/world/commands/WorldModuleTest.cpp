// The world module: its listing, its type names and its singletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/SmartPtr.h"
#include "world/IPhysicsSystem.h"
#include "support/CommandListing.h"
#include "support/DebugRecorder.h"
#include "support/FakePhysicsNodeManager.h"
#include "support/FakeResponsePhysicsManager.h"
#include "world/IObjectManager.h"
#include "world/SpawnPointManager.h"
#include "world/commands/WorldModule.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace vhtest::world {
namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// Both the content and the order of the descriptors are fixed by the golden file, so adding,
// moving or renaming a command means updating that file along with the count below.
TEST(WorldModuleTest, EveryDescriptorInOrderMatchesTheTable)
{
    std::vector<std::string> expected = goldenRows("world/commands/world_module.golden");
    // Checked before the comparison, so that an incomplete expected list stops the test with a
    // clear cause instead of a long difference.
    ASSERT_EQ(expected.size(), 47u);
    // The module's descriptors carry neither a value range nor a bound object, and a single one
    // that does is reported by its function name.
    for (ConsoleObject* command : worldModuleCommands()) {
        EXPECT_FALSE(command->hasRange()) << command->getFunctionName();
        EXPECT_EQ(command->getObject(), nullptr) << command->getFunctionName();
    }
    EXPECT_EQ(describeCommands(worldModuleCommands()), expected);
}

TEST(WorldModuleTest, InitRegistersTheCommandsOnceAndNamesThePointerTypes)
{
    auto module = SmartPtr<IModule>::adopt(new kelv::sarn::world::Module);
    // Two separate module objects share one set of descriptors. The second init must succeed and
    // still not register them again.
    auto again = SmartPtr<IModule>::adopt(new kelv::sarn::world::Module);
    EXPECT_TRUE(module->init());
    EXPECT_TRUE(again->init());
    std::size_t listed = 0;
    // Counts by pointer, with each match adding 1. A second registration of the same descriptor
    // would give 2.
    for (ConsoleObject* command : mainConsoleObjects.getConsoleObjects())
        listed += command == worldModuleCommands().front();
    EXPECT_EQ(listed, 1u);
    // Lookup ignores case in both the object and the function name, and this command is also the
    // last one in the module's list.
    EXPECT_EQ(mainConsoleObjects.findConsoleObject("objectgrid", "AUTOINIT"), worldModuleCommands().back());
    // A C++ type may be spelled with or without its namespace, and for templates also with const.
    // Each spelling has to lead to the same script type name.
    for (const char* type : {"IObject*", "world::IObject*"})
        EXPECT_EQ(mainConsoleObjects.typeAsString(type), "object") << type;
    for (const char* type : {"IObjectTemplate*", "world::IObjectTemplate*", "const IObjectTemplate*",
                             "const world::IObjectTemplate*"})
        EXPECT_EQ(mainConsoleObjects.typeAsString(type), "objectTemplate") << type;
    EXPECT_TRUE(module->close());
    // Closing the module doesn't unregister its commands, so the descriptors must outlive the
    // module object that registered them.
    EXPECT_NE(mainConsoleObjects.findConsoleObject("ObjectGrid", "autoInit"), nullptr); // they stay
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    EXPECT_TRUE(classes.empty());
}

TEST(WorldModuleTest, NamesTheSevenSingletonsInOrder)
{
    // The global is held as the address of the pointer variable, not as the manager it points to,
    // so the table is valid while all the managers are still null.
    struct Expected {
        const char* name;
        void* global;
        u32 iid;
        u32 classId;
    };
    const Expected expected[] = {
        {"ObjectManager", &objectManager, 50010, 50012},
        {"ObjectTemplateManager", &objectTemplateManager, 50030, 50031},
        {"PlayerManager", &playerManager, 50035, 50036},
        {"BasicPhysicsSystem", &physics::basicPhysicsSystem, 50130, 50131},
        {"PhysicsNodeManager", &physics::physicsNodeManager, 50240, 50241},
        {"SpawnPointManager", &spawnPointManager, 50310, 50311},
        {"ResponsePhysicsManager", &physics::responsePhysicsManager, 50270, 50271},
    };
    auto module = SmartPtr<IModule>::adopt(new kelv::sarn::world::Module);
    std::vector<SingletonRegInfo> records;
    module->getSingletonList(records);
    // Equal sizes are required before the loop, because it indexes both lists with the same
    // counter.
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].name, expected[i].name);
        EXPECT_EQ(records[i].target, expected[i].global) << expected[i].name;
        EXPECT_EQ(records[i].iid, expected[i].iid) << expected[i].name;
        EXPECT_EQ(records[i].classId, expected[i].classId) << expected[i].name;
    }
}

// Physics classes as another module would give them: the response manager
// is reached through its own interface, not through IBase. The registry
// holds the only reference.
class NodeManager : public FakePhysicsNodeManager {
public:
    // There is no reference count: the first release destroys the object. A second one would act
    // on a deleted object, so the registry must release each instance exactly once.
    u32 release() override
    {
        delete this;
        return 0;
    }
};

// The component base and the manager interface are separate parts of the object at different
// addresses. A pointer to one must be converted through the interface lookup before it is used as
// the other.
class ResponseManager : public SimpleComponent<IBase, physics::IID_IResponsePhysicsManager>,
                        public FakeResponsePhysicsManager {};

// A second id for the same C++ class, so that a manager can be chosen and replaced by id without
// writing another class.
constexpr u32 c_gameSpawnPointManager = 50312;

// Follows the managers through their whole life: class chosen, instances made, replaced, refused
// for an unknown class, and released. The order matters, as each step starts from the globals the
// previous one left.
TEST(WorldModuleTest, TheRegistryFillsTheGlobalsAndReplacesAManagerOnRequest)
{
    DebugRecorder debug;
    // A local registry keeps the test classes out of the program-wide one. The manager globals are
    // still shared, which is why they have to be released at the end.
    ClassManager registry;
    registry.registerClass({physics::CID_PhysicsNodeManager, "test.PhysicsNodeManager",
                            &ClassFactory<NodeManager>::create});
    registry.registerClass({physics::CID_ResponsePhysicsManager, "test.ResponsePhysicsManager",
                            &ClassFactory<ResponseManager>::create});
    registry.registerClass({CID_SpawnPointManager, "test.SpawnPointManager", &ClassFactory<SpawnPointManager>::create});
    registry.registerClass(
        {c_gameSpawnPointManager, "test.SpawnPointManager.Game", &ClassFactory<SpawnPointManager>::create});
    auto module = SmartPtr<IModule>::adopt(new kelv::sarn::world::Module);
    ASSERT_TRUE(registry.registerModule(module.get()));

    // The spawn point class may be chosen before the singletons exist.
    EXPECT_EQ(setSpawnPointManager(c_gameSpawnPointManager, registry), nullptr);
    // The choice made just before returned null because no instance existed yet. Creation succeeds
    // even though no class is registered for some of the singletons; their globals stay null.
    ASSERT_TRUE(registry.initSingletons());
    ASSERT_NE(spawnPointManager, nullptr);
    EXPECT_NE(physics::physicsNodeManager, nullptr);
    EXPECT_NE(physics::responsePhysicsManager, nullptr);
    EXPECT_EQ(objectManager, nullptr); // no module gave its class
    EXPECT_EQ(physics::basicPhysicsSystem, nullptr);

    // The registry releases the old instance, once.
    ISpawnPointManager* replaced = setSpawnPointManager(CID_SpawnPointManager, registry);
    // The call returns the instance now in use, not the one it displaced, as the comparison with
    // the global shows.
    EXPECT_NE(replaced, nullptr);
    EXPECT_EQ(spawnPointManager, replaced);
    // No class has the id 12345. The result is null and the global is cleared, so a failed
    // replacement doesn't keep the old manager in place.
    EXPECT_EQ(setPhysicsNodeManager(12345, registry), nullptr);
    EXPECT_EQ(physics::physicsNodeManager, nullptr);
    // Asking for the class already in use is allowed and still yields a manager.
    EXPECT_NE(setResponsePhysicsManager(physics::CID_ResponsePhysicsManager, registry), nullptr);
    // Without this, the globals would go on pointing at managers owned by a registry that ends
    // with this test.
    registry.releaseSingletons();
    EXPECT_EQ(spawnPointManager, nullptr);
    EXPECT_EQ(physics::responsePhysicsManager, nullptr);
    // Not even the request for an unknown class is logged as an error; the caller learns of it
    // from the null result.
    EXPECT_TRUE(debug.texts(c_DTError).empty());
}

} // namespace
} // namespace vhtest::world
