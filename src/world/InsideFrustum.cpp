// Sphere against the six placed planes of a frustum, shared by the grid and
// the cullers.
#include <cmath>

#include "world/ICuller.h"

namespace kelv::sarn::world {

bool insideFrustum(const Frustum& frustum, const Vec3& centre, float radius, bool& complete)
{
    // Near and far first: they reject most spheres.
    static constexpr int order[] = {Frustum::c_near, Frustum::c_far, Frustum::c_left,
                                    Frustum::c_right, Frustum::c_bottom, Frustum::c_top};
    bool allInside = true;
    for (int plane : order) {
        const float s = frustum.getPlane(plane).distance(centre);
        if (s > radius)
            return false;
        allInside = allInside && std::signbit(s + radius);
    }
    complete = allInside;
    return true;
}

} // namespace kelv::sarn::world
