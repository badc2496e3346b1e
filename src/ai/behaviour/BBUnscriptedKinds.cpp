/*
 * Urgency for these kinds runs through one sequence: calculateUrgency fills an Evaluation for the
 * bot, calls the kind's aggregate, passes the result through shape and the factor, and stores it
 * as the bot's urgency. Except in BBMine, aggregate scores spotted enemies or objects listed by
 * IAIEnvironment, and keepBest records the handle of the top score as the bot's choice. The
 * candidate list and BBIndirect's multiplier belong to the behaviour object, not to a bot, so they
 * hold only for the evaluation in progress, and aggregate has to run before shape.
 */
#include "ai/behaviour/BBUnscriptedKinds.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

namespace {

// Catches the NaN or infinity of a division by zero; a single NaN added to a sum would otherwise
// spoil the whole aggregate.
float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

float healthOf(Information* i)
{
    // The health goes through SCurve and is 0 without a physical plug-in. As a factor that 0
    // cancels a target; as a divisor it gives infinity or NaN, which finite() turns into 0.
    auto* physical = plugInOf<IPIPhysical>(i, IPKPhysical);
    return physical ? SCurve::calculate(physical->getHealth()) : 0.0f;
}

float ammoOf(Information* i, float now)
{
    auto* unit = plugInOf<IPIUnit>(i, IPKUnit);
    return unit ? SCurve::calculate(unit->getAmmo(now)) : 0.0f;
}

// Replaces the best with a strictly higher value and writes the choice.
void keepBest(float v, unsigned h, float& best, int& choice)
{
    // Callers start best at 0, so only positive values write the choice. On a tie the earlier
    // candidate stays, and with no positive value the choice keeps what it held before.
    if (v > best) {
        best = v;
        choice = static_cast<int>(h);
    }
}

} // namespace

BBUnscriptedKind::BBUnscriptedKind(const BehaviourArguments& arguments, bool withChoice, bool keepsOnCheapRoad)
    : BehaviourBase(arguments, withChoice), m_keepsOnCheapRoad(keepsOnCheapRoad)
{
}

float BBUnscriptedKind::Evaluation::weight(unsigned handle)
{
    // Once found reaches the number of orders, the linear search is skipped for the remaining
    // candidates: with two orders, calls after the second hit return 1 at once. Call this once per
    // candidate, since each hit advances the count.
    if (!ordered || orders == nullptr || found >= orders->size() ||
        std::find(orders->begin(), orders->end(), handle) == orders->end())
        return 1.0f;
    ++found;
    return orderFactor;
}

float BBUnscriptedKind::Evaluation::distanceTo(Information* target) const
{
    // Without own equipment every target counts as 0.5 away, so the other factors alone rank them.
    return own ? std::max((target->getPosition() - own->getPosition()).length(), 0.5f) : 0.5f;
}

void BBUnscriptedKind::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    if (!fullEvaluation) {
        // On a cheap round nothing is scored: a kind either carries its last urgency on or, like
        // BBManWpn and BBMine, drops to 0 until the next full evaluation.
        if (!m_keepsOnCheapRoad)
            setUrgency(i, 0.0f);
        return;
    }
    Evaluation e;
    e.bot = owner;
    e.botId = i;
    e.own = resolveInformation(owner->getCurrentEquipment());
    e.now = behaviourGameTime();
    e.ordered = owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders();
    e.orders = owner->getOrderList(m_behaviourId);
    e.orderFactor = owner->getMemory() ? owner->getMemory()->m_factor : 1.0f;
    // BBIndirect walks this list even without an environment to fill it, and would then score the
    // candidates of the previous evaluation.
    m_candidates.clear();
    float a = aggregate(e, i);
    // An order that names no object can't match in weight(), so its factor scales the whole
    // aggregate instead. A list with objects is weighted per candidate, and doing both would apply
    // the factor twice.
    if (e.ordered && e.orders && e.orders->empty())
        a *= e.orderFactor;
    setUrgency(i, finite(factor * shape(a)));
}

float BBCombatMovement::aggregate(Evaluation& e, int i)
{
    auto* ownPhysical = plugInOf<IPIPhysical>(e.own, IPKPhysical);
    const int type = ownPhysical ? ownPhysical->getStrengthType() : -1;
    // The type indexes getBattleStrengths below, so anything outside 0 to 5 ends here. It is also
    // -1 when the own equipment yields no physical plug-in, which is why e.own can be dereferenced
    // after this.
    if (type < 0 || type >= 6)
        return 0.0f;
    sarn::Pos3 ownPos = e.own->getPosition();
    const float harmless = static_cast<float>(e.bot->getHarmlessThrsh());
    float best = 0.0f;
    for (const BotSpottedObject* seen : *e.bot->getSpottedEnemyObjects()) {
        Information* t = resolveInformation(seen->m_handle);
        auto* unit = plugInOf<IPIUnit>(t, IPKUnit);
        auto* physical = plugInOf<IPIPhysical>(t, IPKPhysical);
        if (t == nullptr || !t->isOfType(ITUnit) || unit == nullptr || physical == nullptr ||
            !(unit->getBattleStrengths()[type] < harmless))
            continue;
        const float v = (physical->getArmour(ownPos) / physical->getBestArmour() - 1.0f) * t->getTemp() *
                        e.weight(seen->m_handle);
        keepBest(finite(v), seen->m_handle, best, choice(i));
    }
    return best;
}

