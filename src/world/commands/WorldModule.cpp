/*
 * Ties the world's global manager pointers and console commands to the engine's registries.
 * getSingletonList describes each global by name, address, interface id and class id, so that a
 * consumer of the records can fill it. init and close work on one shared descriptor list, which
 * worldModuleCommands builds on first use. The three set functions pass a name and a new class id
 * to the registry, then return what the global holds.
 */
#include "world/commands/WorldModule.h"

#include <utility>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "world/IPhysicsSystem.h"
#include "world/IObjectManager.h"
#include "world/SpawnPointManager.h"
#include "world/commands/WorldCommands.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// The physics node and response managers are not reached through IBase, so
// their record finds the manager's view of whatever the class answers.
template <class I>
SingletonRegInfo crossCastSingleton(const std::string& name, I** global, u32 iid, u32 classId)
{
    SingletonRegInfo info;
    info.name = name;
    info.target = global;
    // Without captures, the lambda knows its destination only from target, which must be the I**
    // stored above because it is cast back unchecked. A null itf, or a class that does not
    // implement I, leaves the global null.
    info.assign = [](void* target, IBase* itf) { *static_cast<I**>(target) = dynamic_cast<I*>(itf); };
    info.iid = iid;
    info.classId = classId;
    return info;
}

// The global comes in by reference so that it is read after setSingletonClass; a pointer passed by
// value would still name the earlier instance. The name must be the one getSingletonList uses for
// the same global.
template <class I>
I* replaceSingleton(const char* name, I*& global, u32 classId, ClassManager& registry)
{
    registry.setSingletonClass(name, classId);
    return global;
}

// Each pointer type of the commands' arguments and results under the name the
// console shows for it.
constexpr std::pair<const char*, const char*> c_typeNames[] = {
    {"IObject*", "object"},
    {"world::IObject*", "object"},
    {"IObjectTemplate*", "objectTemplate"},
    {"world::IObjectTemplate*", "objectTemplate"},
    {"const IObjectTemplate*", "objectTemplate"},
    {"const world::IObjectTemplate*", "objectTemplate"},
};

} // namespace

std::list<ConsoleObject*>& worldModuleCommands()
{
    // Kept for the process: descriptors outlive the module.
    static cmd::CommandList* list = [] {
        // Runs on the first call only. The order of the appends is the order of the rows: after 29
        // object and template rows, the Player group starts at index 29.
        std::vector<cmd::CommandRow> rows;
        appendObjectCommands(rows);
        appendPlayerCommands(rows);
        appendObjectGridCommands(rows);
        return new cmd::CommandList(rows);
    }();
    return list->list();
}

void Module::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    list.push_back(makeSingletonRegInfo("ObjectManager", &objectManager, IID_IObjectManager, CID_ObjectManager));
    list.push_back(makeSingletonRegInfo("ObjectTemplateManager", &objectTemplateManager, IID_IObjectTemplateManager,
                                        CID_ObjectTemplateManager));
    list.push_back(makeSingletonRegInfo("PlayerManager", &playerManager, IID_IPlayerManager, CID_PlayerManager));
    list.push_back(makeSingletonRegInfo("BasicPhysicsSystem", &physics::basicPhysicsSystem, physics::IID_IPhysicsSystem,
                                        physics::CID_BasicPhysicsSystem));
    list.push_back(crossCastSingleton("PhysicsNodeManager", &physics::physicsNodeManager,
                                      physics::IID_IPhysicsNodeManager, physics::CID_PhysicsNodeManager));
    list.push_back(makeSingletonRegInfo("SpawnPointManager", &spawnPointManager, IID_ISpawnPointManager,
                                        CID_SpawnPointManager));
    list.push_back(crossCastSingleton("ResponsePhysicsManager", &physics::responsePhysicsManager,
                                      physics::IID_IResponsePhysicsManager, physics::CID_ResponsePhysicsManager));
}

bool Module::init()
{
    // A second module object must not list the commands twice.
    static bool registered = false;
    // exchange sets the flag and returns its old value: the first call sees false and registers,
    // later ones see true and skip.
    if (!std::exchange(registered, true))
        mainConsoleObjects.registerConsoleObjects(worldModuleCommands());
    // Outside the guard, so the type names are registered again on each init.
    for (const auto& [type, shown] : c_typeNames)
        mainConsoleObjects.registerTypeConversion(type, shown);
    return true;
}

bool Module::close()
{
    // Passes the same list object that init registered, not a rebuilt copy.
    mainConsoleObjects.unregisterConsoleObjects(worldModuleCommands());
    return true;
}

physics::IPhysicsNodeManager* setPhysicsNodeManager(u32 classId, ClassManager& registry)
{
    return replaceSingleton("PhysicsNodeManager", physics::physicsNodeManager, classId, registry);
}

physics::IResponsePhysicsManager* setResponsePhysicsManager(u32 classId, ClassManager& registry)
{
    return replaceSingleton("ResponsePhysicsManager", physics::responsePhysicsManager, classId, registry);
}

ISpawnPointManager* setSpawnPointManager(u32 classId, ClassManager& registry)
{
    return replaceSingleton("SpawnPointManager", spawnPointManager, classId, registry);
}

} // namespace kelv::sarn::world
