#pragma once
// A ground vehicle's waypoint plan: a searched drive to the current goal of
// its move-to or patrol list, with a look ahead beside it when the view
// turns on a channel of its own. A goal that moves far is reached with the
// old plan first; one that moves little rebuilds the plan at once.
#include "ai/plangen/BBPGotoWaypoint.h"

namespace kelv::vh::ai {

class BBPGotoWaypoint2d final : public BBPGotoWaypointBase {
public:
    explicit BBPGotoWaypoint2d(int id) : BBPGotoWaypointBase(id) {}
    BotScript* createPlan(Bot* bot) override;
};

} // namespace kelv::vh::ai
