#pragma once
// The hit geometry of an animated object: segment queries against capsules
// along the bones of the skeleton it is given, reporting the bone hit.
#include "base/math/BaseVector3.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class ISkeletonView;

class ISkeletonCollisionMesh : public IGeometry {
public:
    // No reference is held: the skeleton must outlive the mesh's queries.
    virtual void setSkeleton(ISkeletonView* skeleton) = 0;
    virtual void sampleCollisionSkeleton() = 0;
    // The direction of the latest hitting query, and its bone (-1 before any hit).
    virtual Vec3 getLatestCollision(int& bone) const = 0;
    // Moves the vertex cloud; changes below a squared length of 0.1 are ignored.
    virtual void setCollisionOffset(const Vec3& offset) = 0;

protected:
    ~ISkeletonCollisionMesh() override = default;
};

} // namespace kelv::sarn::geom
