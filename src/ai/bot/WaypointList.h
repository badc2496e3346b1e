#pragma once
// A bot's standing movement order: where to go, when a point counts as
// reached, what comes next, and how urgent going on is. Asking for the
// urgency advances the list. A bot owns its list.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Bot;

class WaypointList {
public:
    // The kinds, as getId answers them.
    enum Kind : unsigned {
        WPKCloseTo = 0, WPKMoveTo = 1, WPKPatrol = 2, WPKBeachLanding = 3, WPKMoveToBeachLanding = 4,
        WPKAltitudeCloseTo = 5, WPKAltitudeMoveTo = 6, WPKAltitudePatrol = 7, WPKEmpty = 8
    };

    virtual ~WaypointList() = default;
    // How urgent going on is from that position; a query may advance the
    // list, which then sets m_targetChanged.
    virtual float getUrgency(const sarn::Pos3& position, Bot* bot) = 0;
    // False when the list has no goal.
    virtual bool getGoalPoint(sarn::Pos3& out) = 0;
    virtual unsigned getId() = 0;
    virtual void setWayPointError(bool error) { m_wayPointError = error; }
    virtual bool getWayPointError() { return m_wayPointError; }
    // How close the goal must be approached.
    virtual float getWayPointRadius() { return 0.0f; }

    // The goal changed since a plan was made for it; the plan's maker clears it.
    bool m_targetChanged = true;
    bool m_finished = false;
    // The goal cannot be reached (it lies in an obstacle, or there is none).
    bool m_wayPointError = false;
};

} // namespace kelv::vh::ai
