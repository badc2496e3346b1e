#pragma once
// A boat's waypoint plan: a searched passage to the goal of its move-to or
// patrol list, or, on a beach landing, to the zone's approach while outside
// the landing zone and straight up the beach with the ramp's channel held
// once inside. Every goal change rebuilds the plan.
#include "ai/plangen/BBPGotoWaypoint.h"

namespace kelv::vh::ai {

class BBPGotoWaypointBoat final : public BBPGotoWaypointBase {
public:
    explicit BBPGotoWaypointBoat(int id) : BBPGotoWaypointBase(id) {}
    BotScript* createPlan(Bot* bot) override;
};

} // namespace kelv::vh::ai
