#include "animation/IkMath.h"

#include <algorithm>
#include <cmath>

namespace kelv::anim::ikmath {

namespace {
constexpr double c_pi = 3.141592653589793;
// The float 1e-5 the aiming rotation tests lengths against.
constexpr double c_aimEpsilon = static_cast<double>(1e-5f);
} // namespace

const IkVector IkVector::zero{0, 0, 0};
const IkVector IkVector::xAxis{1, 0, 0};
const IkVector IkVector::yAxis{0, 1, 0};
const IkVector IkVector::zAxis{0, 0, 1};
const IkPoint IkPoint::origin{0, 0, 0, 1};
const IkMatrix IkMatrix::identity{};
const IkQuat IkQuat::identity{};

double IkVector::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

IkVector& IkVector::normalize()
{
    const double l2 = x * x + y * y + z * z;
    if (l2 > 1e-20 && std::fabs(l2 - 1.0) > 2e-10) {
        const double l = std::sqrt(l2);
        x /= l;
        y /= l;
        z /= l;
    }
    return *this;
}

double IkVector::angle(const IkVector& b) const
{
    IkVector u = *this, v = b;
    const double d = u.normalize() * v.normalize();
    if (d >= 1.0)
        return 0.0;
    if (d <= -1.0)
        return c_pi;
    return std::acos(d);
}

bool IkVector::isParallel(const IkVector& b, double tolerance) const
{
    IkVector u = *this, v = b;
    return std::fabs(std::fabs(u.normalize() * v.normalize()) - 1.0) <= tolerance;
}

int IkVector::dominantAxis() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax > ay && az < ax)
        return 0;
    if (ax <= ay && az < ay)
        return 1;
    return 2;
}

IkVector IkVector::rotateBy(const IkQuat& q) const
{
    // (v, 0) q' in Hamilton order, with the conventions' product a * b = b a.
    const IkQuat v(x, y, z, 0.0);
    const IkQuat conjugate(-q.x, -q.y, -q.z, q.w);
    const IkQuat r = conjugate * v * q;
    return {r.x, r.y, r.z};
}

IkPoint& IkPoint::cartesianize()
{
    if (w != 1.0) {
        x /= w;
        y /= w;
        z /= w;
        w = 1.0;
    }
    return *this;
}

IkVector IkPoint::cartesianSub(const IkPoint& b) const
{
    IkPoint a = *this, c = b;
    if (a.w != 1.0 || c.w != 1.0) {
        a.cartesianize();
        c.cartesianize();
    }
    return {a.x - c.x, a.y - c.y, a.z - c.z};
}

IkQuat::IkQuat(const IkVector& a, const IkVector& b)
{
    const double m = a.length() * b.length();
    if (!(m > c_aimEpsilon))
        return;
    const double c = std::clamp((a * b) / m, -1.0, 1.0);
    IkVector axis = a ^ b;
    if (c < 0.0 && axis.length() < c_aimEpsilon) {
        const int i = a.dominantAxis();
        const int j = (i + 1) % 3;
        axis[i] = -a[j];
        axis[j] = a[i];
        axis[(i + 2) % 3] = 0.0;
    }
    setAxisAngle(axis, std::acos(c));
}

IkQuat& IkQuat::setAxisAngle(const IkVector& axis, double angle)
{
    const double l2 = axis * axis;
    if (!(l2 > 1e-10)) {
        *this = identity;
        return *this;
    }
    const double s = std::sin(angle / 2.0);
    const double scale = std::fabs(l2 - 1.0) > 1e-10 ? s / std::sqrt(l2) : s;
    x = axis.x * scale;
    y = axis.y * scale;
    z = axis.z * scale;
    w = std::cos(angle / 2.0);
    return *this;
}

IkQuat IkQuat::operator*(const IkQuat& b) const
{
    const IkQuat& a = *this;
    return {a.x * b.w + a.w * b.x + a.z * b.y - a.y * b.z, a.y * b.w + a.w * b.y + a.x * b.z - a.z * b.x,
            a.z * b.w + a.w * b.z + a.y * b.x - a.x * b.y, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void IkQuat::convertToMatrix(IkMatrix& out) const
{
    out = IkMatrix::identity;
    const double n = x * x + y * y + z * z + w * w;
    if (!(n > 0.0))
        return;
    const double s = 2.0 / n;
    out.m[0][0] = 1 - (y * y + z * z) * s;
    out.m[0][1] = (x * y + w * z) * s;
    out.m[0][2] = (x * z - w * y) * s;
    out.m[1][0] = (x * y - w * z) * s;
    out.m[1][1] = 1 - (x * x + z * z) * s;
    out.m[1][2] = (y * z + w * x) * s;
    out.m[2][0] = (x * z + w * y) * s;
    out.m[2][1] = (y * z - w * x) * s;
    out.m[2][2] = 1 - (x * x + y * y) * s;
}

void solveIK(const IkPoint& start, const IkPoint& mid, const IkPoint& end, const IkPoint& handle, const IkVector& pole,
             double twist, IkQuat& startRotation, IkQuat& midRotation)
{
    IkVector u = mid - start;
    IkVector l = end - mid;
    const IkVector h = handle - start;
    IkVector e = end - start;
    const double lU = u.length(), lL = l.length(), lH = h.length();
    const double ee = e * e;
    const IkVector o = ee > 0.0 ? u - e * ((u * e) / ee) : u;
    const double aUL = u.angle(l);
    const IkVector c = u ^ l;
    // A bone of no length has no bend to find: the chain stays as it is.
    const double denominator = 2.0 * lU * lL;
    const double cosT = denominator > 0.0 ? std::clamp((lH * lH - lU * lU - lL * lL) / denominator, -1.0, 1.0) : 1.0;
    const double t = std::acos(cosT);
    IkQuat bend;
    bend.setAxisAngle(c, t - aUL);
    l = l.rotateBy(bend);
    e = u + l;
    const IkQuat aim(e, h);
    u = u.rotateBy(aim);
    if (u.isParallel(h, 1e-10))
        u = o.rotateBy(aim);
    IkQuat plane;
    const double lH2 = lH * lH;
    if (!pole.isParallel(h, 1e-10) && lH2 != 0.0) {
        const IkVector n = u - h * ((u * h) / lH2);
        const IkVector p = pole - h * ((pole * h) / lH2);
        const double dNP = (n * p) / (p.length() * n.length());
        if (dNP + 1.0 > -1e-5 && dNP + 1.0 < 1e-5)
            plane.setAxisAngle(h, c_pi);
        else
            plane = IkQuat(n, p);
    }
    IkQuat twistRotation;
    twistRotation.setAxisAngle(h, twist);
    midRotation = bend;
    startRotation = (aim * plane) * twistRotation;
}

namespace {

IkPoint pointOf(const sarn::Vec3& v)
{
    return {v.x, v.y, v.z, 1.0};
}

void toMat4(const IkQuat& q, sarn::Mat4& out)
{
    IkMatrix m;
    q.convertToMatrix(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = static_cast<float>(m.m[r][c]);
}

} // namespace

void applyIK2BoneSolver(const sarn::Vec3& pole, const sarn::Vec3& start, const sarn::Vec3& mid, const sarn::Vec3& end,
                        const sarn::Vec3& target, sarn::Mat4& startRotation, sarn::Mat4& midRotation)
{
    IkQuat s, m;
    solveIK(pointOf(start), pointOf(mid), pointOf(end), pointOf(target), IkVector(pole.x, pole.y, pole.z), 0.0, s, m);
    toMat4(s, startRotation);
    toMat4(m, midRotation);
}

} // namespace kelv::anim::ikmath
