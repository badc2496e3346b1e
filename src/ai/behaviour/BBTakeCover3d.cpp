/*
 * Sums the threat to an aircraft into one urgency and starts the evasion plan when there is any.
 * Incoming shots count by strength and age, spotted enemy aircraft by strength and by their
 * bearing from the bot's nose. Orders and a radio call raise the result. The class keeps no state
 * of its own, so each full evaluation starts its sum from zero.
 */
#include "ai/behaviour/BBTakeCover3d.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IBotRadio.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

BBTakeCover3d::BBTakeCover3d(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    // Drops a generator of another type, which the static_cast at the end of calculateUrgency
    // relies on.
    if (dynamic_cast<BBPTakeCover3d*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

void BBTakeCover3d::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    // The flag is lowered on every call that gets here and not raised again in this method.
    setChanged(i, false);
    if (!fullEvaluation) {
        if (!initiated(bot))
            setUrgency(i, 0.0f);
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    auto* physical = plugInOf<IPIPhysical>(own, IPKPhysical);
    // Without a physical plug-in the type is -1, which skips the whole weighing and leaves the
    // threat at zero.
    const int k = physical ? physical->getStrengthType() : -1;
    float t = 0.0f;
    // Without its own record or a known type the bot weighs no threat.
    if (k >= 0 && k < FireObject::c_battleStrengths && m_planGenerator) {
        const float now = behaviourGameTime();
        for (const FireObject* f : owner->getIncommingFire())
            if (f)
                t += f->battleStrengths[k] / ((now - f->time) * f->weight + 1.0f);
        const sarn::Pos3 p = own->getPosition();
        const sarn::Vec3 forward = own->getTransformation().getRow(2);
        const int side = owner->getSide();
        const bool ordered = owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders();
        const std::list<unsigned>* orders = owner->getOrderList(m_behaviourId);
        const float orderFactor = owner->getMemory() ? owner->getMemory()->m_factor : 1.0f;
        std::size_t found = 0;
        for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
            Information* enemy = resolveInformation(seen->m_handle);
            // Both type flags are needed, so ground units add nothing here.
            if (enemy == nullptr || enemy->getSide() == side || !enemy->isOfType(ITUnit) || !enemy->isOfType(ITAir))
                continue;
            auto* unit = plugInOf<IPIUnit>(enemy, IPKUnit);
            if (unit == nullptr)
                continue;
            sarn::Vec3 u = enemy->getPosition() - p;
            u.normalize();
            // The dot product of two unit vectors runs from -1 to 1: an enemy 60 degrees off the
            // nose weighs 1.5, one abeam 1. Distance plays no part.
            float w = 1.0f + sarn::dot(u, forward);
            if (ordered && orders && found < orders->size() &&
                std::find(orders->begin(), orders->end(), seen->m_handle) != orders->end()) {
                // Once as many matches are found as the list has entries, later enemies are not
                // looked up.
                ++found;
                w *= orderFactor;
            }
            t += w * unit->getBattleStrengths()[k];
        }
        if (ordered && orders && orders->empty())
            t *= orderFactor;
    }
    // No threat, or a sum that is not a number, ends the plan.
    if (!(t > 0.0f)) {
        unInit(bot);
        setUrgency(i, 0.0f);
        return;
    }
    setUrgency(i, t * factor * (1.0f + radioStrength(menu::RMLocalCheckYourSix, i)));
    // A threat above zero can only come from the block that tested m_planGenerator, so it is not
    // null here.
    static_cast<BBPTakeCover3d*>(m_planGenerator.get())->init(bot);
}

} // namespace kelv::vh::ai
