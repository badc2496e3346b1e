/*
 * Unlists meshes and drops their light maps, working on the pointer list and the loaded flag that
 * the class keeps.
 */
#include "geometry/StandardMeshRenderer.h"

#include "base/Debug.h"
#include "geometry/StandardMesh.h"

namespace kelv::sarn::geom {

void StandardMeshRenderer::removeMesh(IStandardMesh* mesh)
{
    // Takes out the first match only, comparing pointers without following them.
    for (auto it = m_meshes.begin(); it != m_meshes.end(); ++it)
        if (*it == mesh) {
            m_meshes.erase(it);
            return;
        }
    Debug(c_DTError) << "Couldn't find StandardMesh in list";
}

void StandardMeshRenderer::unloadLightmaps()
{
    if (!m_lightmapsLoaded)
        return;
    for (IStandardMesh* mesh : m_meshes)
        if (auto* standard = dynamic_cast<StandardMesh*>(mesh))
            standard->unloadLightmap();
    m_lightmapsLoaded = false;
}

// Leaves the flag up even when no maps were loaded before.
void StandardMeshRenderer::reloadLightmaps()
{
    unloadLightmaps();
    loadLightmaps();
}

} // namespace kelv::sarn::geom
