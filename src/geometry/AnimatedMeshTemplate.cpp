/*
 * Reads an animated mesh's collision data on request while handing out no geometry; mesh objects
 * come from createInstance() instead.
 */
#include "geometry/AnimatedMeshTemplate.h"

#include "geometry/AnimatedMesh.h"

namespace kelv::sarn::geom {

IBase* AnimatedMeshTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IAnimatedMeshTemplate)
        return static_cast<IAnimatedMeshTemplate*>(this);
    return StandardMeshTemplate::queryInterface(iid);
}

bool AnimatedMeshTemplate::readCollision()
{
    if (hasFailed())
        return false;
    // A failure is recorded, so the next call stops at the check above.
    setFailed(fileData().loadHeaderAndCollision(fileName()) == StandardMeshFile::Result::Failed);
    // False even after a good read, so getVertexData() reports no positions.
    return false;
}

IGeometry* AnimatedMeshTemplate::createGeometry()
{
    readCollision();
    return nullptr;
}

AnimatedMesh* AnimatedMeshTemplate::createInstance()
{
    return new AnimatedMesh(this);
}

bool AnimatedMeshTemplate::getVertexData(std::vector<Vec3>&)
{
    return readCollision();
}

} // namespace kelv::sarn::geom
