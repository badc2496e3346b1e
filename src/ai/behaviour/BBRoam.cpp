/*
 * Picks the most valuable known but unspotted enemy and readies the roam plan with it. A full
 * evaluation values each enemy with its seats, records the best one per sector, then takes the
 * best sector's enemy as choice(i). The summed value acts only as a gate: 0.1 and 50 both end in
 * the same fixed urgency, and the factor argument is ignored. The enemy list is a buffer shared by
 * the bots, cleared before each query.
 */
#include "ai/behaviour/BBRoam.h"

#include "ai/behaviour/DangerQuads.h"
#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

bool occupied(Information* i)
{
    auto* unit = objectPlugIn<AIObjectUnit>(i->getAIObject(), 3);
    return unit && unit->isOccupied();
}

// A strength type outside the tables is worth nothing.
float strengthAgainst(Information* i, int type)
{
    auto* unit = plugInOf<IPIUnit>(i, IPKUnit);
    return unit && type >= 0 && type < 6 ? unit->getBattleStrengths()[type] : 0.0f;
}

} // namespace

BBRoam::BBRoam(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    m_known.reserve(64);
    if (dynamic_cast<BBPRoam*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

void BBRoam::drop(Bot* bot, int i)
{
    setChanged(i, initiated(bot));
    unInit(bot);
    setUrgency(i, 0.0f);
}

void BBRoam::calculateUrgency(Bot* bot, bool fullEvaluation, float)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    Information* own = resolveInformation(owner->getCurrentEquipment());
    auto* generator = dynamic_cast<BBPRoam*>(m_planGenerator.get());
    if (!fullEvaluation || own == nullptr || generator == nullptr) {
        drop(bot, i);
        return;
    }
    const sarn::Pos3 p = own->getPosition();
    auto* physical = plugInOf<IPIPhysical>(own, IPKPhysical);
    // Without a physical plug-in the type is -1, which makes strengthAgainst return 0, so enemies
    // with a unit plug-in lose their value.
    const int type = physical ? physical->getStrengthType() : -1;
    const int side = owner->getSide();
    m_known.clear();
    if (IAIEnvironment::instance)
        IAIEnvironment::instance->getEnemyObjects(m_known, bot, -1.0f);

    choice(i) = -1;
    float best[c_quads] = {};
    int bestHandle[c_quads] = {};
    float total = 0.0f;
    for (const unsigned h : m_known) {
        Information* candidate = resolveInformation(h);
        if (candidate == nullptr || owner->getSpottedObjectFromHandle(h) != nullptr)
            continue;
        const sarn::Pos3 d = candidate->getPosition() - p;
        int axis = 0;
        int diagonal = 0;
        computeSectors(d.x, d.z, axis, diagonal);
        const bool withUnit = plugInOf<IPIUnit>(candidate, IPKUnit) != nullptr;
        float j = 0.0f;
        if (occupied(candidate))
            j = candidate->getTemp() * (withUnit ? strengthAgainst(candidate, type) : 1.0f);
        // An unoccupied vehicle can still count through an occupied seat; the candidate's own unit
        // plug-in decides how seats are weighed.
        forEachSeat(candidate, side, [&](Information* seat, unsigned) {
            if (occupied(seat))
                j += seat->getTemp() * (withUnit ? strengthAgainst(seat, type) : 1.0f);
        });
        // Counted once per enemy although it can lead two sectors: a value of 2 may raise two
        // bests but adds 2 to the total.
        total += j;
        for (const int s : {axis, diagonal})
            if (j > best[s]) {
                best[s] = j;
                bestHandle[s] = static_cast<int>(h);
            }
    }
    if (!(total > 0.0f)) {
        drop(bot, i);
        return;
    }
    if (owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders() && owner->getMemory())
        total *= owner->getMemory()->m_factor;
    // Checked again because an order factor of 0 wipes out a positive total.
    if (!(total > 0.0f)) {
        drop(bot, i);
        return;
    }
    // A tie between sectors goes to a later one on a coin; a sector with
    // nothing in it never ties.
    float m = 0.0f;
    // The two sectors of one enemy can tie, and then either outcome of the coin leaves the same
    // handle.
    for (int s = 0; s < c_quads; ++s) {
        if (!(best[s] > 0.0f))
            continue;
        if (best[s] > m || (best[s] == m && sarn::Rand.getUniform() > 0.5f)) {
            m = best[s];
            choice(i) = bestHandle[s];
        }
    }
    // Asked before init, so the flag is set when a roam starts, not while it goes on.
    setChanged(i, !initiated(bot));
    if (generator->getRoamType() == 1)
        generator->init(bot, p);
    else if (generator->getRoamType() == 2)
        generator->init(static_cast<unsigned>(choice(i)), bot);
    setUrgency(i, c_urgency);
}

} // namespace kelv::vh::ai
