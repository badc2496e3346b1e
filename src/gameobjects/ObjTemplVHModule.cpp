#include "gameobjects/ObjTemplVHModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "gameobjects/commands/FireArmsCommands.h"
#include "gameobjects/commands/SoldierCommands.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

struct TypeWord {
    u32 classId;
    const char* word;
};

// The words a script names in ObjectTemplate.create, in registration order.
constexpr TypeWord c_typeWords[] = {
    {world::CID_VHSoldierTemplate, "VHSoldier"},
    {CID_FireArmsTemplate, "FireArms"},
};

cmd::CommandList& moduleCommands()
{
    static cmd::CommandList* list = [] {
        std::vector<cmd::CommandRow> rows;
        rows.push_back(cmd::group("Object", fullAccess));
        appendSoldierObjectCommands(rows);
        rows.push_back(cmd::group("ObjectTemplate", fullAccess));
        appendSoldierTemplateCommands(rows);
        appendFireArmsTemplateCommands(rows);
        appendSoldierSettingCommands(rows);
        return new cmd::CommandList(rows);
    }();
    return *list;
}

} // namespace

std::list<ConsoleObject*>& ObjTemplVHModule::commands()
{
    return moduleCommands().list();
}

void ObjTemplVHModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({world::CID_VHSoldierTemplate, "kelv.sarn.world.ObjectTemplate.VHSoldier",
                    &ClassFactory<VHSoldierTemplate>::create});
    list.push_back(
        {CID_FireArmsTemplate, "kelv.sarn.world.ObjectTemplate.FireArms", &ClassFactory<FireArmsTemplate>::create});
}

bool ObjTemplVHModule::init()
{
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands());
    (void)registered;
    if (world::objectTemplateManager != nullptr)
        for (const TypeWord& t : c_typeWords)
            world::objectTemplateManager->registerTemplateClass(t.classId, t.word);
    return true;
}

bool ObjTemplVHModule::close()
{
    mainConsoleObjects.unregisterConsoleObjects(commands());
    return true;
}

} // namespace kelv::vh::gameobjects
