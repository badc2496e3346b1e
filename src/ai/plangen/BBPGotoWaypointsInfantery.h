#pragma once
// The soldier's waypoint plan: stand up, then walk a searched path to the
// current goal of the bot's move-to or patrol list. The plan is kept while
// the goal moves no more than four times the soldier's top speed.
#include "ai/plangen/BBPGotoWaypoint.h"

namespace kelv::vh::ai {

class BAPStatement;

class BBPGotoWaypointSoldier final : public BBPGotoWaypointBase {
public:
    explicit BBPGotoWaypointSoldier(int id) : BBPGotoWaypointBase(id) {}
    BotScript* createPlan(Bot* bot) override;
    // Makes the soldier stand; null when it cannot be made.
    BAPStatement* createPosePlan(Bot* bot);
};

} // namespace kelv::vh::ai