float BBExplosives::aggregate(Evaluation& e, int i)
{
    // The sum sets the urgency while best only picks the target: values 0.3 and 0.2 return 0.5 and
    // choose the first.
    float sum = 0.0f;
    float best = 0.0f;
    for (const BotSpottedObject* seen : *e.bot->getSpottedEnemyObjects()) {
        Information* t = resolveInformation(seen->m_handle);
        if (t == nullptr || !(t->isOfType(ITUnit) || t->isOfType(ITStructure)) || t->isOfType(ITLowPriority) ||
            t->isOfType(ITBiological))
            continue;
        const float v = finite(t->getTemp() * healthOf(t) * ammoOf(t, e.now) * e.weight(seen->m_handle) /
                               e.distanceTo(t));
        sum += v;
        keepBest(v, seen->m_handle, best, choice(i));
    }
    return sum;
}

float BBIndirect::aggregate(Evaluation& e, int i)
{
    if (IAIEnvironment::instance)
        IAIEnvironment::instance->getRadioedObjects(m_candidates, e.bot);
    float best = 0.0f;
    // Starts at 1/1.1 so that the first resolved target brings it to 1 and each further one adds a
    // tenth: three targets give 1.21. Handles that no longer resolve don't count.
    m_multiplier = 0.90909094f;
    for (const unsigned h : m_candidates) {
        Information* t = resolveInformation(h);
        if (t == nullptr)
            continue;
        m_multiplier *= 1.1f;
        keepBest(finite(t->getTemp() * e.weight(h)), h, best, choice(i));
    }
    return best;
}

float BBIndirect::shape(float aggregate) const
{
    if (m_normaliser == nullptr || !(m_normaliser[0] > 0.0f))
        return 0.0f;
    // Uses the multiplier aggregate has just left. A best value of 0.5 with three targets and a
    // normaliser of 2 gives 0.5 * 1.21 / 2 = 0.3025.
    return std::min(1.0f, aggregate * m_multiplier / m_normaliser[0]);
}

float BBManWpn::aggregate(Evaluation& e, int i)
{
    if (e.own == nullptr || IAIEnvironment::instance == nullptr)
        return 0.0f;
    IAIEnvironment::instance->getFixedWeapons(m_candidates, e.own->getPosition(), e.bot);
    float running = 0.0f;
    float best = 0.0f;
    for (const unsigned h : m_candidates) {
        Information* t = resolveInformation(h);
        if (t == nullptr || !t->isOfType(ITFixed) || !t->isOfType(ITUnmanned) || t->isOfType(ITUnit))
            continue;
        running += finite(t->getTemp() * healthOf(t) * e.weight(h) / e.distanceTo(t));
        keepBest(running, h, best, choice(i));
    }
    return best;
}

// With a finite factor the urgency is 0 whatever the orders hold, since the order factor only
// multiplies this 0.
float BBMine::aggregate(Evaluation&, int) { return 0.0f; }

float BBRadio::aggregate(Evaluation& e, int i)
{
    float sum = 0.0f;
    float best = 0.0f;
    for (const BotSpottedObject* seen : *e.bot->getSpottedEnemyObjects()) {
        Information* t = resolveInformation(seen->m_handle);
        if (t == nullptr)
            continue;
        // Neither distance nor health enters, so a far target counts as much as a near one of the
        // same temperature.
        const float v = finite(t->getTemp() * e.weight(seen->m_handle));
        sum += v;
        keepBest(v, seen->m_handle, best, choice(i));
    }
    return sum;
}

float BBRepair::aggregate(Evaluation& e, int i)
{
    if (e.own == nullptr || IAIEnvironment::instance == nullptr)
        return 0.0f;
    IAIEnvironment::instance->getFriendlyObjects(m_candidates, e.own->getPosition(), e.bot);
    float sum = 0.0f;
    float best = 0.0f;
    for (const unsigned h : m_candidates) {
        Information* t = resolveInformation(h);
        auto* physical = plugInOf<IPIPhysical>(t, IPKPhysical);
        if (t == nullptr || physical == nullptr || t->isOfType(ITUnit) || t->isOfType(ITStructure) ||
            t->isOfType(ITLowPriority) || t->isOfType(ITBiological) || !(physical->getHealth() < 1.0f))
            continue;
        // Dividing by the curved health raises damaged objects: at temperature 1, weight 1 and
        // distance 10, a curve value of 0.5 gives 0.2 and one of 0.25 gives 0.4.
        const float v = finite(t->getTemp() * e.weight(h) / (e.distanceTo(t) * healthOf(t)));
        sum += v;
        keepBest(v, h, best, choice(i));
    }
    return sum;
}

float BBResupply::aggregate(Evaluation& e, int i)
{
    if (e.own == nullptr || IAIEnvironment::instance == nullptr)
        return 0.0f;
    IAIEnvironment::instance->getSuppliesNRepairs(m_candidates, e.bot);
    const unsigned kinds = (1u << ITAir) | (1u << ITGround) | (1u << ITNaval) | (1u << ITBiological);
    // One shared bit among these four is enough for a match; equipment with none of them matches
    // no candidate.
    const unsigned ownKinds = e.own->getTypes() & kinds;
    float best = 0.0f;
    for (const unsigned h : m_candidates) {
        Information* t = resolveInformation(h);
        if (t == nullptr || (t->getTypes() & ownKinds) == 0)
            continue;
        const float v = finite(e.weight(h) / (e.distanceTo(t) * healthOf(t) * ammoOf(t, e.now)));
        keepBest(v, h, best, choice(i));
    }
    return best;
}

} // namespace kelv::vh::ai
