#pragma once
// A geometry's collision side as the world's line queries and the collision
// responses use it: the levels of detail, and the vertices and faces of the
// level in use. The collider itself is found by asking the mesh for
// geom::IVectorCollider. The collision subsystem implements it; the records
// are defined beside it (geometry/CollisionVertex.h, geometry/CollisionFace.h).
#include "base/IBase.h"

namespace kelv::sarn::geom {
struct CollisionVertex;
struct CollisionFace;
} // namespace kelv::sarn::geom

namespace kelv::sarn::collision {

class ICollisionMesh : public IBase {
public:
    virtual void setCollisionLod(unsigned level) = 0;
    virtual unsigned getCollisionLod() = 0;
    // 0 when the mesh has no levels.
    virtual unsigned getNumCollisionLods() = 0;
    // The level's records in the mesh's own frame; 0 and null without a mesh.
    virtual u32 getVertexCount() const = 0;
    virtual const geom::CollisionVertex* getVertices() const = 0;
    virtual u32 getFaceCount() const = 0;
    virtual const geom::CollisionFace* getFaces() const = 0;
};

} // namespace kelv::sarn::collision
