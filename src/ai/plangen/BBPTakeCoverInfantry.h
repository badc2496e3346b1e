#pragma once
// The soldier's take-cover plan: turn to the danger, run to a hiding point
// beside the cover (by the edge of the portal that faces the danger, or by
// a random spot of a cover without portals), then keep the highest pose the
// danger cannot see and watch it until its line to the eye is free again.
// Without a cover object the soldier lies down on the lowest passable
// ground of a field away from the danger and watches from there.
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/plangen/TakeCoverBase.h"

namespace kelv::vh::ai {

class BBPTakeCoverSoldier final : public TakeCoverBase<BBPTakeCoverInfantry> {
public:
    explicit BBPTakeCoverSoldier(int id);
    BotScript* createPlan(Bot* bot) override;

    // The lowest passable grid point, 4 apart, strictly below the ground
    // under the bot in the 100 x 100 field on the side away from the
    // danger; the bot's own position when there is none.
    static sarn::Pos3 lowPoint(const sarn::Pos3& own, const sarn::Pos3& danger, int vehicle, int* samples = nullptr);
    // 4 below a top speed of 4, else half the top speed.
    static float arrivalRadius(float maxSpeed) { return maxSpeed < 4.0f ? 4.0f : 0.5f * maxSpeed; }
};

} // namespace kelv::vh::ai
