#pragma once
// The world's collision pass as a stage of the simulation step, after the
// physics nodes have moved: the object grid is refreshed and the collision
// response runs over all objects, between two resets of the cached collision
// objects. Nothing while paused.
#include "io/Services.h"
#include "world/ISimulationStage.h"

namespace kelv::sarn::physics {

class CollisionStage final : public world::ISimulationStage {
public:
    const char* getName() const override { return "collision"; }
    void step(const world::SimulationStep& step) override;
    // The pass without the resets around it: the grid refreshed, then the
    // response reset and run over all objects.
    static void collideWorld(const io::Services& services, float dt);
};

} // namespace kelv::sarn::physics
