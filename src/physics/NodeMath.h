#pragma once
// Vector helpers of the node steps.
#include <cmath>

#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::physics {

// The limits and factors of a rigid body's integration, which the body's own
// step and the pass's batch of bodies share.
namespace nodestep {
constexpr float c_pi = 3.14f;
constexpr float c_limitSqr = 1000000.0f;
constexpr float c_limit = 1000.0f;
constexpr float c_positionalFrictionLimitSqr = 62500.0f;
constexpr float c_rotationalFrictionLimitSqr = 40000.0f;
constexpr float c_simpleInertia = 0.0314f;
constexpr float c_turningSqr = 1.0000001e-6f;
constexpr float c_degreesPerRadian = 57.2957763671875f;
constexpr float c_minimumMass = 0.00001f;
constexpr float c_quietAccelerationSqr = 2.5f;
constexpr float c_quietSpeedSqr = 0.25f;
constexpr float c_waterDrag = 25.0f;
} // namespace nodestep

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

// A turn about a unit axis, by the angle whose cosine and sine are given,
// as the rows of its matrix (Rodrigues).
struct Turn {
    Vec3 r0, r1, r2;
};

inline Turn turnOf(const Vec3& axis, float c, float s)
{
    const float k = 1.0f - c;
    const Vec3 ka = axis * k;
    const Vec3 sa = axis * s;
    return {Vec3(ka.x * axis.x + c, ka.x * axis.y + sa.z, ka.x * axis.z - sa.y),
            Vec3(ka.y * axis.x - sa.z, ka.y * axis.y + c, ka.y * axis.z + sa.x),
            Vec3(ka.z * axis.x + sa.y, ka.z * axis.y - sa.x, ka.z * axis.z + c)};
}

// A row of a matrix taken through the turn.
inline Vec3 turned(const Turn& t, const Vec3& v)
{
    return t.r0 * v.x + t.r1 * v.y + t.r2 * v.z;
}

// Turns the three axis rows of m about the unit axis by the angle (radians,
// right-handed); the position row stays. The same turn as rotateAboutLine,
// without building and multiplying the matrices of a basis.
inline void turnRows(Mat4& m, const Vec3& axis, float radians)
{
    const Turn t = turnOf(axis, std::cos(radians), std::sin(radians));
    for (int r = 0; r < 3; ++r)
        m.setRow(r, turned(t, m.getRow(r)));
}

} // namespace kelv::sarn::physics
