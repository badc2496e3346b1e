#pragma once
// Where a bot is to go; a bot owns its list.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class WaypointList {
public:
    virtual ~WaypointList() = default;
    // False when the list has no goal.
    virtual bool getGoalPoint(sarn::Pos3& out) = 0;
};

} // namespace kelv::vh::ai
