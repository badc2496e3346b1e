#pragma once
// The aircraft's waypoint plan: one flight to the current goal of the bot's
// altitude list, keeping the list's height above the ground near it. Any
// goal change builds it anew.
#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

class BBPGotoWaypoint3d final : public BBPGotoWaypoint {
public:
    explicit BBPGotoWaypoint3d(int id);
    BotScript* createPlan(Bot* bot) override;
    void init(Bot* bot) override;
};

} // namespace kelv::vh::ai
