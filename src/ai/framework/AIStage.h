#pragma once
// The AI as a stage of the simulation step: while the round is played, the
// AI of the context, once it is initialised, takes its step (its clock
// first, then its work). It runs before the players' input, so that what
// the bots decide in a tick is in their action buffers when that tick's
// input is applied.
#include "world/ISimulationStage.h"

namespace kelv::vh::ai {

class AIStage final : public sarn::world::ISimulationStage {
public:
    const char* getName() const override { return "ai"; }
    void step(const sarn::world::SimulationStep& step) override;
};

} // namespace kelv::vh::ai
