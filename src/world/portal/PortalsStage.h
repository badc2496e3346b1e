#pragma once
// The portal manager as a stage of the simulation step: only levels with an
// initialised AI have their portals stepped, and never while paused.
#include "world/ISimulationStage.h"

namespace kelv::sarn::world {

class PortalsStage final : public ISimulationStage {
public:
    const char* getName() const override { return "portals"; }
    void step(const SimulationStep& step) override;
};

} // namespace kelv::sarn::world
