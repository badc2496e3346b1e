/*
 * Offers the two manager classes with their ids, names and factory functions, and ties the
 * module's console objects to init and close.
 */
#include "io/ResourceModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "io/CacheManager.h"
#include "io/ResourceManager.h"

namespace kelv::sarn::io {

void ResourceModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_ResourceManager, "kelv.sarn.io.ResourceManager.Standard", &ClassFactory<ResourceManager>::create});
    list.push_back({CID_CacheManager, "kelv.sarn.io.CacheManager.Standard", &ClassFactory<CacheManager>::create});
}

bool ResourceModule::init()
{
    mainConsoleObjects.registerConsoleObjects(m_consoleObjects);
    return true;
}

bool ResourceModule::close()
{
    // Takes back the same list that init registered, so m_consoleObjects must not change between
    // the two.
    mainConsoleObjects.unregisterConsoleObjects(m_consoleObjects);
    return true;
}

} // namespace kelv::sarn::io
