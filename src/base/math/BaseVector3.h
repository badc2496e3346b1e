#pragma once
// Three-component vector: Vec3 directions and Pos3 positions, y pointing up.
#include "base/math/VectorText.h"

#include <cmath>
#include <type_traits>

namespace kelv::sarn {

// Squared-length tolerance shared by the normalisations and basis builders.
constexpr float c_normalizeEpsilon = 1.1920929e-7f;

constexpr int c_errNormalizeZero = -20001;
constexpr int c_errOrthonormalBasis = -20003;

template <class T>
struct BaseVector3 {
    T x;
    T y;
    T z;

    constexpr BaseVector3() : x(0), y(0), z(0) {}
    constexpr BaseVector3(T ax, T ay, T az) : x(ax), y(ay), z(az) {}

    void set(T ax, T ay, T az)
    {
        x = ax;
        y = ay;
        z = az;
    }

    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }

    BaseVector3& operator+=(const BaseVector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    BaseVector3& operator-=(const BaseVector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    BaseVector3& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    BaseVector3& operator/=(T s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    T lengthSqr() const { return x * x + y * y + z * z; }
    T length() const { return std::sqrt(lengthSqr()); }

    // 0, or -20001 when the vector was too short and became zero; a vector
    // already of unit length is left bit for bit as it is.
    int normalize()
    {
        const T s = lengthSqr();
        if (std::fabs(s - T(1)) < T(c_normalizeEpsilon))
            return 0;
        if (s < T(c_normalizeEpsilon)) {
            x = y = z = T(0);
            return c_errNormalizeZero;
        }
        *this *= T(1) / std::sqrt(s);
        return 0;
    }

    // Called on the third axis c: rebuilds a, b and c as an orthonormal,
    // right-handed basis around a; -20003 as soon as one axis degenerates.
    int makeOrthonormalBasis(BaseVector3& a, BaseVector3& b);

    friend BaseVector3 operator+(BaseVector3 a, const BaseVector3& b) { return a += b; }
    friend BaseVector3 operator-(BaseVector3 a, const BaseVector3& b) { return a -= b; }
    friend BaseVector3 operator-(const BaseVector3& a) { return BaseVector3(-a.x, -a.y, -a.z); }
    friend BaseVector3 operator*(BaseVector3 a, T s) { return a *= s; }
    friend BaseVector3 operator*(T s, BaseVector3 a) { return a *= s; }
    friend BaseVector3 operator/(BaseVector3 a, T s) { return a /= s; }
    friend bool operator==(const BaseVector3& a, const BaseVector3& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend bool operator!=(const BaseVector3& a, const BaseVector3& b) { return !(a == b); }
};

template <class T>
T dot(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template <class T>
BaseVector3<T> cross(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return BaseVector3<T>(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

template <class T>
T distanceSqr(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return (b - a).lengthSqr();
}

template <class T>
T distance(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return std::sqrt(distanceSqr(a, b));
}

template <class T>
BaseVector3<T> componentWiseMult(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return BaseVector3<T>(a.x * b.x, a.y * b.y, a.z * b.z);
}

template <class T>
BaseVector3<T> componentWiseDiv(const BaseVector3<T>& a, const BaseVector3<T>& b)
{
    return BaseVector3<T>(a.x / b.x, a.y / b.y, a.z / b.z);
}

template <class T>
BaseVector3<T> interpolate(const BaseVector3<T>& a, const BaseVector3<T>& b, T t)
{
    return a + (b - a) * t;
}

template <class T>
int makeOrthonormalBasis(BaseVector3<T>& a, BaseVector3<T>& b, BaseVector3<T>& c)
{
    if (a.normalize() != 0 || b.normalize() != 0)
        return c_errOrthonormalBasis;
    c = cross(a, b);
    if (c.normalize() != 0)
        return c_errOrthonormalBasis;
    b = cross(c, a);
    if (b.normalize() != 0)
        return c_errOrthonormalBasis;
    a = cross(b, c);
    if (a.normalize() != 0)
        return c_errOrthonormalBasis;
    return 0;
}

template <class T>
int BaseVector3<T>::makeOrthonormalBasis(BaseVector3& a, BaseVector3& b)
{
    return kelv::sarn::makeOrthonormalBasis(a, b, *this);
}

template <class T>
std::ostream& operator<<(std::ostream& os, const BaseVector3<T>& v)
{
    const T* const parts[] = {&v.x, &v.y, &v.z};
    return detail::writeComponents(os, parts);
}

template <class T>
std::istream& operator>>(std::istream& is, BaseVector3<T>& v)
{
    T* const parts[] = {&v.x, &v.y, &v.z};
    return detail::readComponents(is, parts);
}

using Vec3 = BaseVector3<float>;
using Pos3 = BaseVector3<float>;

static_assert(sizeof(Vec3) == 12 && std::is_trivially_copyable_v<Vec3>,
              "Vec3 is moved as its 12-byte memory image");

} // namespace kelv::sarn
