#pragma once
// The sequence of split planes that the triangle meshes of this folder give
// their BSP after taking its faces, sized by the mesh's bounding box.
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "geometry/Bsp.h"
#include "geometry/CollisionVertex.h"

namespace kelv::sarn::collision {

void addSplitPlanes(geom::Bsp& bsp, const std::vector<geom::CollisionVertex>& vertices, const LocalBoundingBox& box);

// True when the box of the segment lies wholly beside the box on some axis;
// boxes that only touch overlap.
bool segmentMissesBox(const Vec3& from, const Vec3& to, const LocalBoundingBox& box);

} // namespace kelv::sarn::collision
