#pragma once
// Two-component vector; Vec2 is a planar direction, Pos2 a planar position.
#include "base/math/VectorText.h"

#include <cmath>

namespace kelv::sarn {

template <class T>
struct BaseVector2 {
    T x;
    T y;

    constexpr BaseVector2() : x(0), y(0) {}
    constexpr BaseVector2(T ax, T ay) : x(ax), y(ay) {}

    void set(T ax, T ay)
    {
        x = ax;
        y = ay;
    }

    BaseVector2& operator+=(const BaseVector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    BaseVector2& operator-=(const BaseVector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    BaseVector2& operator*=(T s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    BaseVector2& operator/=(T s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    T lengthSqr() const { return x * x + y * y; }
    T length() const { return std::sqrt(lengthSqr()); }

    // 0, or -20001 when the vector was too short and became zero. A planar
    // vector may be much shorter than a 3-D one before it counts as zero.
    int normalize()
    {
        const T s = lengthSqr();
        if (std::fabs(s - T(1)) < T(1.1920929e-7))
            return 0;
        if (s < T(1.4210855e-14)) {
            x = y = T(0);
            return -20001;
        }
        const T inv = T(1) / std::sqrt(s);
        x *= inv;
        y *= inv;
        return 0;
    }

    friend BaseVector2 operator+(BaseVector2 a, const BaseVector2& b) { return a += b; }
    friend BaseVector2 operator-(BaseVector2 a, const BaseVector2& b) { return a -= b; }
    friend BaseVector2 operator-(const BaseVector2& a) { return BaseVector2(-a.x, -a.y); }
    friend BaseVector2 operator*(BaseVector2 a, T s) { return a *= s; }
    friend BaseVector2 operator*(T s, BaseVector2 a) { return a *= s; }
    friend BaseVector2 operator/(BaseVector2 a, T s) { return a /= s; }
    friend bool operator==(const BaseVector2& a, const BaseVector2& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const BaseVector2& a, const BaseVector2& b) { return !(a == b); }
};

template <class T>
T dot(const BaseVector2<T>& a, const BaseVector2<T>& b)
{
    return a.x * b.x + a.y * b.y;
}

template <class T>
T distanceSqr(const BaseVector2<T>& a, const BaseVector2<T>& b)
{
    return (b - a).lengthSqr();
}

template <class T>
T distance(const BaseVector2<T>& a, const BaseVector2<T>& b)
{
    return std::sqrt(distanceSqr(a, b));
}

template <class T>
BaseVector2<T> componentWiseMult(const BaseVector2<T>& a, const BaseVector2<T>& b)
{
    return BaseVector2<T>(a.x * b.x, a.y * b.y);
}

template <class T>
BaseVector2<T> componentWiseDiv(const BaseVector2<T>& a, const BaseVector2<T>& b)
{
    return BaseVector2<T>(a.x / b.x, a.y / b.y);
}

template <class T>
BaseVector2<T> interpolate(const BaseVector2<T>& a, const BaseVector2<T>& b, T t)
{
    return BaseVector2<T>(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

template <class T>
std::ostream& operator<<(std::ostream& os, const BaseVector2<T>& v)
{
    const T* const parts[] = {&v.x, &v.y};
    return detail::writeComponents(os, parts);
}

template <class T>
std::istream& operator>>(std::istream& is, BaseVector2<T>& v)
{
    T* const parts[] = {&v.x, &v.y};
    return detail::readComponents(is, parts);
}

using Vec2 = BaseVector2<float>;
using Pos2 = BaseVector2<float>;

} // namespace kelv::sarn
