#pragma once
// Four-component vector; also one row of a Mat4.
#include "base/math/VectorText.h"

namespace kelv::sarn {

template <class T>
struct BaseVector4 {
    T x;
    T y;
    T z;
    T w;

    constexpr BaseVector4() : x(0), y(0), z(0), w(0) {}
    constexpr BaseVector4(T ax, T ay, T az, T aw) : x(ax), y(ay), z(az), w(aw) {}

    void set(T ax, T ay, T az, T aw)
    {
        x = ax;
        y = ay;
        z = az;
        w = aw;
    }

    T& operator[](int i) { return (&x)[i]; }
    const T& operator[](int i) const { return (&x)[i]; }

    BaseVector4& operator+=(const BaseVector4& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    BaseVector4& operator-=(const BaseVector4& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    BaseVector4& operator*=(T s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }

    friend BaseVector4 operator+(BaseVector4 a, const BaseVector4& b) { return a += b; }
    friend BaseVector4 operator-(BaseVector4 a, const BaseVector4& b) { return a -= b; }
    friend BaseVector4 operator*(BaseVector4 a, T s) { return a *= s; }
    friend BaseVector4 operator*(T s, BaseVector4 a) { return a *= s; }
    friend bool operator==(const BaseVector4& a, const BaseVector4& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend bool operator!=(const BaseVector4& a, const BaseVector4& b) { return !(a == b); }
};

template <class T>
T dot(const BaseVector4<T>& a, const BaseVector4<T>& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

template <class T>
std::ostream& operator<<(std::ostream& os, const BaseVector4<T>& v)
{
    const T* const parts[] = {&v.x, &v.y, &v.z, &v.w};
    return detail::writeComponents(os, parts);
}

template <class T>
std::istream& operator>>(std::istream& is, BaseVector4<T>& v)
{
    T* const parts[] = {&v.x, &v.y, &v.z, &v.w};
    return detail::readComponents(is, parts);
}

using Vec4 = BaseVector4<float>;

} // namespace kelv::sarn
