#pragma once
// A geometry's collision side as the world's line queries use it: the
// levels of detail to test at. The collider itself is found by asking the
// mesh for geom::IVectorCollider. The collision subsystem implements it.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::collision {

class ICollisionMesh : public IBase {
public:
    // 0 when the mesh has no levels.
    virtual unsigned getNumCollisionLods() = 0;
    virtual unsigned getCollisionLod() = 0;
    virtual void setCollisionLod(unsigned level) = 0;
    // The vertices of the current level, in the object's frame, each with
    // the material of a face that uses it; false past the last one.
    virtual unsigned getCollisionVertexCount() = 0;
    virtual bool getCollisionVertex(unsigned index, Vec3& position, int& material) = 0;
};

} // namespace kelv::sarn::collision
