#pragma once
// The world's objects as a stage of the simulation step: their per-tick
// update, or, while the round is paused, only the removal of the objects
// already marked for it.
#include "world/ISimulationStage.h"

namespace kelv::sarn::world {

class ObjectsStage final : public ISimulationStage {
public:
    const char* getName() const override { return "objects"; }
    void step(const SimulationStep& step) override;
};

} // namespace kelv::sarn::world
