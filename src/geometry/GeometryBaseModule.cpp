/*
 * Registers the concrete geometry classes with the class system and ties the memory pools and
 * console commands of the geometry kinds to the module's life. The class list connects an id and a
 * name to a factory, which is how the template manager, the renderer and the templates get created
 * elsewhere. init sets up the pools and then registers the command table; close gives back both.
 */
#include "geometry/GeometryBaseModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleObjects.h"
#include "geometry/AnimatedMesh.h"
#include "geometry/AnimatedMeshTemplate.h"
#include "geometry/GeometryBaseCommands.h"
#include "geometry/GeometryIds.h"
#include "geometry/GeometryTemplateManager.h"
#include "geometry/HeightMap.h"
#include "geometry/ParticleSystem.h"
#include "geometry/ParticleSystemTemplate.h"
#include "geometry/SimpleGeom.h"
#include "geometry/SimpleGeomTemplate.h"
#include "geometry/SkeletonCollisionMesh.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "geometry/StandardMesh.h"
#include "geometry/StandardMeshRenderer.h"
#include "geometry/StandardMeshTemplate.h"
#include "geometry/TreeMeshTemplate.h"

namespace kelv::sarn::geom {

void GeometryBaseModule::getClassList(std::vector<ClassRegInfo>& list)
{
    // GeometryModule names this id as the class for the template manager singleton, so the two
    // modules have to agree on it.
    list.push_back({CID_GeometryTemplateManager, "kelv.sarn.geom.GeometryTemplateManager.Standard",
                    &ClassFactory<GeometryTemplateManager>::create});
    // The last part of the name is the word a script gives to "GeometryTemplate.create". Here it
    // is "ParticleSystemTemplate" in full, while the tree template's is just "TreeMesh".
    list.push_back({CID_ParticleSystemTemplate, "kelv.sarn.geom.GeometryTemplate.ParticleSystemTemplate",
                    &ClassFactory<ParticleSystemTemplate>::create});
    list.push_back({CID_TreeMeshTemplate, "kelv.sarn.geom.GeometryTemplate.TreeMesh",
                    &ClassFactory<TreeMeshTemplate>::create});
    // Registered under "Geometry.", not "GeometryTemplate.", so the create command's word
    // "SimpleGeom" finds the template on the next line and not this class.
    list.push_back({CID_SimpleGeom, "kelv.sarn.geom.Geometry.SimpleGeom", &ClassFactory<SimpleGeom>::create});
    list.push_back({CID_SimpleGeomTemplate, "kelv.sarn.geom.GeometryTemplate.SimpleGeom",
                    &ClassFactory<SimpleGeomTemplate>::create});
    list.push_back({CID_StandardMeshTemplate, "kelv.sarn.geom.GeometryTemplate.StandardMesh",
                    &ClassFactory<StandardMeshTemplate>::create});
    list.push_back({CID_StandardMeshRenderer, "kelv.sarn.geom.StandardMeshRenderer.Standard",
                    &ClassFactory<StandardMeshRenderer>::create});
    list.push_back({CID_GenericHeightMap, "kelv.sarn.geom.HeightMap", &ClassFactory<HeightMap>::create});
    list.push_back({CID_SkeletonCollisionMeshTemplate, "kelv.sarn.geom.GeometryTemplate.SkeletonCollisionMesh",
                    &ClassFactory<SkeletonCollisionMeshTemplate>::create});
    list.push_back({CID_AnimatedMeshTemplate, "kelv.sarn.geom.GeometryTemplate.AnimatedMesh",
                    &ClassFactory<AnimatedMeshTemplate>::create});
}

bool GeometryBaseModule::init()
{
    // The pools come before the commands, so they are set up by the time a command can be run.
    StandardMesh::initMemory();
    SkeletonCollisionMesh::initMemory();
    AnimatedMesh::initMemory();
    ParticleSystem::initMemory();
    mainConsoleObjects.registerConsoleObjects(geometryBaseModuleCommands());
    return true;
}

bool GeometryBaseModule::close()
{
    StandardMesh::closeMemory();
    SkeletonCollisionMesh::closeMemory();
    AnimatedMesh::closeMemory();
    ParticleSystem::closeMemory();
    // The call returns the very list that init registered, since it is built only once.
    mainConsoleObjects.unregisterConsoleObjects(geometryBaseModuleCommands());
    return true;
}

} // namespace kelv::sarn::geom
