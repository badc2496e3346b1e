/*
 * Sorts horizontal directions into eight overlapping quads, four centred on the axes and four on
 * the diagonals, and turns a quad back into a randomly spread look direction. Height is ignored
 * when sorting.
 */
#include "ai/behaviour/DangerQuads.h"

#include <algorithm>
#include <cmath>

#include "ai/knowledge/Information.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {
constexpr float c_half = 0.70710677f;
const sarn::Vec3 c_northEast(c_half, 0.0f, c_half);
const sarn::Vec3 c_southEast(c_half, 0.0f, -c_half);
} // namespace

void computeQuadrants(int& axisQuad, int& diagonalQuad, const sarn::Vec3& from, const sarn::Vec3& to)
{
    const sarn::Vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    const float a = sarn::dot(c_northEast, d);
    const float b = sarn::dot(c_southEast, d);
    // A NaN compares false everywhere, which still gives a quad.
    const bool aUp = !(a < 0.0f);
    const bool bUp = !(b < 0.0f);
    // Both dot products up means x outweighs z, towards +x. An offset of (3, 0, 1) gives about
    // 2.83 and 1.41, so axis quad 2 and diagonal quad 4.
    axisQuad = aUp ? (bUp ? 2 : 0) : (bUp ? 1 : 3);
    const bool zUp = !(d.z < 0.0f);
    const bool xUp = !(d.x < 0.0f);
    diagonalQuad = zUp ? (xUp ? 4 : 7) : (xUp ? 6 : 5);
}

void computeSectors(float dx, float dz, int& quadrant, int& wedge)
{
    const bool zUp = !(dz < 0.0f);
    const bool xUp = !(dx < 0.0f);
    // The numbering differs from computeQuadrants, so the results can't be mixed: (3, 1) gives
    // quadrant 1 and wedge 5 here.
    quadrant = zUp ? (xUp ? 1 : 0) : (xUp ? 2 : 3);
    const bool aUp = !(c_half * (dx + dz) < 0.0f);
    const bool bUp = !(c_half * (dx - dz) < 0.0f);
    wedge = aUp ? (bUp ? 5 : 4) : (bUp ? 6 : 7);
}

sarn::Vec3 rotateVec3in2d(const sarn::Vec3& v, float angle)
{
    // The clamp keeps an infinite angle from making sine and cosine NaN.
    const float a = std::clamp(angle, -1000.0f, 1000.0f);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.z * s, 0.0f, v.z * c + v.x * s};
}

sarn::Vec3 getQuadRecommendedLookDirection(Information* information, int quad, float spread)
{
    // Drawn before the checks, so even a rejected quad advances the shared random sequence.
    const float u = sarn::Rand.getUniform();
    const float angle = (2.0f * spread * u - spread) * 0.3926991f;
    static const sarn::Vec3 c_bases[c_quads] = {
        {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {-c_half, 0, c_half}, {c_half, 0, -c_half},
        {c_half, 0, c_half}, {-c_half, 0, -c_half}};
    if (quad < 0 || quad >= c_quads || information == nullptr)
        return {};
    const sarn::Vec3 r = rotateVec3in2d(c_bases[quad], angle);
    // Each base is a quarter turn off its quad, and this cross product turns it back: with an up
    // row of (0, 1, 0), quad 0's (-1, 0, 0) becomes (0, 0, 1).
    return sarn::cross(information->getTransformation().getRow(1), r);
}

} // namespace kelv::vh::ai
