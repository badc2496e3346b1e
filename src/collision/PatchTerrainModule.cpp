/*
 * Adds the PatchTerrain template class to the class list, and puts the terrain commands on the
 * console in init and takes them off in close.
 */
#include "collision/PatchTerrainModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "collision/PatchTerrainCommands.h"
#include "collision/PatchTerrainTemplate.h"

namespace kelv::sarn::collision {

void PatchTerrainModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({geom::CID_PatchTerrainTemplate, "kelv.sarn.geom.GeometryTemplate.PatchTerrain",
                    &ClassFactory<PatchTerrainTemplate>::create});
}

bool PatchTerrainModule::init()
{
    mainConsoleObjects.registerConsoleObjects(patchTerrainModuleCommands());
    return true;
}

bool PatchTerrainModule::close()
{
    // Works because patchTerrainModuleCommands returns the list that init registered, with the
    // same pointers.
    mainConsoleObjects.unregisterConsoleObjects(patchTerrainModuleCommands());
    return true;
}

} // namespace kelv::sarn::collision
