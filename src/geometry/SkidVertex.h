#pragma once
// One vertex of a skid-mark strip: position relative to the track's origin,
// colour (alpha in the high byte, then red, green, blue), texture
// coordinates and the three unit vectors of its bump frame.
#include <cstdint>

#include "base/math/BaseVector3.h"

namespace kelv::sarn::geom {

struct SkidVertex {
    static constexpr std::uint32_t format = 0x124441;
    Vec3 position;
    std::uint32_t color = 0;
    float u = 0.0f;
    float v = 0.0f;
    Vec3 tangent;
    Vec3 binormal;
    Vec3 normal;
};
static_assert(sizeof(SkidVertex) == 60, "the vertex layout is 60 bytes");

} // namespace kelv::sarn::geom
