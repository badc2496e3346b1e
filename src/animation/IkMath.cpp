/*
 * Solves a two-bone chain: it finds the bend at the middle joint and the rotation at the start
 * joint that bring the end to a target, with a pole direction choosing the side of the bend. The
 * vector, matrix and quaternion operations beneath it work in double precision and treat vectors
 * as rows, so translation sits in the fourth matrix row. The quaternion product applies its left
 * factor first, which fixes the order in which the solver combines its rotations. The entry point
 * at the end takes float points and returns float matrices.
 */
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
    // Vectors shorter than about 1e-10 are left as they are, which avoids dividing by zero, so
    // callers can't assume a unit result.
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
    // A zero vector stays zero when normalised, giving a product of 0 and an angle of half pi.
    const double d = u.normalize() * v.normalize();
    // Rounding can push the product of two unit vectors just past 1, where acos has no result.
    if (d >= 1.0)
        return 0.0;
    if (d <= -1.0)
        return c_pi;
    return std::acos(d);
}

bool IkVector::isParallel(const IkVector& b, double tolerance) const
{
    IkVector u = *this, v = b;
    // Opposite directions count as parallel too. A zero vector does not, for any tolerance below
    // 1.
    return std::fabs(std::fabs(u.normalize() * v.normalize()) - 1.0) <= tolerance;
}

int IkVector::dominantAxis() const
{
    // Ties go to the later axis: (1, 1, 0) gives 1 and (1, 0, 1) gives 2, as does the zero vector.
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
    // (2, 4, 6, 2) becomes (1, 2, 3, 1). The point needs a w other than 0.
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

// The shortest rotation taking the direction of a to that of b; the lengths don't matter unless
// their product is too small, which leaves the identity.
IkQuat::IkQuat(const IkVector& a, const IkVector& b)
{
    const double m = a.length() * b.length();
    if (!(m > c_aimEpsilon))
        return;
    const double c = std::clamp((a * b) / m, -1.0, 1.0);
    IkVector axis = a ^ b;
    // Opposite vectors have no usable cross product, so a perpendicular axis is built by swapping
    // two components and negating one: (0, 2, 0) gives (0, 0, 2). Starting from the dominant
    // component keeps the axis from being near zero.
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
    // Written as a negation so that an axis holding NaN also gives the identity. Parallel vectors
    // end here as well, with a zero cross product.
    if (!(l2 > 1e-10)) {
        *this = identity;
        return *this;
    }
    const double s = std::sin(angle / 2.0);
    // The axis need not be of unit length; its length is divided out here.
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
    // Dividing by the squared length makes a quaternion that is not of unit length yield a pure
    // rotation.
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

IkVector::IkVector(const IkPoint& p) : x(p.x), y(p.y), z(p.z) {}

IkVector IkVector::operator*(const IkMatrix& a) const
{
    // Only the upper 3 x 3 part is used, so a vector is turned and scaled but never moved.
    return {x * a.m[0][0] + y * a.m[1][0] + z * a.m[2][0], x * a.m[0][1] + y * a.m[1][1] + z * a.m[2][1],
            x * a.m[0][2] + y * a.m[1][2] + z * a.m[2][2]};
}

IkVector& IkVector::operator=(const IkMatrix& a)
{
    // Takes the translation row alone; the conversion below is its counterpart and puts a vector
    // into an identity matrix.
    x = a.m[3][0];
    y = a.m[3][1];
    z = a.m[3][2];
    return *this;
}

IkVector::operator IkMatrix() const
{
    IkMatrix out;
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

IkPoint IkPoint::cartesianAdd(const IkVector& v) const
{
    IkPoint p = *this;
    p.cartesianize();
    return {p.x + v.x, p.y + v.y, p.z + v.z, 1.0};
}

IkPoint IkPoint::cartesianSub(const IkVector& v) const
{
    return cartesianAdd(v * -1.0);
}

IkMatrix& IkMatrix::setToIdentity()
{
    *this = identity;
    return *this;
}

IkMatrix& IkMatrix::transposeIt()
{
    // Visits only the elements above the diagonal; going over all of them would swap each pair
    // back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[r][c], m[c][r]);
    return *this;
}

IkMatrix IkMatrix::operator*(const IkMatrix& b) const
{
    IkMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    return out;
}

IkMatrix IkMatrix::operator*(double s) const
{
    IkMatrix out = *this;
    for (auto& row : out.m)
        for (double& v : row)
            v *= s;
    return out;
}

IkMatrix& IkMatrix::invertIt()
{
    // Gauss-Jordan elimination: the row steps that turn this matrix into the identity turn the
    // identity into the inverse.
    IkMatrix inverse;
    for (int col = 0; col < 4; ++col) {
        // Dividing by the largest remaining element of the column limits rounding errors and copes
        // with a zero on the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col]))
                pivot = r;
        // A column without a usable pivot is skipped and not reported, so the result is an inverse
        // only for a matrix that is not singular.
        if (std::fabs(m[pivot][col]) <= 1e-15)
            continue;
        std::swap(m[pivot], m[col]);
        std::swap(inverse.m[pivot], inverse.m[col]);
        const double scale = 1.0 / m[col][col];
        for (int c = 0; c < 4; ++c) {
            m[col][c] *= scale;
            inverse.m[col][c] *= scale;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == col)
                continue;
            // Copied first, because the loop overwrites this element when c reaches col.
            const double f = m[r][col];
            for (int c = 0; c < 4; ++c) {
                m[r][c] -= f * m[col][c];
                inverse.m[r][c] -= f * inverse.m[col][c];
            }
        }
    }
    *this = inverse;
    return *this;
}

double IkMatrix::det3x3() const
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double IkMatrix::det4x4() const
{
    // Expansion along the first row by 3 x 3 minors.
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        // Only the upper 3 x 3 part is filled and read; mc advances past each kept column, closing
        // the gap left by column c.
        IkMatrix minor;
        for (int r = 1; r < 4; ++r)
            for (int k = 0, mc = 0; k < 4; ++k)
                if (k != c)
                    minor.m[r - 1][mc++] = m[r][k];
        det += (c % 2 == 0 ? 1.0 : -1.0) * m[0][c] * minor.det3x3();
    }
    return det;
}

bool IkMatrix::isEquivalent(const IkMatrix& b, double tolerance) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m[r][c] - b.m[r][c]) > tolerance)
                return false;
    return true;
}

