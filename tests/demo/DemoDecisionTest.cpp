// The demo's bots hold on to what they chose: a behaviour that is current
// keeps its weight at the bot's next decision, so a bot on its way to its
// order walks on rather than swapping with its fire behaviour every half
// second, lying down for one and waiting to stand up for the other (a round
// of bots alone shows it: see the stillness test).
#include <gtest/gtest.h>

#include "ai/core/BotBehaviour.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/core/UrgeCurve.h"
#include "support/DemoLevel.h"

namespace vhtest {
namespace {

// A curve is read at the time since the bot's memory last recorded its
// current behaviour, which every decision does: at a decision it comes to
// about the bot manager's spacing of decisions.
TEST(DemoDecision, NoBehaviourOfTheDemoLosesWeightForBeingCurrentAtTheNextDecision)
{
    DemoLevel level;
    ASSERT_TRUE(level.serving());
    const kelv::vh::ai::core::IAISettings* settings = kelv::vh::ai::core::IAISettings::instance;
    const kelv::vh::ai::IBotManagerModifier* manager = kelv::vh::ai::IBotManagerModifier::instance;
    ASSERT_TRUE(settings && manager);
    const double spacings[] = {
        manager->getUnplannedDecisionMakingThresholdFull(),   manager->getPlannedDecisionMakingThresholdFull(),
        manager->getUnplannedDecisionMakingThresholdMedium(), manager->getPlannedDecisionMakingThresholdMedium(),
        manager->getUnplannedDecisionMakingThresholdLight(),  manager->getPlannedDecisionMakingThresholdLight(),
    };
    int behaviours = 0;
    for (int type = 0; type < settings->getNVehiclesTypes(); ++type)
        for (int slot = 0; slot < settings->getNBehaviours(); ++slot) {
            kelv::vh::ai::BotBehaviour* behaviour = settings->getBehaviour(type, slot);
            const kelv::vh::ai::UrgeCurve* curve = behaviour ? behaviour->getCurve() : nullptr;
            if (curve == nullptr)
                continue;
            ++behaviours;
            for (double x : spacings)
                EXPECT_GE(curve->calculate(static_cast<float>(x)), 1.0f)
                    << settings->getVehicle(type) << " behaviour " << slot << " at " << x << " s";
        }
    // The soldier's five, the car's two, the aircraft's two, the booth's three.
    EXPECT_GE(behaviours, 12);
}

} // namespace
} // namespace vhtest
