#pragma once
// One vertex of a collision mesh: the same 16 bytes in memory and in files.
#include <cstdint>

#include "base/math/Vector.h"

namespace kelv::sarn::geom {

struct CollisionVertex {
    Vec3 position;
    // The material of the last face, in face order, that uses the vertex.
    std::uint16_t material = 0;
    std::uint16_t padding = 0;
};
static_assert(sizeof(CollisionVertex) == 16, "the file record is 16 bytes");

} // namespace kelv::sarn::geom
