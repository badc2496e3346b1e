/*
 * Builds the console commands through which scripts read and change the active terrain template
 * and the current terrain. The commands are not tied to an object: each of the three targets is
 * given a lookup function, and those functions decide which object is meant. Two of the lookups
 * form a chain, since the patch template is the active terrain template after one further check of
 * its class id. The finished list is a single shared object, so the module's init and close work
 * on the same command objects.
 */
#include "collision/PatchTerrainCommands.h"

#include "base/ConsoleCommandList.h"
#include "geometry/GeometryCommands.h"
#include "world/ITerrain.h"

namespace kelv::sarn::collision {

namespace {

// Reads the global inside a function, so that the "Terrain" commands can be given a lookup instead
// of the pointer's value at the moment the list is built.
ITerrain* currentTerrain()
{
    return terrainBase;
}

} // namespace

// The interface query decides here, not the class id, so a terrain template of another class
// passes as well. The commands for the settings that ITerrainTemplate declares use this lookup.
ITerrainTemplate* getPatchTerrainTemplate()
{
    // With no active template there is nothing to query, so null has to be caught before the call
    // below.
    geom::IGeometryTemplate* active = geom::getGeometryTemplate();
    return active ? static_cast<ITerrainTemplate*>(active->queryInterface(geom::IID_ITerrainTemplate)) : nullptr;
}

// Needed for the two settings that ITerrainTemplate does not declare, the LOD distance and back
// face culling, which exist on the concrete class.
PatchTerrainTemplate* getRealPatchTerrainTemplate()
{
    ITerrainTemplate* t = getPatchTerrainTemplate();
    // The static_cast checks nothing at run time, so the class id has to vouch for the type first.
    // The comparison is exact: a class that reports another id gets null here, even one derived
    // from PatchTerrainTemplate. The test of t comes first because the id is read through it.
    return t && t->getClassID() == geom::CID_PatchTerrainTemplate ? static_cast<PatchTerrainTemplate*>(t) : nullptr;
}

// Gives the same list on each call. PatchTerrainModule relies on this, because close has to hand
// over the very pointers that init registered.
std::list<ConsoleObject*>& patchTerrainModuleCommands()
{
    using namespace cmd;
    using T = ITerrainTemplate;
    using P = PatchTerrainTemplate;
    // The lambda runs on the first call only, and later calls reuse the pointer. The list is not
    // deleted here, so the command objects outlive the registration that points to them.
    static CommandList* list = [] {
        // Serves the settings that terrain templates share, from "name" to "shadowPrecision", and
        // "mergeLightmaps".
        const Target<T> terrainTemplate{"activeTerrainTemplate", &getPatchTerrainTemplate};
        // The narrower target, for "lodDistance" and "cullBackFaces". With a terrain template of
        // another class active, "worldSize" still has an object to work on while these two get
        // null from their lookup.
        const Target<P> patchTemplate{"activePatchTerrainTemplate", &getRealPatchTerrainTemplate};
        // The entries after the second group use this target. It does not depend on the active
        // template, so they act on the terrain even when another kind of template is selected.
        const Target<ITerrain> terrain{"terrainBase", &currentTerrain};
        return new CommandList{
            group("GeometryTemplate", fullAccess),
            readOnly<"std::string">("name", Dynamic, terrainTemplate, &T::getName),
            property<"std::string">("file", Dynamic, terrainTemplate, accessors(&T::getFile, &T::setFile)),
            property<"std::string">("materialMap", Dynamic, terrainTemplate,
                                    accessors(&T::getMaterialMap, &T::setMaterialMap)),
            property<"int">("materialSize", Dynamic, terrainTemplate,
                            accessors(&T::getMaterialSize, &T::setMaterialSize)),
            property<"std::string">("texBaseName", Dynamic, terrainTemplate,
                                    accessors(&T::getTexBaseName, &T::setTexBaseName)),
            property<"std::string">("detailTexName", Dynamic, terrainTemplate,
                                    accessors(&T::getDetailTexName, &T::setDetailTexName)),
            property<"float">("detailTexScale", Dynamic, terrainTemplate,
                              accessors(&T::getDetailTexScale, &T::setDetailTexScale)),
            property<"int">("texOffsetX", Dynamic, terrainTemplate, accessors(&T::getTexOffsetX, &T::setTexOffsetX)),
            property<"int">("texOffsetY", Dynamic, terrainTemplate, accessors(&T::getTexOffsetY, &T::setTexOffsetY)),
            property<"int">("targetTriCount", Dynamic, terrainTemplate,
                            accessors(&T::getTargetTriCount, &T::setTargetTriCount)),
            property<"float">("worldSize", Dynamic, terrainTemplate, accessors(&T::getWorldSize, &T::setWorldSize)),
            property<"float">("yScale", Dynamic, terrainTemplate, accessors(&T::getYScale, &T::setYScale)),
            property<"float">("waterLevel", Dynamic, terrainTemplate,
                              accessors(&T::getWaterLevel, &T::setWaterLevel)),
            property<"float">("waveHeight", Dynamic, terrainTemplate,
                              accessors(&T::getWaveHeight, &T::setWaveHeight)),
            property<"std::string">("waterTexName", Dynamic, terrainTemplate,
                                    accessors(&T::getWaterTexName, &T::setWaterTexName)),
            property<"Vec3">("waterTexScale", Dynamic, terrainTemplate,
                             accessors(&T::getWaterTexScale, &T::setWaterTexScale)),
            property<"float">("seaFloorLevel", Dynamic, terrainTemplate,
                              accessors(&T::getSeaFloorLevel, &T::setSeaFloorLevel)),
            property<"float">("shadowPrecision", Dynamic, terrainTemplate,
                              accessors(&T::getShadowPrecision, &T::setShadowPrecision)),
            property<"float">("lodDistance", Dynamic, patchTemplate,
                              accessors(&P::getLodDistance, &P::setLodDistance)),
            property<"bool">("cullBackFaces", Dynamic, patchTemplate,
                             accessors(&P::getCullBackFaces, &P::setCullBackFaces)),
            method<"void", "float", "float">("mergeLightmaps", Dynamic, terrainTemplate, &T::mergeLightmaps),
            group("Terrain", fullAccess),
            property<"bool">("debugRLEenabled", Dynamic, terrain,
                             accessors(&ITerrain::getDebugRLEenabled, &ITerrain::setDebugRLEenabled)),
            property<"Vec3">("shadowAmbient", Dynamic, terrain,
                             accessors(&ITerrain::getShadowAmbient, &ITerrain::setShadowAmbient)),
            property<"float">("shadowBorderFadeTime", Dynamic, terrain,
                              accessors(&ITerrain::getShadowBorderFadeTime, &ITerrain::setShadowBorderFadeTime)),
            property<"float">("shadowSamplingCullY", Dynamic, terrain,
                              accessors(&ITerrain::getShadowSamplingCullY, &ITerrain::setShadowSamplingCullY)),
            property<"Vec3">("shadowStaticObjectsCullBox", Dynamic, terrain,
                             accessors(&ITerrain::getShadowStaticObjectsCullBox,
                                       &ITerrain::setShadowStaticObjectsCullBox)),
            property<"float">("textureLodFactor", Dynamic, terrain,
                              accessors(&ITerrain::getTextureLodFactor, &ITerrain::setTextureLodFactor)),
        };
    }();
    // A reference into the shared list, not a copy: whatever a caller changes in it, later callers
    // see.
    return list->list();
}

} // namespace kelv::sarn::collision