bool IkMatrix::operator==(const IkMatrix& b) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != b.m[r][c])
                return false;
    return true;
}

bool IkMatrix::isOrthogonal() const
{
    const IkVector rows[3] = {{m[0][0], m[0][1], m[0][2]}, {m[1][0], m[1][1], m[1][2]}, {m[2][0], m[2][1], m[2][2]}};
    // Rows are compared with the first row's squared length, not with 1, so a rotation scaled
    // evenly by 2 passes. Mirrorings pass too, and translation is not looked at.
    const double l0 = rows[0] * rows[0];
    return std::fabs(rows[1] * rows[1] - l0) <= 1e-10 && std::fabs(rows[2] * rows[2] - l0) <= 1e-10 &&
           std::fabs(rows[0] * rows[1]) <= 1e-10 && std::fabs(rows[0] * rows[2]) <= 1e-10 &&
           std::fabs(rows[1] * rows[2]) <= 1e-10;
}

IkQuat& IkQuat::operator=(const IkMatrix& a)
{
    const double trace = a.m[0][0] + a.m[1][1] + a.m[2][2];
    // With a positive trace w is large enough to divide by. The identity has trace 3, so root is
    // 2, w is 1 and the rest are 0.
    if (trace > 0.0) {
        const double root = std::sqrt(trace + 1.0);
        const double f = 0.5 / root;
        w = root / 2.0;
        x = (a.m[1][2] - a.m[2][1]) * f;
        y = (a.m[2][0] - a.m[0][2]) * f;
        z = (a.m[0][1] - a.m[1][0]) * f;
        return *this;
    }
    // Otherwise the component with the largest diagonal element is found first, which keeps the
    // divisor away from zero. A half turn about x has diagonal 1, -1, -1: i is 0, r is 2 and x
    // becomes 1.
    int i = 0;
    if (a.m[1][1] > a.m[i][i])
        i = 1;
    if (a.m[2][2] > a.m[i][i])
        i = 2;
    // Taking j and k in cyclic order keeps the sign of w consistent with the first branch.
    const int j = (i + 1) % 3;
    const int k = (j + 1) % 3;
    const double r = std::sqrt(a.m[i][i] - a.m[j][j] - a.m[k][k] + 1.0);
    const double f = r > 0.0 ? 0.5 / r : 0.0;
    double* v[3] = {&x, &y, &z};
    *v[i] = r / 2.0;
    w = (a.m[j][k] - a.m[k][j]) * f;
    *v[j] = (a.m[i][j] + a.m[j][i]) * f;
    *v[k] = (a.m[i][k] + a.m[k][i]) * f;
    return *this;
}

