/*
 * Passes a null node to the manager to ask for the whole pass, and does nothing without services
 * or a manager.
 */
#include "physics/PhysicsStage.h"

#include "io/Services.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

void PhysicsStage::step(const world::SimulationStep& step)
{
    IPhysicsNodeManager* nodes = step.services ? step.services->physicsNodeManager : nullptr;
    if (!step.paused && nodes)
        nodes->update(step.dt, 0, nullptr);
}

} // namespace kelv::sarn::physics
