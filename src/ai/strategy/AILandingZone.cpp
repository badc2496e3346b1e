#include "ai/strategy/AILandingZone.h"

#include <algorithm>

namespace kelv::vh::ai {

AILandingZone::AILandingZone(std::string name, int id, const sarn::Pos2& a, const sarn::Pos2& b,
                             LandingZoneDirection direction)
    : m_name(std::move(name)), m_id(id), m_min(std::min(a.x, b.x), std::min(a.y, b.y)),
      m_max(std::max(a.x, b.x), std::max(a.y, b.y)), m_direction(direction)
{
}

bool AILandingZone::isInZone(const sarn::Pos3& p) const
{
    return p.x >= m_min.x && p.x <= m_max.x && p.z >= m_min.y && p.z <= m_max.y;
}

} // namespace kelv::vh::ai
