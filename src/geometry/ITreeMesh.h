#pragma once
// The faces a tree template and a tree instance answer, so that commands can
// tell trees from other geometry.
#include "base/math/Vector.h"
#include "world/IGeometry.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class ITreeMeshTemplate : public IGeometryTemplate {};

class ITreeMesh : public IGeometry {
public:
    virtual void setColor(const Vec3& color) = 0;
    virtual Vec3 getColor() const = 0;
    // Swaying is for drawing: both do nothing in the server.
    virtual void applySwayForce(float force) = 0;
    virtual void applySway(const Vec2& direction, float strength) = 0;
};

} // namespace kelv::sarn::geom
