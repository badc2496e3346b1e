/*
 * Joins the spawn point classes to the engine: getClassList answers their factories by class id,
 * and init publishes the console commands and then claims the "SpawnPoint" template kind.
 */
#include "rules/VHSpawnSystemModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "rules/RuleIds.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "rules/VHSpawnSystemCommands.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::rules {

std::list<sarn::ConsoleObject*>& VHSpawnSystemModule::commands()
{
    // Built on the first call and not deleted, so the object pointers handed to the console stay
    // valid until the process ends.
    static sarn::cmd::CommandList* list = [] {
        std::vector<sarn::cmd::CommandRow> rows;
        appendSpawnSystemCommands(rows);
        return new sarn::cmd::CommandList(rows);
    }();
    return list->list();
}

void VHSpawnSystemModule::getClassList(std::vector<sarn::ClassRegInfo>& list)
{
    list.push_back({gameobjects::CID_VHSpawnPointTemplate, "kelv.vh.VHSpawnPoint",
                    &sarn::ClassFactory<VHSpawnPointTemplate>::create});
    list.push_back({CID_VHSpawnPointManager, "kelv.vh.VHSpawnPointManager",
                    &sarn::ClassFactory<VHSpawnPointManager>::create});
}

bool VHSpawnSystemModule::init()
{
    // The static makes a second init in the same process skip this, so the commands are registered
    // once.
    static const bool registered = sarn::mainConsoleObjects.registerConsoleObjects(commands());
    (void)registered;
    if (sarn::world::objectTemplateManager != nullptr)
        sarn::world::objectTemplateManager->registerTemplateClass(gameobjects::CID_VHSpawnPointTemplate,
                                                                  "SpawnPoint");
    return true;
}

} // namespace kelv::vh::rules
