/*
 * Finds the collision mesh the AI uses for an object by deriving a name from the object's mesh
 * file and loading that mesh on first request. Later requests, including those for a name that
 * failed, are answered from the cache until reset() empties it.
 */
#include "ai/framework/AIMeshLoader.h"

#include "geometry/GeometryIds.h"
#include "geometry/StandardMesh.h"
#include "geometry/StandardMeshTemplate.h"
#include "world/IGeometry.h"
#include "world/IGeometryTemplate.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

AIMeshLoader::AIMeshLoader() = default;

AIMeshLoader::~AIMeshLoader() { reset(); }

std::string AIMeshLoader::aiMeshName(const std::string& meshFile)
{
    const std::size_t cut = meshFile.rfind('_');
    return (cut == std::string::npos ? meshFile : meshFile.substr(0, cut)) + "_a1";
}

sarn::collision::ICollisionMesh* AIMeshLoader::getAIMesh(sarn::geom::IGeometry* geometry)
{
    sarn::geom::IGeometryTemplate* t = geometry ? geometry->getTemplate() : nullptr;
    // Only a geometry whose template is a StandardMeshTemplate has a file name to derive from; any
    // other kind gives null.
    sarn::IBase* face = t ? t->queryInterface(sarn::geom::IID_IStandardMeshTemplate) : nullptr;
    auto* mesh = face ? dynamic_cast<sarn::geom::StandardMeshTemplate*>(static_cast<sarn::geom::IGeometryTemplate*>(face))
                      : nullptr;
    if (mesh == nullptr)
        return nullptr;
    return getAIMesh(aiMeshName(mesh->getFile()));
}

sarn::collision::ICollisionMesh* AIMeshLoader::getAIMesh(const std::string& name)
{
    // The entry is made, still null, before the build is tried. A failed build leaves it null, so
    // the next request finds it and does not go back to the disk.
    const auto [at, added] = m_cache.try_emplace(name);
    if (added) {
        auto made = sarn::SmartPtr<sarn::geom::StandardMeshTemplate>::adopt(new sarn::geom::StandardMeshTemplate);
        made->setFile(name);
        made->setPath("AIMeshes/");
        if (made->build())
            at->second = sarn::SmartPtr<sarn::geom::StandardMesh>::adopt(new sarn::geom::StandardMesh(made.get()));
    }
    sarn::geom::StandardMesh* mesh = at->second.get();
    return mesh ? static_cast<sarn::collision::ICollisionMesh*>(mesh) : nullptr;
}

bool AIMeshLoader::reset()
{
    // In name order, each mesh with its template.
    for (auto& [name, mesh] : m_cache)
        mesh = nullptr;
    m_cache.clear();
    return true;
}

} // namespace kelv::vh::ai