bool IkQuat::getAxisAngle(IkVector& axis, double& angle) const
{
    // Without a rotation there is no axis to derive, so the caller's axis is kept unless it is
    // nearly zero, and false is returned.
    if (std::fabs(w - 1.0) <= 1e-10) {
        angle = 0.0;
        if (axis.length() < 1e-10)
            axis = IkVector::zAxis;
        return false;
    }
    const double half = std::acos(std::clamp(w, -1.0, 1.0));
    angle = 2.0 * half;
    axis = IkVector(x, y, z) * (1.0 / std::sin(half));
    return true;
}

std::ostream& operator<<(std::ostream& out, const IkMatrix& a)
{
    out << "[";
    for (int r = 0; r < 4; ++r) {
        out << (r ? ", [" : "[");
        for (int c = 0; c < 4; ++c)
            out << (c ? ", " : "") << a.m[r][c];
        out << "]";
    }
    return out << "]";
}

std::ostream& operator<<(std::ostream& out, const IkPoint& p)
{
    return out << "[" << p.x << ", " << p.y << ", " << p.z << ", " << p.w << "]";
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
    // The part of the upper bone at right angles to the start-to-end line, kept as a fallback for
    // the bend's side.
    const IkVector o = ee > 0.0 ? u - e * ((u * e) / ee) : u;
    const double aUL = u.angle(l);
    const IkVector c = u ^ l;
    // A bone of no length has no bend to find: the chain stays as it is.
    const double denominator = 2.0 * lU * lL;
    // The law of cosines for the angle between the bones, where 0 is straight. With both bones and
    // the distance at 1, the cosine is -0.5 and the angle 120 degrees. A target out of reach
    // clamps to 1 and stretches the chain towards it; one too close clamps to -1 and folds it.
    const double cosT = denominator > 0.0 ? std::clamp((lH * lH - lU * lU - lL * lL) / denominator, -1.0, 1.0) : 1.0;
    const double t = std::acos(cosT);
    IkQuat bend;
    // Only the difference from the present angle is turned. A chain that is already straight has a
    // zero axis c and so gets no bend.
    bend.setAxisAngle(c, t - aUL);
    l = l.rotateBy(bend);
    e = u + l;
    const IkQuat aim(e, h);
    u = u.rotateBy(aim);
    // An upper bone lying along the target line shows no side of its own, so the original bend
    // direction stands in.
    if (u.isParallel(h, 1e-10))
        u = o.rotateBy(aim);
    IkQuat plane;
    const double lH2 = lH * lH;
    // A pole along the target line picks no side, and a target on the start joint leaves no line
    // to turn about; both keep the plane rotation at identity.
    if (!pole.isParallel(h, 1e-10) && lH2 != 0.0) {
        // Both vectors lose their part along h, so the turn between them is about h and leaves the
        // end where aim put it.
        const IkVector n = u - h * ((u * h) / lH2);
        const IkVector p = pole - h * ((pole * h) / lH2);
        const double dNP = (n * p) / (p.length() * n.length());
        // For opposite vectors the two-vector constructor would choose some perpendicular axis,
        // which could swing the end off the target; a half turn about h cannot.
        if (dNP + 1.0 > -1e-5 && dNP + 1.0 < 1e-5)
            plane.setAxisAngle(h, c_pi);
        else
            plane = IkQuat(n, p);
    }
    IkQuat twistRotation;
    twistRotation.setAxisAngle(h, twist);
    midRotation = bend;
    // Applied left to right: aim the chain, turn it to the pole, then twist. The bend is expressed
    // before any of these, so it must act on the lower bone first.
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
    // The matrix starts from identity, so the float copy has no translation.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = static_cast<float>(m.m[r][c]);
}

} // namespace

void applyIK2BoneSolver(const sarn::Vec3& pole, const sarn::Vec3& start, const sarn::Vec3& mid, const sarn::Vec3& end,
                        const sarn::Vec3& target, sarn::Mat4& startRotation, sarn::Mat4& midRotation)
{
    // The pole is handed over as a direction, not a position, and the twist is fixed at 0. Both
    // rotations are in the space of the given points: the middle one turns the lower bone, then
    // the start one turns the whole chain.
    IkQuat s, m;
    solveIK(pointOf(start), pointOf(mid), pointOf(end), pointOf(target), IkVector(pole.x, pole.y, pole.z), 0.0, s, m);
    toMat4(s, startRotation);
    toMat4(m, midRotation);
}

} // namespace kelv::anim::ikmath
