/*
 * Refreshes the object grid and runs the collision response in each unpaused step; a missing
 * manager leaves out its own part alone.
 */
#include "physics/CollisionStage.h"

#include "io/Services.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

void CollisionStage::collideWorld(const io::Services& services, float dt)
{
    // The grid comes before the response, which would otherwise run with the grid from before the
    // nodes moved.
    if (world::IObjectManager* objects = services.objectManager)
        objects->updateObjectsInGrid();
    if (IResponsePhysicsManager* responses = services.responseManager) {
        responses->reset();
        responses->update(dt, nullptr);
    }
}

void CollisionStage::step(const world::SimulationStep& step)
{
    if (step.paused || step.services == nullptr)
        return;
    IResponsePhysicsManager* responses = step.services->responseManager;
    if (responses)
        responses->resetCachedCollisionObjects();
    collideWorld(*step.services, step.dt);
    if (responses)
        responses->resetCachedCollisionObjects();
}

} // namespace kelv::sarn::physics
