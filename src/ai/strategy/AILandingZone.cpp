/*
 * Answers geometric questions about a landing rectangle: whether a point lies in it, how far off
 * it is, and where on its sides a craft could go. Plane points hold the world's z in their y, so
 * the Pos3 overloads pass on x and z. Beach and approach positions both come from the same random
 * draw along a side, the first on the beach's side, the second on the opposite one.
 */
#include "ai/strategy/AILandingZone.h"

#include <algorithm>

#include "ai/core/IAIPathfinding.h"
#include "ai/core/PlaneTools.h"
#include "base/Random.h"

namespace kelv::vh::ai {

AILandingZone::AILandingZone(std::string name, int id, const sarn::Pos2& a, const sarn::Pos2& b,
                             LandingZoneDirection direction)
    : m_name(std::move(name)), m_id(id), m_min(std::min(a.x, b.x), std::min(a.y, b.y)),
      m_max(std::max(a.x, b.x), std::max(a.y, b.y)), m_direction(direction)
{
}

bool AILandingZone::isInZone(const sarn::Pos3& p) const { return isInZone(sarn::Pos2(p.x, p.z)); }

bool AILandingZone::isInZone(const sarn::Pos2& p) const { return sarn::insideCornerBox(p, m_min, m_max); }

float AILandingZone::getDistanceSqr(const sarn::Pos3& p) const { return getDistanceSqr(sarn::Pos2(p.x, p.z)); }

float AILandingZone::getDistanceSqr(const sarn::Pos2& p) const
{
    // The early exit also keeps the centre itself, which has no direction to normalize, away from
    // the steps below.
    if (isInZone(p))
        return 0.0f;
    sarn::Pos2 centre;
    sarn::getBoxCentre(m_min, centre, m_max);
    sarn::Vec2 d = p - centre;
    d.normalize();
    sarn::Pos2 edge = centre;
    sarn::getIntersection(m_min, m_max, d, centre, edge);
    // With a zone from (0, 0) to (10, 10), the point (20, 20) meets the edge at (10, 10) and gives
    // 200.
    return (p.x - edge.x) * (p.x - edge.x) + (p.y - edge.y) * (p.y - edge.y);
}

sarn::Pos2& AILandingZone::getRandomPosOnSide(LandingZoneDirection side, int, sarn::Pos2& out, float offset) const
{
    const float u1 = sarn::Rand.getUniform();
    const float u2 = sarn::Rand.getUniform();
    const float alongX = m_min.x + u1 * (m_max.x - m_min.x);
    const float alongZ = m_min.y + u2 * (m_max.y - m_min.y);
    switch (side) {
    case LZXMin:
        return out = sarn::Pos2(m_min.x + offset, alongZ);
    case LZZMin:
        return out = sarn::Pos2(alongX, m_min.y + offset);
    case LZXMax:
        return out = sarn::Pos2(m_max.x - offset, alongZ);
    case LZZMax:
        return out = sarn::Pos2(alongX, m_max.y - offset);
    default:
        return sarn::getBoxCentre(m_min, out, m_max);
    }
}

bool AILandingZone::getBeachPosition(int searchMap, sarn::Pos2& out) const
{
    getRandomPosOnSide(m_direction, searchMap, out, 0.0f);
    return true;
}

bool AILandingZone::getApproachPosition(int searchMap, sarn::Pos2& out, float offset) const
{
    // This relies on the sides being numbered 0 to 3 with opposite ones two apart: 3 becomes (3 +
    // 2) % 4 = 1. A direction outside the four is given LZXMax.
    const auto facing = static_cast<LandingZoneDirection>(
        m_direction >= LZXMin && m_direction <= LZZMax ? (m_direction + 2) % 4 : LZXMax);
    getRandomPosOnSide(facing, searchMap, out, offset);
    IAIPathfinding* pathfinding = IAIPathfinding::instance;
    for (int tries = 0; tries < 20; ++tries) {
        // Without pathfinding the first draw is accepted untested.
        if (!pathfinding || pathfinding->isValidPosition(searchMap, out))
            return true;
        getRandomPosOnSide(facing, searchMap, out, offset);
    }
    return false;
}

} // namespace kelv::vh::ai
