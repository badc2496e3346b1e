#include "physics/PhysicsStage.h"

#include "physics/IPhysicsNode.h"

namespace kelv::sarn::physics {

void PhysicsStage::step(const world::SimulationStep& step)
{
    if (!step.paused && physicsNodeManager)
        physicsNodeManager->update(step.dt, 0, nullptr);
}

} // namespace kelv::sarn::physics
