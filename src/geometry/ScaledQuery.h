#pragma once
// The scale of the mesh instance whose query is running. A scaled standard
// mesh sets both around the one query it forwards to its collision mesh,
// which divides the segment by the scale and multiplies the hit back.
#include "base/math/Vector.h"

namespace kelv::sarn::geom {

inline bool g_scaled = false;
inline Vec3 g_scale;

} // namespace kelv::sarn::geom
