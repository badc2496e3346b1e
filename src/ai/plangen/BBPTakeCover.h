#pragma once
// Cover for bots in vehicles. A vehicle drives along a searched path to a
// free spot by the cover object its behaviour chose while it keeps looking
// at the danger. An aircraft has no cover: it breaks away, rolling to a
// side drawn at random and flying two turn radii off to that side.
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/plangen/TakeCoverBase.h"

namespace kelv::vh::ai {

class BBPTakeCoverVehicle final : public TakeCoverBase<BBPTakeCover> {
public:
    explicit BBPTakeCoverVehicle(int id);
    BotScript* createPlan(Bot* bot) override;
    // 4 below a top speed of 4, else half the top speed.
    static float arrivalRadius(float maxSpeed) { return maxSpeed < 4.0f ? 4.0f : 0.5f * maxSpeed; }
};

class BBPTakeCoverAircraft final : public BBPTakeCover3d {
public:
    // The roll that turns the aircraft on its side.
    static constexpr float c_rollTarget = 4.712389f;

    explicit BBPTakeCoverAircraft(int id);
    BotScript* createPlan(Bot* bot) override;
    void init(Bot* bot) override;
};

} // namespace kelv::vh::ai
