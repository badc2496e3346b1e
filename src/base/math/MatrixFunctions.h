#pragma once
// Rotations, look-at and basis repair of transformation matrices. Angles are
// in degrees throughout.
#include "base/math/BaseMatrix4.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn {

constexpr float c_degToRad = 0.017453292f;
constexpr float c_radToDeg = 57.2957763671875f;

namespace detail {

inline float clampUnit(float v)
{
    return std::clamp(v, -1.0f, 1.0f);
}

// The angle in radians, kept within +-1000 so the trigonometry stays sane.
inline float degToRadClamped(float degrees)
{
    return std::clamp(degrees * c_degToRad, -1000.0f, 1000.0f);
}

// this3x3 = a3x3 * b3x3; fourth column and position row of out stay.
template <class T>
void multBlock(BaseMatrix4<T>& out, const BaseMatrix4<T>& a, const BaseMatrix4<T>& b)
{
    BaseVector3<T> rows[3];
    for (int r = 0; r < 3; ++r)
        rows[r] = b.rotateVector(a.getRow(r));
    for (int r = 0; r < 3; ++r)
        out.setRow(r, rows[r]);
}

} // namespace detail

template <class T>
BaseMatrix4<T>& setRotateXDeg(BaseMatrix4<T>& m, float degrees)
{
    const float a = detail::degToRadClamped(degrees);
    const T c = std::cos(a);
    const T s = std::sin(a);
    m.identity();
    m[1].set(T(0), c, s, T(0));
    m[2].set(T(0), -s, c, T(0));
    return m;
}

template <class T>
BaseMatrix4<T>& setRotateYDeg(BaseMatrix4<T>& m, float degrees)
{
    const float a = detail::degToRadClamped(degrees);
    const T c = std::cos(a);
    const T s = std::sin(a);
    m.identity();
    m[0].set(c, T(0), -s, T(0));
    m[2].set(s, T(0), c, T(0));
    return m;
}

template <class T>
BaseMatrix4<T>& setRotateZDeg(BaseMatrix4<T>& m, float degrees)
{
    const float a = detail::degToRadClamped(degrees);
    const T c = std::cos(a);
    const T s = std::sin(a);
    m.identity();
    m[0][0] = c;
    m[0][1] = -s;
    m[1][0] = s;
    m[1][1] = c;
    return m;
}

// Block := Rx * block: turns m about its own x axis.
template <class T>
BaseMatrix4<T>& rotateXDeg(BaseMatrix4<T>& m, float degrees)
{
    BaseMatrix4<T> r;
    setRotateXDeg(r, degrees);
    detail::multBlock(m, r, m);
    return m;
}

// Block := block * Rz: turns m's axes about the z axis of its parent.
template <class T>
BaseMatrix4<T>& rotateZDeg(BaseMatrix4<T>& m, float degrees)
{
    BaseMatrix4<T> r;
    setRotateZDeg(r, degrees);
    detail::multBlock(m, m, r);
    return m;
}

// A rotation about axis by degrees, built by carrying the axis onto z. An axis
// too short to have a direction gives the identity.
template <class T>
BaseMatrix4<T>& setRotateAboutLine(BaseMatrix4<T>& m, float degrees, const BaseVector3<T>& axis)
{
    BaseVector3<T> a = axis;
    BaseVector3<T> h(T(0), T(0), T(1));
    if (std::fabs(axis.x) < T(0.1) && std::fabs(axis.y) < T(0.1))
        h.set(T(0), T(1), T(0));
    BaseVector3<T> side;
    if (makeOrthonormalBasis(a, h, side) != 0) {
        m.identity();
        return m;
    }
    BaseMatrix4<T> basis;
    basis.set(side, h, a);
    m.setInverse(basis);
    rotateZDeg(m, degrees);
    m.mult(m, basis);
    return m;
}

// Turns the three axis rows of m about axis; the position row stays.
template <class T>
BaseMatrix4<T>& rotateAboutLine(BaseMatrix4<T>& m, const BaseVector3<T>& axis, float degrees)
{
    if (degrees == 0.0f)
        return m;
    BaseMatrix4<T> r;
    setRotateAboutLine(r, degrees, BaseVector3<T>(axis));
    detail::multBlock(m, m, r);
    return m;
}

// About m's own up, right and forward rows respectively.
template <class T>
BaseMatrix4<T>& yaw(BaseMatrix4<T>& m, float degrees)
{
    return rotateAboutLine(m, m.getRow(1), degrees);
}

