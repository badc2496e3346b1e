#pragma once
// Riding a landing craft: the bot moves to a better place of its own craft
// while the ride goes on, and gets off once the craft has stopped on land in
// a landing zone (an aircraft: once it is in one), or has capsized.
#include "ai/behaviour/SeatChange.h"

namespace kelv::vh::ai {

class BBChangeLandingCraft final : public SeatChangeOf<BBPChangeLandingCraft> {
public:
    static constexpr float c_stoppedSpeed = 2.0f;
    static constexpr float c_deepWater = 2.0f;
    static constexpr float c_upright = 0.7071f;

    explicit BBChangeLandingCraft(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // Whether the bot may get off where its craft is now.
    static bool mayGetOff(const Ride& ride);
};

} // namespace kelv::vh::ai
