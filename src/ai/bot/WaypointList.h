#pragma once
// Where a bot is to go; a bot owns its list.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Bot;

class WaypointList {
public:
    virtual ~WaypointList() = default;
    // How urgent going on is from that position; a query may advance the
    // list, which then sets m_targetChanged.
    virtual float getUrgency(const sarn::Pos3& position, Bot* bot) = 0;
    // False when the list has no goal.
    virtual bool getGoalPoint(sarn::Pos3& out) = 0;

    // The goal changed since a plan was last made for it; the plan clears it.
    bool m_targetChanged = true;
};

} // namespace kelv::vh::ai