template <class T>
BaseMatrix4<T>& pitch(BaseMatrix4<T>& m, float degrees)
{
    return rotateAboutLine(m, m.getRow(0), degrees);
}

template <class T>
BaseMatrix4<T>& roll(BaseMatrix4<T>& m, float degrees)
{
    return rotateAboutLine(m, m.getRow(2), degrees);
}

// Yaw, pitch, roll (r.x, r.y, r.z) from an upright basis; the position row stays.
template <class T>
BaseMatrix4<T>& setRotation(BaseMatrix4<T>& m, const BaseVector3<T>& r)
{
    m[0].set(T(1), T(0), T(0), T(0));
    m[1].set(T(0), T(1), T(0), T(0));
    m[2].set(T(0), T(0), T(1), T(0));
    yaw(m, r.x);
    pitch(m, r.y);
    roll(m, r.z);
    return m;
}

// The (yaw, pitch, roll) that setRotation would turn into m's rotation. Close to
// straight up or down the heading is taken from the up row instead.
template <class T>
BaseVector3<T> getRotation(const BaseMatrix4<T>& m)
{
    const BaseVector3<T> right = m.getRow(0);
    const BaseVector3<T> up = m.getRow(1);
    const BaseVector3<T> forward = m.getRow(2);

    BaseVector3<T> side = cross(forward, BaseVector3<T>(T(0), T(1), T(0)));
    side.normalize();
    T rollDeg = T(180) - std::acos(detail::clampUnit(dot(side, right))) * c_radToDeg;
    if (right.y < T(0))
        rollDeg = -rollDeg;

    const T pitchDeg = -std::asin(detail::clampUnit(forward.y)) * c_radToDeg;

    const bool fromUp = !(std::fabs(forward.y) < T(0.95));
    BaseVector3<T> heading = fromUp ? up : forward;
    heading.y = T(0);
    heading.normalize();
    T yawDeg = std::acos(detail::clampUnit(heading.z)) * c_radToDeg;
    if (fromUp && pitchDeg < T(0))
        yawDeg += T(180);
    if (heading.x < T(0))
        yawDeg = T(360) - yawDeg;
    if (yawDeg > T(180))
        yawDeg -= T(360);
    else if (yawDeg < T(-180))
        yawDeg += T(360);
    return BaseVector3<T>(yawDeg, pitchDeg, rollDeg);
}

// A transformation at eye looking at target. Degenerate input leaves the
// identity: no direction at all, or an up vector along the view direction (then
// only the forward row is set).
template <class T>
BaseMatrix4<T>& calcLookAtMatrix(BaseMatrix4<T>& m, const BaseVector3<T>& eye,
                                 const BaseVector3<T>& target, const BaseVector3<T>& up)
{
    m.identity();
    BaseVector3<T> forward = target - eye;
    if (forward.normalize() != 0)
        return m;
    BaseVector3<T> right = cross(up, forward);
    if (std::fabs(std::fabs(dot(forward, up)) - T(1)) < T(c_normalizeEpsilon) || right.normalize() != 0) {
        m.setRow(2, forward);
        return m;
    }
    BaseVector3<T> upRow = cross(forward, right);
    upRow.normalize();
    m.setRow(0, right);
    m.setRow(1, upRow);
    m.setRow(2, forward);
    m.setRow(3, eye);
    return m;
}

// The view matrix of a camera with the given axes at position: axes as
// columns, position row (-p.right, -p.up, -p.forward, 1).
template <class T>
BaseMatrix4<T>& calcRotationMatrixFromAllVectors(BaseMatrix4<T>& m, const BaseVector3<T>& forward,
                                                 const BaseVector3<T>& up, const BaseVector3<T>& right,
                                                 const BaseVector3<T>& position)
{
    for (int i = 0; i < 3; ++i)
        m[i].set(right[i], up[i], forward[i], T(0));
    m[3].set(-dot(position, right), -dot(position, up), -dot(position, forward), T(1));
    return m;
}

// Repairs drift in a rotation: up and forward are normalised, right rebuilt from
// them, then forward from right and up. Right is not normalised again.
template <class T>
BaseMatrix4<T>& orthoNormalize(BaseMatrix4<T>& m)
{
    BaseVector3<T> up = m.getRow(1);
    BaseVector3<T> forward = m.getRow(2);
    up.normalize();
    forward.normalize();
    const BaseVector3<T> right = cross(up, forward);
    forward = cross(right, up);
    m.setRow(0, right);
    m.setRow(1, up);
    m.setRow(2, forward);
    return m;
}

} // namespace kelv::sarn
