#pragma once
// The kinds of movement order: move through points to a destination,
// patrol points for ever, follow an object, and the aircraft forms with a
// height band.
#include <list>
#include <utility>

#include "ai/bot/WaypointList.h"

namespace kelv::vh::ai {

class IAILandingZone;

// Ground points, each with the strategic area it lies in (-1 for none).
using TaggedWaypoints = std::list<std::pair<sarn::Pos3, int>>;

class WPMoveTo final : public WaypointList {
public:
    // The last point carries the area; the others none.
    WPMoveTo(float radius, int orderLevel, const std::list<sarn::Pos3>& points, int lastArea);
    WPMoveTo(float radius, int orderLevel, const TaggedWaypoints& points);
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    bool getGoalPoint(sarn::Pos3& out) override;
    unsigned getId() override { return WPKMoveTo; }
    float getWayPointRadius() override { return m_radius; }
    // Appends the points.
    void getCoords(std::list<sarn::Pos3>& out) const;

    float m_radius;
    int m_orderLevel;
    TaggedWaypoints m_points;

};

// A landing craft's order: to its landing zone, where the goal is the beach
// once inside and an approach to it before. The zone goes into the bot's
// landing-zone field; it is not owned.
class WPLanding : public WaypointList {
public:
    // The beach or the approach, at height 0; false without a place.
    bool getGoalPoint(sarn::Pos3& out) override;
    // Inside the zone at the last urgency query.
    bool insideZone() const { return m_inside; }
    // The last measured squared distance to the zone is at most r squared.
    bool closeToZone(float r) const { return m_distanceSq <= r * r; }

    IAILandingZone* m_zone;
    int m_vehicleKind;
    bool m_inside = false;
    float m_distanceSq = 3.4028235e38f;

protected:
    WPLanding(IAILandingZone* zone, int vehicleKind, Bot* bot);
    // Measures the distance to the zone; the target changes with the inside flag.
    void measure(const sarn::Pos3& position, float insideBelow);
};

class WPBeachLanding final : public WPLanding {
public:
    WPBeachLanding(IAILandingZone* zone, float unused, int vehicleKind, Bot* bot)
        : WPLanding(zone, vehicleKind, bot), m_unused(unused)
    {
    }
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    unsigned getId() override { return WPKBeachLanding; }
    float getWayPointRadius() override { return 10.0f; }
    float m_unused;
};

// Through ground points first, then to the zone.
class WPMoveToBeachLanding final : public WPLanding {
public:
    WPMoveToBeachLanding(IAILandingZone* zone, float radius, int vehicleKind, int orderLevel,
                         const TaggedWaypoints& points, Bot* bot);
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    bool getGoalPoint(sarn::Pos3& out) override;
    unsigned getId() override { return WPKMoveToBeachLanding; }
    float getWayPointRadius() override { return m_radius; }

    float m_radius;
    int m_orderLevel;
    TaggedWaypoints m_points;
};

class WPPatrol final : public WaypointList {
public:
    WPPatrol(float radius, int orderLevel, const std::list<sarn::Pos3>& points);
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    bool getGoalPoint(sarn::Pos3& out) override;
    unsigned getId() override { return WPKPatrol; }
    float getWayPointRadius() override { return m_radius; }
    // Replaces the list.
    void getCoords(std::list<sarn::Pos3>& out) const { out = m_points; }

    float m_radius;
    int m_orderLevel;
    std::list<sarn::Pos3> m_points;
};

// The aircraft forms: points reached within a horizontal radius and a height band.
class WPAltitudePoints : public WaypointList {
public:
    bool getGoalPoint(sarn::Pos3& out) override;
    float getWayPointRadius() override { return m_horizontalRadius; }
    void getCoords(std::list<sarn::Pos3>& out) const { out = m_points; }

    float m_horizontalRadius;
    float m_verticalRadius;
    float m_third;
    int m_orderLevel;
    std::list<sarn::Pos3> m_points;

    WPAltitudePoints(float horizontalRadius, float verticalRadius, float third, int orderLevel,
                     const std::list<sarn::Pos3>& points)
        : m_horizontalRadius(horizontalRadius), m_verticalRadius(verticalRadius), m_third(third),
          m_orderLevel(orderLevel), m_points(points)
    {
    }
};

class WPAltitudePatrol final : public WPAltitudePoints {
public:
    using WPAltitudePoints::WPAltitudePoints;
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    unsigned getId() override { return WPKAltitudePatrol; }
};

class WPAltitudeMoveTo final : public WPAltitudePoints {
public:
    using WPAltitudePoints::WPAltitudePoints;
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    unsigned getId() override { return WPKAltitudeMoveTo; }
    float m_lastDistance = 1e9f;
};

// Follows an object known by handle.
class WPCloseTo final : public WaypointList {
public:
    WPCloseTo(unsigned object, float radius);
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    bool getGoalPoint(sarn::Pos3& out) override;
    unsigned getId() override { return WPKCloseTo; }
    float getWayPointRadius() override { return m_radius; }
    // A speed cap for following the object.
    float modifyMaxSpeed(float maxSpeed);

    unsigned m_object;
    float m_radius;
    sarn::Pos3 m_goal;
    float m_distanceSq = 25.0f;
};

// Reaches an object's place from below the altitude.
class WPAltitudeCloseTo final : public WaypointList {
public:
    WPAltitudeCloseTo(unsigned object, float radius, float altitude, float fourth)
        : m_object(object), m_radius(radius), m_altitude(altitude), m_fourth(fourth)
    {
    }
    float getUrgency(const sarn::Pos3& position, Bot* bot) override;
    bool getGoalPoint(sarn::Pos3& out) override;
    unsigned getId() override { return WPKAltitudeCloseTo; }
    float getWayPointRadius() override { return m_radius; }

    unsigned m_object;
    float m_radius;
    float m_altitude;
    float m_fourth;
};

} // namespace kelv::vh::ai
