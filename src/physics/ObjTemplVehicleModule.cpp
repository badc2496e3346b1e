/*
 * Makes the vehicle part templates available to the class registry and to scripts. getClassList
 * pairs each part's class id with the factory that builds it, while init publishes the console
 * commands, the engine type constants and the words that stand for those ids. A word carries only
 * an id, so the factories have to come from the class list. init and close work on the same
 * command list, reached through commands().
 */
#include "physics/ObjTemplVehicleModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "console/ConsoleUtils.h"
#include "physics/EngineTemplate.h"
#include "physics/FloatingBundleTemplate.h"
#include "physics/LandingGearTemplate.h"
#include "physics/SpringTemplate.h"
#include "physics/VehicleCommands.h"
#include "physics/WingTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::physics {

namespace {

struct TypeWord {
    u32 classId;
    const char* word;
};

// The words a script names in ObjectTemplate.create, in registration order;
// the base module registers "Bundle" too, which leaves one entry.
constexpr TypeWord c_typeWords[] = {
    {world::CID_BundleTemplate, "Bundle"},
    {CID_EngineTemplate, "Engine"},
    {CID_FloatingBundleTemplate, "FloatingBundle"},
    {CID_SpringTemplate, "Spring"},
    {CID_WingTemplate, "Wing"},
    {CID_LandingGearTemplate, "LandingGear"},
};

} // namespace

std::list<ConsoleObject*>& ObjTemplVehicleModule::commands()
{
    return vehicleCommands().list();
}

void ObjTemplVehicleModule::getClassList(std::vector<ClassRegInfo>& list)
{
    // Bundle has a type word above but no factory here; this list covers the vehicle parts alone.
    list.push_back({CID_EngineTemplate, "kelv.sarn.world.ObjectTemplate.Engine",
                    &ClassFactory<EngineTemplate>::create});
    list.push_back({CID_FloatingBundleTemplate, "kelv.sarn.world.ObjectTemplate.FloatingBundle",
                    &ClassFactory<FloatingBundleTemplate>::create});
    list.push_back({CID_SpringTemplate, "kelv.sarn.world.ObjectTemplate.Spring",
                    &ClassFactory<SpringTemplate>::create});
    list.push_back({CID_WingTemplate, "kelv.sarn.world.ObjectTemplate.Wing", &ClassFactory<WingTemplate>::create});
    list.push_back({CID_LandingGearTemplate, "kelv.sarn.world.ObjectTemplate.LandingGear",
                    &ClassFactory<LandingGearTemplate>::create});
}

bool ObjTemplVehicleModule::init()
{
    // The initialiser of a local static runs on the first call only, so a repeated init leaves the
    // command list alone but hands over the constants and words again.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands());
    (void)registered;
    for (const EngineTypeConstant& constant : c_engineTypeConstants)
        io::addConstantHelper(constant.name, static_cast<u32>(constant.value));
    // Without a template manager the words are skipped and init still reports success.
    if (world::objectTemplateManager != nullptr)
        for (const TypeWord& t : c_typeWords)
            world::objectTemplateManager->registerTemplateClass(t.classId, t.word);
    return true;
}

bool ObjTemplVehicleModule::close()
{
    // Only the commands are taken back; the constants and type words are not withdrawn here.
    mainConsoleObjects.unregisterConsoleObjects(commands());
    return true;
}

} // namespace kelv::sarn::physics
