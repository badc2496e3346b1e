#pragma once
// The kinds of movement order: move through points to a destination,
// patrol points for ever, follow an object, and the aircraft forms with a
// height band.
#include <list>
#include <utility>

#include "ai/bot/WaypointList.h"

namespace kelv::vh::ai {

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

private:
    void dropFirst();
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
