/*
 * Makes the base template classes known to the engine in three ways: class rows for the factory,
 * words for scripts, and console commands. getClassList only fills the caller's list, while init
 * registers the commands and then the words. init and close share one command list, which is built
 * on first use and handed out by commands().
 */
#include "world/commands/BaseTemplateModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "world/BundleTemplate.h"
#include "world/EntryPointTemplate.h"
#include "world/RotationalBundleTemplate.h"
#include "world/SpawnPointTemplate.h"
#include "world/WorldIds.h"
#include "world/commands/CameraTemplateCommands.h"
#include "world/commands/TemplateCommands.h"
#include "world/templ/ObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// Pairs a script word with a class id. Each id in the table below also has a row in getClassList;
// a new template type needs both.
struct TypeWord {
    u32 classId;
    const char* word;
};

// The words a script names in ObjectTemplate.create, in registration order.
constexpr TypeWord c_typeWords[] = {
    {CID_BundleTemplate, "Bundle"},
    {CID_CameraTemplate, "Camera"},
    {CID_EntryPointTemplate, "EntryPoint"},
    {CID_RotationalBundleTemplate, "RotationalBundle"},
    {CID_SimpleObjectTemplate, "SimpleObject"},
    {CID_SpawnPointTemplate, "SpawnPoint"},
    {CID_FreeCameraTemplate, "FreeCamera"},
};

cmd::CommandList& moduleCommands()
{
    // The static is set on the first call by running the lambda once. The list is held by pointer
    // and not deleted, so its descriptors stay valid while other statics are destroyed at exit.
    static cmd::CommandList* list = [] {
        std::vector<cmd::CommandRow> rows;
        // These rows open their own groups, Game and Sound, so they stand before the
        // ObjectTemplate group row; placed after it, they would end its run.
        appendFreeCameraCommands(rows);
        rows.push_back(cmd::group("ObjectTemplate", fullAccess));
        appendSimpleTemplateCommands(rows);
        appendBundleTemplateCommands(rows);
        appendCameraTemplateCommands(rows);
        // The camera rows may open a run of their own; these stay in ours.
        rows.push_back(cmd::group("ObjectTemplate", fullAccess));
        appendPointTemplateCommands(rows);
        return new cmd::CommandList(rows);
    }();
    return *list;
}

} // namespace

std::list<ConsoleObject*>& ObjTemplBaseModule::commands()
{
    return moduleCommands().list();
}

void ObjTemplBaseModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_ObjectTemplateManager, "kelv.sarn.world.ObjectTemplateManager.Standard",
                    &ClassFactory<ObjectTemplateManager>::create});
    list.push_back(
        {CID_BundleTemplate, "kelv.sarn.world.ObjectTemplate.Bundle", &ClassFactory<BundleTemplate>::create});
    list.push_back(cameraTemplateClassRow());
    list.push_back({CID_EntryPointTemplate, "kelv.sarn.world.ObjectTemplate.EntryPoint",
                    &ClassFactory<EntryPointTemplate>::create});
    list.push_back({CID_RotationalBundleTemplate, "kelv.sarn.world.ObjectTemplate.RotationalBundle",
                    &ClassFactory<RotationalBundleTemplate>::create});
    list.push_back({CID_SimpleObjectTemplate, "kelv.sarn.world.ObjectTemplate.SimpleObject",
                    &ClassFactory<SimpleObjectTemplate>::create});
    list.push_back({CID_SpawnPointTemplate, "kelv.sarn.world.ObjectTemplate.SpawnPoint",
                    &ClassFactory<SpawnPointTemplate>::create});
    list.push_back(freeCameraTemplateClassRow());
}

bool ObjTemplBaseModule::init()
{
    // The initialiser of a static runs once in the process, so later calls of init skip it, while
    // the words below are registered on every call.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands());
    (void)registered;
    // Without a template manager the words are left out and init still reports success, so the
    // manager has to exist before this runs for scripts to get them.
    if (objectTemplateManager != nullptr)
        for (const TypeWord& t : c_typeWords)
            objectTemplateManager->registerTemplateClass(t.classId, t.word);
    return true;
}

bool ObjTemplBaseModule::close()
{
    // Passes the same list that init registered; the list itself and the type words stay.
    mainConsoleObjects.unregisterConsoleObjects(commands());
    return true;
}

} // namespace kelv::sarn::world
