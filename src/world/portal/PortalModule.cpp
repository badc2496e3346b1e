/*
 * Supplies the class and singleton records for the portal manager and registers two console
 * properties that read and write it through a getter function. That function is passed rather than
 * a pointer, so the properties can be built before the manager exists.
 */
#include "world/portal/PortalModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "world/portal/PortalManager.h"

namespace kelv::sarn::world {

namespace {

PortalManager* thePortalManager()
{
    // Gives null when the singleton is not yet created or is another implementation of the
    // interface.
    return dynamic_cast<PortalManager*>(portalManager);
}

cmd::CommandList& commands()
{
    // Declared before the list because the list's initialiser uses it.
    static const cmd::Target<PortalManager> manager{"portalManager", &thePortalManager};
    static cmd::CommandList list{
        cmd::group("Portal", fullAccess),
        cmd::property<"bool">("showStats", cmd::Dynamic, manager,
                              cmd::accessors(&PortalManager::getShowStats, &PortalManager::setShowStats)),
        cmd::property<"int">("debugLevel", cmd::Dynamic, manager,
                             cmd::accessors(&PortalManager::getDebugLevel, &PortalManager::setDebugLevel)),
    };
    return list;
}

} // namespace

void PortalModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_PortalManager, "kelv.sarn.world.PortalManager.Standard", &ClassFactory<PortalManager>::create});
}

void PortalModule::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    list.push_back(makeSingletonRegInfo("PortalManager", &portalManager, IID_IPortalManager, CID_PortalManager));
}

bool PortalModule::init()
{
    // The descriptors live as long as the process: registered once.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands().list());
    (void)registered;
    // Reports success whatever the registration returned; a repeated call registers nothing more.
    return true;
}

} // namespace kelv::sarn::world
