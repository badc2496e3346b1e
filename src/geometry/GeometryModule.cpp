/*
 * Declares the geometry singletons and their null classes, registers the template commands, and
 * makes sure a terrain base is set while the module runs. The null height map and null terrain are
 * registered here, while the classes of the other two singletons come from GeometryBaseModule's
 * list.
 */
#include "geometry/GeometryModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "geometry/GeometryCommands.h"
#include "geometry/GeometryIds.h"
#include "geometry/IHeightMap.h"
#include "geometry/IStandardMeshRenderer.h"
#include "geometry/NullHeightMap.h"
#include "geometry/NullTerrain.h"

namespace kelv::sarn::geom {

void GeometryModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_NullHeightMap, "kelv.sarn.geom.HeightMap.Null", &ClassFactory<NullHeightMap>::create});
    list.push_back({CID_NullTerrain, "kelv.sarn.geom.Terrain.Null", &ClassFactory<NullTerrain>::create});
}

void GeometryModule::getSingletonList(std::vector<SingletonRegInfo>& list)
{
    // Each record ties a global pointer to an interface id and to the class that fills it. A wrong
    // pairing would put an unsuitable object behind the pointer.
    list.push_back(makeSingletonRegInfo("GeometryTemplateManager", &geometryTemplateManager,
                                        IID_IGeometryTemplateManager, CID_GeometryTemplateManager));
    list.push_back(makeSingletonRegInfo("HeightMap", &heightMap, IID_IHeightMap, CID_NullHeightMap));
    list.push_back(makeSingletonRegInfo("StandardMeshRenderer", &standardMeshRenderer, IID_IStandardMeshRenderer,
                                        CID_StandardMeshRenderer));
}

// An existing terrain base is kept, since setTerrainBase runs only when none is set.
bool GeometryModule::init()
{
    mainConsoleObjects.registerConsoleObjects(geometryModuleCommands());
    // A level without a terrain of its own stands on the null terrain.
    if (collision::terrainBase == nullptr)
        setTerrainBase(nullptr);
    return true;
}

bool GeometryModule::close()
{
    mainConsoleObjects.unregisterConsoleObjects(geometryModuleCommands());
    clearTerrainBase();
    return true;
}

} // namespace kelv::sarn::geom
