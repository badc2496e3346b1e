#include "ai/framework/AIStage.h"

#include "io/Services.h"
#include "world/IAIMain.h"

namespace kelv::vh::ai {

void AIStage::step(const sarn::world::SimulationStep& step)
{
    IAIMain* ai = step.services ? step.services->ai : nullptr;
    if (!step.playing || ai == nullptr || !ai->isInitialised())
        return;
    ai->tick(step.dt);
    // What the step reports is for the AI's own use.
    (void)ai->action();
}

} // namespace kelv::vh::ai
