#pragma once
// Whether two spheres of summed radius meet within a look-ahead time, from
// the other's position p and velocity v relative to the bot: 1 or 0, with
// the time of first contact and the relative position then. Spheres that
// already overlap meet at time 0 and leave contact alone; relative speeds
// below 0.2 never meet; contact at exactly the look-ahead counts, a closest
// approach of exactly the radius does not.
#include <cmath>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

inline float collisionPredicted(const sarn::Vec3& p, const sarn::Vec3& v, float lookAhead, float radius,
                                sarn::Vec3& contact, float& time)
{
    const float r2 = radius * radius;
    if (r2 > sarn::dot(p, p)) {
        time = 0.0f;
        return 1.0f;
    }
    const float v2 = sarn::dot(v, v);
    if (!(v2 >= 1e-6f))
        return 0.0f;
    const float s = std::sqrt(v2);
    if (s < 0.2f)
        return 0.0f;
    const float tc = (-sarn::dot(p, v) / s) / s;
    if (!(tc >= 0.0f))
        return 0.0f;
    const sarn::Vec3 c = p + v * tc;
    const float c2 = sarn::dot(c, c);
    if (!(c2 < r2))
        return 0.0f;
    const float t = tc - std::sqrt(r2 - c2) / s;
    time = t;
    if (t > lookAhead || t < 0.0f)
        return 0.0f;
    contact = p + v * t;
    return 1.0f;
}

} // namespace kelv::vh::ai
