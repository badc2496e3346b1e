#pragma once
// Eight world-fixed quads around a soldier in which danger is tallied: four
// around the axes and four around the diagonals, overlapping, so every
// direction falls in one of each. The bot core numbers its sensing quads
// otherwise; botQuadMapping turns one numbering into the other.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Information;

// north 0, south 1, east 2, west 3, north-east 4, south-west 5, south-east 6, north-west 7
constexpr int c_quads = 8;
inline constexpr int botQuadMapping[c_quads] = {0, 2, 1, 3, 4, 6, 5, 7};

// The axis and diagonal quads of the direction from one point to another,
// on the ground plane; exactly 0 counts as not negative.
void computeQuadrants(int& axisQuad, int& diagonalQuad, const sarn::Vec3& from, const sarn::Vec3& to);
// The vehicles' sectors of an offset on the ground plane: quadrants 0-3
// (-x/+z, +z/+x, +x/-z, -z/-x) and wedges 4-7 (around +z, +x, -z, -x);
// exactly 0 counts as not negative, and any input, NaN too, gives one of each.
void computeSectors(float dx, float dz, int& quadrant, int& wedge);
// Turns in the ground plane; the angle is held to +-1000 radians.
sarn::Vec3 rotateVec3in2d(const sarn::Vec3& v, float angle);
// Where to look into a quad, spread by up to spread * pi / 8 either way; a
// draw of the engine's generator every call, also for a quad outside 0-7,
// which gives the zero vector.
sarn::Vec3 getQuadRecommendedLookDirection(Information* information, int quad, float spread);

} // namespace kelv::vh::ai
