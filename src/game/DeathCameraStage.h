#pragma once
// The death views as a stage of the simulation step: the free camera of each
// dead human player follows its death view one tick on, unless the round is
// paused. Bots have no view.
#include "world/ISimulationStage.h"

namespace kelv::vh {

class IPlayerStepHost;

class DeathCameraStage final : public sarn::world::ISimulationStage {
public:
    explicit DeathCameraStage(IPlayerStepHost& host) : m_host(host) {}
    const char* getName() const override { return "death cameras"; }
    void step(const sarn::world::SimulationStep& step) override;

private:
    IPlayerStepHost& m_host;
};

} // namespace kelv::vh
