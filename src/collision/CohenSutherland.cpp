/*
 * Classifies points against a rectangle with border bits and moves the ends of a segment onto the
 * borders until both are inside or both lie beyond the same one. Just x and z are rewritten; the
 * heights stay as passed in.
 */
#include "collision/CohenSutherland.h"

namespace kelv::sarn::collision {

namespace {

// Each round moves one end onto a border; rounding can make a moved end
// leave another border again, so the rounds are bounded.
constexpr int c_maxRounds = 16;

} // namespace

int CohenSutherland::compOutCode(float x, float z) const
{
    int code = 0;
    if (z > m_maxZ)
        code |= c_top;
    else if (z < m_minZ)
        code |= c_bottom;
    if (x > m_maxX)
        code |= c_right;
    else if (x < m_minX)
        code |= c_left;
    return code;
}

// On false an end may already have been moved, which is why clipPosDir works on copies.
bool CohenSutherland::clipStartEnd(Vec3& start, Vec3& end) const
{
    int code0 = compOutCode(start.x, start.z);
    int code1 = compOutCode(end.x, end.z);
    for (int round = 0; round < c_maxRounds; ++round) {
        if ((code0 | code1) == 0)
            return true;
        if (code0 & code1)
            return false;
        const bool first = code0 != 0;
        const int code = first ? code0 : code1;
        const float x0 = start.x, z0 = start.z, x1 = end.x, z1 = end.z;
        float x = 0.0f, z = 0.0f;
        if (code & (c_top | c_bottom)) {
            z = (code & c_top) ? m_maxZ : m_minZ;
            // The ends share no outside bit here, so they differ in z and the divisor is not zero.
            // The x case works alike: with minimum x 0, (-5, 4) to (5, 8) gives z = 4 + 4 * 5 / 10
            // = 6.
            x = x0 + (x1 - x0) * (z - z0) / (z1 - z0);
        } else {
            x = (code & c_right) ? m_maxX : m_minX;
            z = z0 + (z1 - z0) * (x - x0) / (x1 - x0);
        }
        Vec3& moved = first ? start : end;
        moved.x = x;
        moved.z = z;
        (first ? code0 : code1) = compOutCode(x, z);
    }
    return false;
}

bool CohenSutherland::clipPosDir(Vec3& start, Vec3& movement) const
{
    Vec3 clippedStart = start, clippedEnd = start + movement;
    if (!clipStartEnd(clippedStart, clippedEnd))
        return false;
    start = clippedStart;
    movement = clippedEnd - clippedStart;
    return true;
}

} // namespace kelv::sarn::collision
