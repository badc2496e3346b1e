/*
 * Passes the step's time on to the portal manager, treating absent services, AI or manager as
 * nothing to do.
 */
#include "world/portal/PortalsStage.h"

#include "io/Services.h"
#include "world/IAIMain.h"
#include "world/portal/IPortalManager.h"

namespace kelv::sarn::world {

void PortalsStage::step(const SimulationStep& step)
{
    const vh::ai::IAIMain* ai = step.services ? step.services->ai : nullptr;
    if (!step.paused && ai && ai->isInitialised() && portalManager)
        portalManager->update(step.dt);
}

} // namespace kelv::sarn::world
