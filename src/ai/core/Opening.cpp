/*
 * Tests a direction against a wedge by the signs of its cross products with both edges.
 */
#include "ai/core/Opening.h"

namespace kelv::vh::ai {

bool Opening::isInside(const sarn::Vec2& origin, const sarn::Vec2& point, sarn::Vec2& out) const
{
    sarn::Vec2 d = point - origin;
    d.normalize();
    const float a = d.x * m_firstEdge.y - d.y * m_firstEdge.x;
    const float b = d.x * m_secondEdge.y - d.y * m_secondEdge.x;
    // Direction (0, 1) between edges (-1, 1) and (1, 1) gives a = 1, b = -1.
    if ((a >= 0.0f && b < 0.0f) || (a < 0.0f && b > 0.0f)) {
        out = point;
        return true;
    }
    out = a <= b ? m_firstEdge : m_secondEdge;
    return false;
}

} // namespace kelv::vh::ai
