#pragma once
// Riding a teleport transport: the bot moves to a better place of its own
// vehicle while the ride goes on; at light detail with next to no wish to
// fight, or when a team mate asks for its vehicle, it is handed on where it
// sits.
#include "ai/behaviour/SeatChange.h"

namespace kelv::vh::ai {

class BBChangeTeleport final : public SeatChangeOf<BBPChangeTeleport> {
public:
    static constexpr float c_lowFireWeight = 0.05f;

    explicit BBChangeTeleport(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
};

} // namespace kelv::vh::ai
