/*
 * Passes each simulation step to the object manager found through the step's services, and does
 * nothing when either of the two is missing.
 */
#include "world/ObjectsStage.h"

#include "io/Services.h"
#include "world/IObjectManager.h"

namespace kelv::sarn::world {

void ObjectsStage::step(const SimulationStep& step)
{
    IObjectManager* objects = step.services ? step.services->objectManager : nullptr;
    if (objects == nullptr)
        return;
    if (step.paused)
        objects->destroyObjects();
    else
        objects->updateObjects(step.dt, UFTDefault, 3);
}

} // namespace kelv::sarn::world
