#pragma once
// The world's node pass as a stage of the simulation step: every listed node
// that its player's pass does not take, once a tick, unless the round is
// paused.
#include "world/ISimulationStage.h"

namespace kelv::sarn::physics {

class PhysicsStage final : public world::ISimulationStage {
public:
    const char* getName() const override { return "physics"; }
    void step(const world::SimulationStep& step) override;
};

} // namespace kelv::sarn::physics
