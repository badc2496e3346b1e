#pragma once
// The world module: it names the seven world singletons (object, template
// and player managers, the physics system, the physics node and response
// managers, the spawn point manager), registers the console names of the
// object and template argument types, and registers the 47 commands of the
// groups Object, ObjectTemplate, Player, Physics and ObjectGrid. The classes
// of those singletons come from the modules that implement them.
#include <list>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObject.h"
#include "base/IModule.h"
#include "world/IPhysicsNode.h"
#include "world/ISpawnPointManager.h"

namespace kelv::sarn::world {

class Module : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>&) override {}
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;
};

// The module's descriptors in table order, built once for the process.
std::list<ConsoleObject*>& worldModuleCommands();

// Each replaces a manager singleton by an instance of another class, through
// the registry that owns it: the old instance is released and the new one
// (null when the class cannot be made) is in the global and returned. Before
// the singletons exist it only picks the class they will be made from.
physics::IPhysicsNodeManager* setPhysicsNodeManager(u32 classId, ClassManager& registry = classManager);
physics::IResponsePhysicsManager* setResponsePhysicsManager(u32 classId, ClassManager& registry = classManager);
ISpawnPointManager* setSpawnPointManager(u32 classId, ClassManager& registry = classManager);

} // namespace kelv::sarn::world
