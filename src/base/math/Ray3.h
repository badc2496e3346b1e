#pragma once
// A half-line: origin and direction.
#include "base/math/BaseVector3.h"

namespace kelv::sarn {

struct Ray3 {
    Vec3 m_origin;
    Vec3 m_direction;

    Ray3() = default;
    Ray3(const Vec3& origin, const Vec3& direction) : m_origin(origin), m_direction(direction) {}
};

} // namespace kelv::sarn
