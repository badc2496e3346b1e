/*
 * Turns lost health into bail-out urgency, but only on full evaluations, so between them the last
 * urgency stands. The constructor keeps the plan generator only if it is the bail-out kind;
 * without one, or without a physical vehicle, the urgency is zero. Otherwise the plan is
 * initialised after each scoring.
 */
#include "ai/behaviour/BBBailOut.h"

#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

namespace {

BehaviourArguments withoutVehicleTypes(BehaviourArguments arguments)
{
    arguments.bits.clear();
    return arguments;
}

} // namespace

BBBailOut::BBBailOut(const BehaviourArguments& arguments) : BehaviourBase(withoutVehicleTypes(arguments), false)
{
    // The static_cast in calculateUrgency relies on this check: after it the generator is either a
    // BBPBailOut or null.
    if (dynamic_cast<BBPBailOut*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

void BBBailOut::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr || !fullEvaluation)
        return;
    auto* physical = plugInOf<IPIPhysical>(resolveInformation(owner->getCurrentEquipment()), IPKPhysical);
    if (physical == nullptr || !m_planGenerator) {
        setUrgency(i, 0.0f);
        return;
    }
    float f = 1.0f;
    // Only a bot taking orders that include this behaviour lets its memory's factor replace the
    // neutral 1.
    if (owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders() && owner->getMemory())
        f = owner->getMemory()->m_factor;
    // A NaN health counts as intact.
    const float health = physical->getHealth();
    const float lost = std::isnan(health) ? 0.0f : 1.0f - health;
    setUrgency(i, JCurve::calculate(100.0f * SCurve::calculate(lost) * f) * factor);
    static_cast<BBPBailOut*>(m_planGenerator.get())->init(bot);
}

} // namespace kelv::vh::ai
