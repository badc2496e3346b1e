#pragma once
// Vector helpers of the node steps.
#include <cmath>

#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::physics {

inline bool isFinite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True when an entry is infinite or not a number.
inline bool checkMat4ForNAN(const Mat4& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m[r][c]))
                return true;
    return false;
}

// A vector with a non-finite component becomes zero.
inline void clearIfNotFinite(Vec3& v)
{
    if (!isFinite(v))
        v = Vec3();
}

// v projected on the direction r; zero for a zero r.
inline Vec3 proj(const Vec3& v, const Vec3& r)
{
    const float rr = r.lengthSqr();
    return rr == 0.0f ? Vec3() : r * (dot(v, r) / rr);
}

} // namespace kelv::sarn::physics
