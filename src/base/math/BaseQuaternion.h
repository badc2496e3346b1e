#pragma once
// Rotation quaternion (x, y, z, w), the form animation and networked
// orientations are blended in.
#include "base/math/BaseMatrix4.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn {

template <class T>
struct BaseQuaternion {
    T x;
    T y;
    T z;
    T w;

    constexpr BaseQuaternion() : x(0), y(0), z(0), w(1) {}
    constexpr BaseQuaternion(T ax, T ay, T az, T aw) : x(ax), y(ay), z(az), w(aw) {}

    void set(T ax, T ay, T az, T aw)
    {
        x = ax;
        y = ay;
        z = az;
        w = aw;
    }

    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }

    // The rotation part of m (trace method; without a positive trace the
    // largest diagonal element leads, the others following in order 1, 2, 0).
    BaseQuaternion& fromMat(const BaseMatrix4<T>& m)
    {
        const T trace = m[0][0] + m[1][1] + m[2][2];
        if (trace > T(0)) {
            T s = std::sqrt(trace + T(1));
            w = s * T(0.5);
            s = T(0.5) / s;
            x = (m[1][2] - m[2][1]) * s;
            y = (m[2][0] - m[0][2]) * s;
            z = (m[0][1] - m[1][0]) * s;
            return *this;
        }
        static constexpr int next[3] = {1, 2, 0};
        int i = 0;
        if (m[1][1] > m[0][0])
            i = 1;
        if (m[2][2] > m[i][i])
            i = 2;
        const int j = next[i];
        const int k = next[j];
        T s = std::sqrt(std::max(m[i][i] - m[j][j] - m[k][k] + T(1), T(0)));
        (*this)[i] = s * T(0.5);
        s = s != T(0) ? T(0.5) / s : T(0);
        w = (m[j][k] - m[k][j]) * s;
        (*this)[j] = (m[i][j] + m[j][i]) * s;
        (*this)[k] = (m[i][k] + m[k][i]) * s;
        return *this;
    }

    // Writes the whole matrix: the rotation scaled by 2 / |q|^2, so a quaternion
    // of any length gives a pure rotation; zero position row. A zero quaternion
    // has no rotation and gives the identity.
    void toMat(BaseMatrix4<T>& m) const
    {
        const T n = x * x + y * y + z * z + w * w;
        if (!(n > T(0))) {
            m.identity();
            return;
        }
        const T s = T(2) / n;
        const T xs = x * s, ys = y * s, zs = z * s;
        const T wx = w * xs, wy = w * ys, wz = w * zs;
        const T xx = x * xs, xy = x * ys, xz = x * zs;
        const T yy = y * ys, yz = y * zs, zz = z * zs;
        m[0].set(T(1) - (yy + zz), xy + wz, xz - wy, T(0));
        m[1].set(xy - wz, T(1) - (xx + zz), yz + wx, T(0));
        m[2].set(xz + wy, yz - wx, T(1) - (xx + yy), T(0));
        m[3].set(T(0), T(0), T(0), T(1));
    }

    // Spherical interpolation from a (t = 0) to b (t = 1) along the shorter arc,
    // linear where the two are nearly equal. The result is not renormalised.
    BaseQuaternion& slerp(const BaseQuaternion& a, const BaseQuaternion& b, T t)
    {
        T c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        T sign = T(1);
        if (c < T(0)) {
            c = -c;
            sign = T(-1);
        }
        T wa = T(1) - t;
        T wb = t;
        if (T(1) - c > T(1e-6)) {
            const T theta = std::acos(std::min(c, T(1)));
            const T sinTheta = std::sin(theta);
            wa = std::sin(std::clamp(wa * theta, T(-1000), T(1000))) / sinTheta;
            wb = std::sin(std::clamp(t * theta, T(-1000), T(1000))) / sinTheta;
        }
        wb *= sign;
        set(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
        return *this;
    }
};

using Quat = BaseQuaternion<float>;

} // namespace kelv::sarn
