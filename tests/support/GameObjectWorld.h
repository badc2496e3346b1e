#pragma once
// A world of templates made by script lines outside a test fixture (fuzz
// targets, benchmarks): object pools, a template manager, an object manager
// with its grid, the classes of the object, base template and game-object
// modules, and a console of its own over their commands. It installs the
// managers in the process-wide pointers and is kept for the whole run.
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "world/BundleTemplate.h"
#include "world/ObjectManager.h"
#include "world/ObjectMemory.h"
#include "world/ObjectModule.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhtest {

class GameObjectWorld {
public:
    explicit GameObjectWorld(float side)
    {
        using namespace kelv::sarn;
        world::createObjectPools();
        templates = new world::ObjectTemplateManager;
        world::objectTemplateManager = templates;
        std::vector<ClassRegInfo> classes;
        world::ObjectModule().getClassList(classes);
        world::ObjTemplBaseModule().getClassList(classes);
        kelv::vh::gameobjects::ObjTemplVHModule().getClassList(classes);
        for (const ClassRegInfo& c : classes)
            classManager.registerClass(c);
        world::BundleTemplate::setLevelLoading(false);
        for (auto* list : {&world::worldModuleCommands(), &world::ObjTemplBaseModule::commands(),
                           &kelv::vh::gameobjects::ObjTemplVHModule::commands()})
            registry.registerConsoleObjects(*list);
        world::ObjTemplBaseModule().init();
        kelv::vh::gameobjects::ObjTemplVHModule().init();
        manager = new world::ObjectManager;
        world::objectManager = manager;
        manager->initGrid(Vec2(0.0f, 0.0f), Vec2(side, side), 0, Vec3());
    }
    GameObjectWorld(const GameObjectWorld&) = delete;
    GameObjectWorld& operator=(const GameObjectWorld&) = delete;

    void script(const std::vector<std::string>& lines)
    {
        std::string result;
        for (const std::string& line : lines)
            console.handleCommand(line, result,
                                  static_cast<kelv::sarn::AccessType>(kelv::sarn::endUserAccess |
                                                                      kelv::sarn::fullAccess));
    }

    kelv::sarn::world::ObjectTemplateManager* templates = nullptr;
    kelv::sarn::world::ObjectManager* manager = nullptr;
    kelv::sarn::ConsoleObjects registry;
    kelv::sarn::io::OldConsole console{true, registry};
};

} // namespace vhtest
