#pragma once
// A collision shape whose triangles are sorted into a grid on the x-z plane.
#include "base/IBase.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometry.h"

namespace kelv::sarn::collision {

using geom::IID_IGridCollisionMesh;

class IGridCollisionMesh : public geom::IVectorCollider {
public:
    // With it on, a hit's normal is blended from the triangle's vertex normals.
    virtual void setUsePhongInterpolation(bool on) = 0;
    virtual bool getUsePhongInterpolation() = 0;
};

} // namespace kelv::sarn::collision
