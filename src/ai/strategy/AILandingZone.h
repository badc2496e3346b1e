#pragma once
// A landing zone: a named rectangle of the ground (x and z) where landing
// craft put their troops ashore, with the edge that faces the beach.
#include <string>

#include "ai/core/AIEnums.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AILandingZone {
public:
    // The corners are ordered per axis into a minimum and a maximum.
    AILandingZone(std::string name, int id, const sarn::Pos2& a, const sarn::Pos2& b, LandingZoneDirection direction);

    const std::string& getName() const { return m_name; }
    int getId() const { return m_id; }
    const sarn::Pos2& getMinCorner() const { return m_min; }
    const sarn::Pos2& getMaxCorner() const { return m_max; }
    // Stored as given, without ordering.
    void setMinCorner(const sarn::Pos2& corner) { m_min = corner; }
    void setMaxCorner(const sarn::Pos2& corner) { m_max = corner; }
    LandingZoneDirection getBeachDirection() const { return m_direction; }
    void setBeachDirection(LandingZoneDirection direction) { m_direction = direction; }
    // Within the rectangle on the x-z plane, edges included.
    bool isInZone(const sarn::Pos3& p) const;

private:
    std::string m_name;
    int m_id;
    sarn::Pos2 m_min;
    sarn::Pos2 m_max;
    LandingZoneDirection m_direction;
};

} // namespace kelv::vh::ai
