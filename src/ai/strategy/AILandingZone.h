#pragma once
// A landing zone: a named rectangle of the ground (x and z) where landing
// craft put their troops ashore, with the edge that faces the beach.
#include <string>

#include "ai/core/AIEnums.h"
#include "ai/core/IAILandingZone.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AILandingZone : public IAILandingZone {
public:
    // The corners are ordered per axis into a minimum and a maximum.
    AILandingZone(std::string name, int id, const sarn::Pos2& a, const sarn::Pos2& b, LandingZoneDirection direction);

    const std::string& getName() const { return m_name; }
    int getId() const { return m_id; }
    const sarn::Pos2& getMinCorner() const override { return m_min; }
    const sarn::Pos2& getMaxCorner() const override { return m_max; }
    // Stored as given, without ordering.
    void setMinCorner(const sarn::Pos2& corner) { m_min = corner; }
    void setMaxCorner(const sarn::Pos2& corner) { m_max = corner; }
    LandingZoneDirection getBeachDirection() const { return m_direction; }
    void setBeachDirection(LandingZoneDirection direction) { m_direction = direction; }
    // Within the rectangle on the x-z plane, edges included.
    bool isInZone(const sarn::Pos3& p) const override;
    bool isInZone(const sarn::Pos2& p) const;
    // 0 inside; else the squared distance to where the line from the centre
    // towards the point leaves the zone.
    float getDistanceSqr(const sarn::Pos2& p) const;
    float getDistanceSqr(const sarn::Pos3& p) const override;
    // A random point of that side, moved inwards by the offset; two draws of
    // the shared generator whatever the side. The centre for no side.
    sarn::Pos2& getRandomPosOnSide(LandingZoneDirection side, int searchMap, sarn::Pos2& out, float offset) const;
    // On the beach; the centre for a zone without one.
    bool getBeachPosition(int searchMap, sarn::Pos2& out) const override;
    // On the side facing the beach, passable for the search map; false after
    // 20 tries, out holding the last, untested draw.
    bool getApproachPosition(int searchMap, sarn::Pos2& out, float offset) const override;

private:
    std::string m_name;
    int m_id;
    sarn::Pos2 m_min;
    sarn::Pos2 m_max;
    LandingZoneDirection m_direction;
};

} // namespace kelv::vh::ai
