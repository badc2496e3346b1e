// The world's stages of the simulation step on their own: the objects'
// update (or only the removals while paused) and the portals, which step only
// on a level whose AI is initialised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeAIMain.h"
#include "world/ObjectManager.h"
#include "world/ObjectsStage.h"
#include "world/portal/PortalManager.h"
#include "world/portal/PortalsStage.h"

namespace vhtest::world {
namespace {

using namespace kelv::sarn;
using kelv::sarn::world::SimulationStep;

// Writes down each call as text instead of carrying it out, so one comparison checks which calls
// came, in what order and with which arguments.
class StepObjects : public kelv::sarn::world::ObjectManager {
public:
    void updateObjects(float dt, kelv::sarn::world::UpdateFreqencyType type, u32 argument) override
    {
        // std::to_string prints a float with six decimals, so a step of 0.5 reads "0.500000".
        calls.push_back("update " + std::to_string(dt) + " " + std::to_string(type) + " " + std::to_string(argument));
    }
    void destroyObjects() override { calls.push_back("destroy"); }
    std::vector<std::string> calls;
};

class StepPortals : public kelv::sarn::world::PortalManager {
public:
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

// The step keeps a pointer to services, so they must outlive its use. A temporary passed in the
// same expression as stage.step() lasts until that call has returned.
SimulationStep stepOf(const io::Services& services, bool paused)
{
    SimulationStep step;
    step.dt = 0.5f;
    step.playing = !paused;
    step.paused = paused;
    step.services = &services;
    return step;
}

TEST(ObjectsStage, UpdatesTheObjectsOrWhilePausedOnlyRemovesTheMarkedOnes)
{
    StepObjects* objects = new StepObjects;
    const io::Services services{.objectManager = objects};
    kelv::sarn::world::ObjectsStage stage;
    stage.step(stepOf(services, false));
    stage.step(stepOf(services, true));
    // The running step gives one update of type 0 with argument 3; the paused one gives a removal
    // and no update.
    EXPECT_EQ(objects->calls, (std::vector<std::string>{"update 0.500000 0 3", "destroy"}));
    // Without a manager there is nothing to do.
    stage.step(stepOf(io::Services{}, false));
    objects->release();
}

TEST(PortalsStage, StepsThePortalsOnlyWithAnInitialisedAIAndNotWhilePaused)
{
    StepPortals* portals = new StepPortals;
    // The stage finds the portals through this global but the AI through the services, so the
    // global is swapped here and put back at the end.
    kelv::sarn::world::IPortalManager* saved = kelv::sarn::world::portalManager;
    kelv::sarn::world::portalManager = portals;
    FakeAIMain ai;
    const io::Services withAI{.ai = &ai};
    kelv::sarn::world::PortalsStage stage;
    const struct {
        const io::Services* services;
        bool initialised;
        bool paused;
        bool stepped;
    } cases[] = {{&withAI, true, false, true},
                 {&withAI, true, true, false},
                 {&withAI, false, false, false},
                 {nullptr, true, false, false}};
    for (const auto& c : cases) {
        ai.initialised = c.initialised;
        // Default services carry no AI; the last row uses them to show that a missing AI stops the
        // portals just as an uninitialised one does.
        const io::Services none;
        portals->steps.clear();
        stage.step(stepOf(c.services ? *c.services : none, c.paused));
        // Comparing the whole list also catches a portal update that ran twice or with another
        // time than 0.5.
        EXPECT_EQ(portals->steps, c.stepped ? std::vector<float>{0.5f} : std::vector<float>{})
            << c.initialised << c.paused;
    }
    kelv::sarn::world::portalManager = saved;
    portals->release();
}

} // namespace
} // namespace vhtest::world
