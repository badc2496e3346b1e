/*
 * Registers what level-of-detail objects need: their template class, the selector template
 * classes, the selector template manager and the console commands. The class list ties each id to
 * a name and a factory, and the singleton list then refers to the manager by its class id.
 * Initialisation adds the commands, the script type name and the selector pool, while closing
 * takes back the commands alone.
 */
#include "effects/ObjTemplLodModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "effects/CompareLodSelector.h"
#include "effects/DistCompareLodSelector.h"
#include "effects/DistCompareLodSelector2.h"
#include "effects/DistLodSelector.h"
#include "effects/LodCommands.h"
#include "effects/LodObjectTemplate.h"
#include "effects/LodSelectorTemplateManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

void ObjTemplLodModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_LodObjectTemplate, "kelv.sarn.world.ObjectTemplate.LodObject",
                    &ClassFactory<LodObjectTemplate>::create});
    // The part after the last dot is the type word that LodSelectorTemplateManager::typeClassId
    // appends to the fixed prefix. Renaming one of these selector classes therefore breaks every
    // script that asks for it by the old word.
    list.push_back({CID_DistLodSelectorTemplate, "kelv.sarn.world.LodSelectorTemplate.DistanceSelector",
                    &ClassFactory<DistLodSelectorTemplate>::create});
    list.push_back({CID_CompareLodSelectorTemplate, "kelv.sarn.world.LodSelectorTemplate.CompareSelector",
                    &ClassFactory<CompareLodSelectorTemplate>::create});
    list.push_back({CID_DistCompareLodSelectorTemplate, "kelv.sarn.world.LodSelectorTemplate.DistCompareSelector",
                    &ClassFactory<DistCompareLodSelectorTemplate>::create});
    list.push_back({CID_DistCompareLodSelectorTemplate2,
                    "kelv.sarn.world.LodSelectorTemplate.DistCompareSelector2",
                    &ClassFactory<DistCompareLodSelectorTemplate2>::create});
    // The class name differs from the singleton's name below; the shared class id is what links
    // the two entries.
    list.push_back({CID_LodSelectorTemplateManager, "kelv.sarn.world.LodObjectTemplateManager.Standard",
                    &ClassFactory<LodSelectorTemplateManager>::create});
}

void ObjTemplLodModule::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    // This id must also be in getClassList, which supplies the factory for it.
    list.push_back(makeSingletonRegInfo("LodSelectorTemplateManager", &lodSelectorTemplateManager,
                                        IID_ILodSelectorTemplateManager, CID_LodSelectorTemplateManager));
}

bool ObjTemplLodModule::init()
{
    mainConsoleObjects.registerConsoleObjects(lodModuleCommands());
    // "LodObject" is the type name for scripts, separate from the full class name above. With no
    // template manager it is left unregistered and init still returns true.
    if (objectTemplateManager)
        objectTemplateManager->registerTemplateClass(CID_LodObjectTemplate, "LodObject");
    // Has to happen before the first selector is made, since LodSelectorTemplateBase::make returns
    // null for a selector class without memory.
    PathLodSelector::initMemory();
    return true;
}

bool ObjTemplLodModule::close()
{
    mainConsoleObjects.unregisterConsoleObjects(lodModuleCommands());
    return true;
}

} // namespace kelv::sarn::world
