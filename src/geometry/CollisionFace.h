#pragma once
// One triangle of a collision mesh: the same 8 bytes in memory and in files.
#include <cstdint>

namespace kelv::sarn::geom {

struct CollisionFace {
    std::uint16_t v0 = 0;
    std::uint16_t v1 = 0;
    std::uint16_t v2 = 0;
    std::uint16_t material = 0;
};
static_assert(sizeof(CollisionFace) == 8, "the file record is 8 bytes");

} // namespace kelv::sarn::geom
