#pragma once
// The sequence of split planes that the triangle meshes of this folder give
// their BSP after taking its faces, sized by the mesh's bounding box.
#include <limits>
#include <vector>

#include "base/math/LocalBoundingBox.h"
#include "geometry/Bsp.h"
#include "geometry/CollisionVertex.h"

namespace kelv::sarn::collision {

// A split tries a plane every unit across the box against each face of the
// leaf; the splitting stops before the face tests would pass the budget.
void addSplitPlanes(geom::Bsp& bsp, const std::vector<geom::CollisionVertex>& vertices, const LocalBoundingBox& box,
                    double faceTestBudget = std::numeric_limits<double>::infinity());

// True when the box of the segment lies wholly beside the box on some axis;
// boxes that only touch overlap.
bool segmentMissesBox(const Vec3& from, const Vec3& to, const LocalBoundingBox& box);

} // namespace kelv::sarn::collision
