/*
 * Publishes the factories of the world classes, sets up their memory and exposes a console command
 * on the object manager. init creates the pools and registers the command; close deletes the
 * registered objects, then releases the pools and withdraws the command. The pools have to outlive
 * the objects carved from them, which fixes the order in close.
 */
#include "world/ObjectModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "world/ObjectDrawer.h"
#include "world/ObjectManager.h"
#include "world/ObjectPriorityCalculator.h"
#include "world/Objects.h"
#include "world/SpawnPointManager.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"

namespace kelv::sarn::world {

namespace {

// The command gets this function and not a pointer, so the manager can be created or replaced
// after the list is built. The result is null when the global is null or holds another
// implementation.
ObjectManager* theObjectManager()
{
    return dynamic_cast<ObjectManager*>(objectManager);
}

cmd::CommandList& commands()
{
    // Built on the first call and kept, so init and close hand the same descriptors to the
    // console.
    static cmd::CommandList list{
        cmd::group("Terrain", fullAccess),
        cmd::method<"void">("refreshTerrainSampling", cmd::Dynamic,
                            cmd::Target<ObjectManager>{"objectManager", &theObjectManager},
                            &ObjectManager::refreshTerrainSampling),
    };
    return list;
}

} // namespace

// Object, CompositeObject and PlayerObject take their memory from the object pool when made with
// new, so init should have run before their factories are used; otherwise each allocation logs an
// error and falls back to the heap.
void ObjectModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_ObjectManager, "kelv.sarn.world.ObjectManager.Standard", &ClassFactory<ObjectManager>::create});
    list.push_back({CID_Object, "kelv.sarn.world.Object.Standard", &ClassFactory<Object>::create});
    list.push_back({CID_CompositeObject, "kelv.sarn.world.CompositeObject.Standard",
                    &ClassFactory<CompositeObject>::create});
    list.push_back({CID_PlayerObject, "kelv.sarn.world.PlayerObject.Standard", &ClassFactory<PlayerObject>::create});
    list.push_back({CID_SpawnPointManager, "kelv.sarn.world.SpawnPointManager.Standard",
                    &ClassFactory<SpawnPointManager>::create});
    list.push_back({CID_ObjectDrawer, "kelv.sarn.world.ObjectDrawer.Standard", &ClassFactory<ObjectDrawer>::create});
    list.push_back({CID_ObjectPriorityCalculator, "kelv.sarn.world.ObjectPriorityCalculator.Standard",
                    &ClassFactory<ObjectPriorityCalculator>::create});
    list.push_back({CID_QuadTreeCuller, "kelv.sarn.world.Culler.QuadTreeCuller", &ClassFactory<QuadTreeCuller>::create});
    list.push_back({CID_BinTreeCuller, "kelv.sarn.world.Culler.BinTreeCuller", &ClassFactory<BinTreeCuller>::create});
}

bool ObjectModule::init()
{
    createObjectPools();
    // The descriptors live as long as the process: registered once.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands().list());
    (void)registered;
    return true;
}

bool ObjectModule::close()
{
    // Objects still registered (a client's camera at shutdown) live in the
    // pools: they go first.
    if (auto* impl = objectManager ? static_cast<IObjectManagerForImpl*>(
                                         objectManager->queryInterface(IID_IObjectManagerForImpl))
                                   : nullptr)
        impl->deleteAllRegisteredObjects();
    // From here on the pool pointers are null, and freeing a leftover pool block would hand it to
    // the heap.
    releaseObjectPools();
    mainConsoleObjects.unregisterConsoleObjects(commands().list());
    return true;
}

} // namespace kelv::sarn::world
