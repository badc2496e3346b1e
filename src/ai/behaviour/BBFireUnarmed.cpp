#include "ai/behaviour/BBFireUnarmed.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

namespace {

BehaviourArguments withoutGenerator(BehaviourArguments arguments)
{
    delete arguments.generator; // it takes none, whatever the line named
    arguments.generator = nullptr;
    return arguments;
}

} // namespace

BBFireUnarmed::BBFireUnarmed(const BehaviourArguments& arguments) : BBFire(withoutGenerator(arguments))
{
    m_fireUrgency.assign(m_urgency.size(), 0.0f);
}

float BBFireUnarmed::getFireUrgency(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_fireUrgency[static_cast<std::size_t>(i)];
}

bool BBFireUnarmed::scoreUnarmed(Context& c, const BotSpottedObject& seen, Information* target, float& score)
{
    const unsigned h = seen.m_handle;
    const int ct = strengthTypeOf(target);
    if (ct < 0)
        return false;
    sarn::Pos3 x = seen.m_worldPoint;
    if (auto* pm = plugInOf<IPIMobile>(target, IPKMobile))
        pm->getPositionEstimate(x);
    const float d = std::max((x - c.ownPos).length(), 0.5f);
    if (d > c_reach)
        return false;
    const float l = seen.m_lost ? 1.0f / (1.0f + 0.05f * (c.t - seen.m_lostTime)) : 1.0f;
    // The plain search counts a find, so an ordered target is counted twice.
    (void)orderWeight(c, h);
    float g = c.botAreaFactor;
    if (c.mobile && c.hasOrderedArea && IStrategicOrders::instance &&
        !IStrategicOrders::instance->isInsideArea(c.orderedArea, x))
        g *= 0.75f;
    const float dd = std::max(0.3f * d, 0.1f);
    if (target->isOfType(ITTargetTemperature)) {
        score = c.armour[ct] * target->getTemp() * orderWeight(c, h) * g * l / dd;
    } else if (plugInOf<IPIUnit>(target, IPKUnit) && vehicleOccupied(h, c.side)) {
        float threat = 0.0f;
        float sum = 0.0f;
        auto member = [&](Information* m, unsigned hm) {
            auto* mu = plugInOf<IPIUnit>(m, IPKUnit);
            if (mu == nullptr)
                return;
            const float against = mu->getBattleStrengths()[c.ownType];
            threat += against;
            sum += (against + m->getTemp()) * c.armour[ct] * orderWeight(c, hm) * g;
        };
        member(target, h);
        forEachSeat(target, c.side, member);
        score = sum * l / dd;
        if (threat <= c.harmless)
            score *= 0.33f;
    } else {
        return false;
    }
    if (!std::isfinite(score))
        score = 0.0f;
    return true;
}

void BBFireUnarmed::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    float& fireUrgency = m_fireUrgency[static_cast<std::size_t>(i)];
    if (!fullEvaluation) {
        if (resolveInformation(static_cast<unsigned>(choice(i))) != nullptr) {
            setChanged(i, false);
            owner->addToFireInclination(fireUrgency);
        } else {
            setChanged(i, true);
            owner->setFiringTarget(c_noHandle);
            fireUrgency = 0.0f;
        }
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    Context c;
    if (own == nullptr || !setUpContext(c, owner, own, false)) {
        setChanged(i, true);
        owner->setFiringTarget(c_noHandle);
        fireUrgency = 0.0f;
        return;
    }
    const int oldTarget = choice(i);
    bool oldSeen = false;
    float oldScore = 0.0f;
    float best = 0.0f;
    for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
        Information* target = resolveInformation(seen->m_handle);
        float score = 0.0f;
        if (!liveEnemy(c, target) || !scoreUnarmed(c, *seen, target, score))
            continue;
        if (static_cast<int>(seen->m_handle) == oldTarget) {
            oldSeen = true;
            oldScore = score;
        }
        if (score > best) {
            best = score;
            choice(i) = static_cast<int>(seen->m_handle);
        }
    }
    float radio = 1.0f + radioStrength(menu::RMLocalFire, i);
    radio *= 1.0f + radioStrength(menu::RMLocalCoverMe, i);
    radio *= 1.0f - radioStrength(menu::RMLocalHoldFire, i);
    if (!(best > 0.0f)) {
        setChanged(i, !oldSeen);
        owner->setFiringTarget(c_noHandle);
        fireUrgency = 0.0f;
        return;
    }
    if (oldSeen && oldScore * c_keepOldTarget > best)
        choice(i) = oldTarget;
    else
        oldSeen = false;
    if (c.ordered && c.orders && c.orders->empty() && owner->getMemory())
        best *= owner->getMemory()->m_factor;
    setChanged(i, !oldSeen);
    fireUrgency = DecleiningSlopeCurve::calculate(2.0f * best) * radio * factor;
    owner->addToFireInclination(fireUrgency);
}

} // namespace kelv::vh::ai
