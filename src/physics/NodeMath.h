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

// Turns the three axis rows of m about the unit axis by the angle (radians,
// right-handed); the position row stays. The same turn as rotateAboutLine,
// without building and multiplying the matrices of a basis.
inline void turnRows(Mat4& m, const Vec3& axis, float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float k = 1.0f - c;
    // The turn as a matrix (Rodrigues), each row of m taken through it.
    const Vec3 ka = axis * k;
    const Vec3 sa = axis * s;
    const Vec3 r0(ka.x * axis.x + c, ka.x * axis.y + sa.z, ka.x * axis.z - sa.y);
    const Vec3 r1(ka.y * axis.x - sa.z, ka.y * axis.y + c, ka.y * axis.z + sa.x);
    const Vec3 r2(ka.z * axis.x + sa.y, ka.z * axis.y - sa.x, ka.z * axis.z + c);
    for (int r = 0; r < 3; ++r) {
        const Vec3 v = m.getRow(r);
        m.setRow(r, r0 * v.x + r1 * v.y + r2 * v.z);
    }
}

} // namespace kelv::sarn::physics
