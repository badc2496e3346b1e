#include <cmath>

#include "world/ICuller.h"

namespace kelv::sarn::world {

bool insideFrustum(const Frustum& frustum, const Vec3& centre, float radius, bool& complete)
{
    // Near and far first: they reject most spheres.
    static constexpr int c_order[6] = {Frustum::c_near, Frustum::c_far, Frustum::c_left,
                                       Frustum::c_right, Frustum::c_bottom, Frustum::c_top};
    bool allInside = true;
    for (int i : c_order) {
        const float s = frustum.getPlane(i).distance(centre);
        if (s > radius)
            return false;
        // The sign bit, so that a sum of -0 counts as inside.
        allInside = allInside && std::signbit(s + radius);
    }
    complete = allInside;
    return true;
}

} // namespace kelv::sarn::world
