/*
 * Comparisons that return an AssertionResult, so that a failing EXPECT_TRUE prints the values
 * involved. A tolerance of 0 demands equal elements.
 */
#pragma once
// Tolerant comparisons for the math tests.
#include "base/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelv::sarn::test {

inline ::testing::AssertionResult vecNear(const Vec3& a, const Vec3& b, float tol = 1e-4f)
{
    // A NaN component makes its comparison false and so counts as a mismatch.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a << ") vs (" << b << ")";
}

inline ::testing::AssertionResult matNear(const Mat4& a, const Mat4& b, float tol = 1e-4f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(a[r][c] - b[r][c]) <= tol))
                return ::testing::AssertionFailure() << "element " << r << "," << c << ": " << a[r][c]
                                                     << " vs " << b[r][c];
    return ::testing::AssertionSuccess();
}

// Upper 3 x 3 block orthonormal and right-handed (right x up = forward).
inline ::testing::AssertionResult isRotation(const Mat4& m, float tol = 1e-4f)
{
    const Vec3 r = m.getRow(0), u = m.getRow(1), f = m.getRow(2);
    const float checks[] = {r.length() - 1, u.length() - 1, f.length() - 1, dot(r, u), dot(u, f), dot(f, r)};
    for (float c : checks)
        if (!(std::fabs(c) <= tol))
            return ::testing::AssertionFailure() << "not orthonormal: " << r << " " << u << " " << f;
    // A mirrored frame passes all six checks above, so handedness needs its own test. The
    // translation and the fourth column are not looked at.
    if (!vecNear(cross(r, u), f, tol))
        return ::testing::AssertionFailure() << "left-handed: " << r << " " << u << " " << f;
    return ::testing::AssertionSuccess();
}

} // namespace kelv::sarn::test
