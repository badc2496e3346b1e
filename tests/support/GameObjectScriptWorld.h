#pragma once
// A process-wide world for the game-object module's scripts, as the fuzz
// target and the benchmark run them: the object pools, a template and an
// object manager, the module's classes under their type words, and a
// registry with the world's, the base templates' and the module's commands.
// Made once and kept to the end of the process.
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "world/ObjectManager.h"
#include "world/ObjectMemory.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhtest {

struct GameObjectScriptWorld {
    kelv::sarn::world::ObjectTemplateManager* templates = nullptr;
    kelv::sarn::ConsoleObjects registry;

    GameObjectScriptWorld()
    {
        using namespace kelv::sarn;
        using kelv::vh::gameobjects::ObjTemplVHModule;
        world::createObjectPools();
        templates = new world::ObjectTemplateManager;
        world::objectTemplateManager = templates;
        world::objectManager = new world::ObjectManager;
        std::vector<ClassRegInfo> classes;
        ObjTemplVHModule().getClassList(classes);
        for (const ClassRegInfo& c : classes)
            classManager.registerClass(c);
        for (const ObjTemplVHModule::TypeWord& k : ObjTemplVHModule::typeWords())
            templates->registerTemplateClass(k.classId, k.word);
        for (auto* list : {&world::worldModuleCommands(), &world::ObjTemplBaseModule::commands(),
                           &ObjTemplVHModule::commands()})
            registry.registerConsoleObjects(*list);
    }
};

} // namespace vhtest
