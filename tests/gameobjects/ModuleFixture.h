#pragma once
// A world whose templates are made by script lines: the game-object module's
// classes are registered, and its commands with those of the world, answer
// a console of the test's own.
#include <string>
#include <vector>

#include "GameObjectClasses.h"
#include "ScriptedWorldTest.h"
#include "world/BundleTemplate.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"

namespace vhtest::gameobjects {

class ModuleTest : public ScriptedWorldTest {
protected:
    ModuleTest()
    {
        registerGameObjectClasses();
        kelv::sarn::world::BundleTemplate::setLevelLoading(false);
        for (auto* list : {&kelv::sarn::world::worldModuleCommands(), &kelv::sarn::world::ObjTemplBaseModule::commands()})
            m_registry.registerConsoleObjects(*list);
    }
    // The module's own rows, after those the test adds between.
    void registerModuleCommands()
    {
        m_registry.registerConsoleObjects(kelv::vh::gameobjects::ObjTemplVHModule::commands());
    }
};

} // namespace vhtest::gameobjects
