#pragma once
// A world whose templates are made by script lines: the game-object module's
// classes are registered, and its commands with those of the world, answer
// a console of the test's own.
#include <string>
#include <vector>

#include "ScriptedWorldTest.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "world/BundleTemplate.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"

namespace vhtest::gameobjects {

class ModuleTest : public ScriptedWorldTest {
protected:
    ModuleTest()
    {
        static const bool once = [] {
            kelv::vh::gameobjects::ObjTemplVHModule module;
            std::vector<kelv::sarn::ClassRegInfo> classes;
            module.getClassList(classes);
            for (const kelv::sarn::ClassRegInfo& c : classes)
                kelv::sarn::classManager.registerClass(c);
            return true;
        }();
        (void)once;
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
