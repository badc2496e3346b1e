#include "ai/behaviour/BBFireLargeBore.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"

namespace kelv::vh::ai {

namespace {

float attackFactor(BotMain* bot, unsigned h, float t)
{
    float since = 0.0f;
    return bot->isAttacking(h, since) ? 1.5f - 0.5f * std::clamp((t - since) / 30.0f, 0.0f, 1.0f) : 1.0f;
}

// 1 - clamp(x, 0.1, 1): never above 0.9; a reach of 0 gives 0.
float distanceFactor(float x) { return std::isfinite(x) ? 1.0f - std::clamp(x, 0.1f, 1.0f) : 0.0f; }

} // namespace

BBFireLargeBore::BBFireLargeBore(const BehaviourArguments& arguments)
    : BBFire(arguments), m_armamentFromSecondary(arguments.largeBoreFlag)
{
    m_known.reserve(64);
}

void BBFireLargeBore::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    BotMain* owner = botMain(bot);
    Information* own = owner ? resolveInformation(owner->getCurrentEquipment()) : nullptr;
    evaluate(bot, fullEvaluation, factor, own, plugInOf<IPIMobile>(own, IPKMobile), m_guided);
}

void BBFireLargeBore::initializeGenerator(BotMain* bot, int weapon, bool first, bool second, bool known)
{
    const int i = slot(bot);
    if (i < 0)
        return;
    const auto target = static_cast<unsigned>(choice(i));
    bot->setFiringTarget(target);
    if (auto* ground = dynamic_cast<BBPFire2d*>(m_planGenerator.get()))
        ground->init(bot, target, weapon, first, second, known);
    else if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->init(bot, target, weapon, first, second);
}

bool BBFireLargeBore::setUpLargeBore(Context& c, BotMain* bot, Information* own, IPIMobile* ownMobile)
{
    if (!setUpContext(c, bot, own))
        return false;
    c.ownMobile = ownMobile;
    c.mobile = ownMobile != nullptr;
    c.ownMaxSpeed = c.mobile ? maxSpeedOf(c.ownObject) : 0.0f;
    c.ownSpeed = c.mobile ? ownMobile->getSpeed() : sarn::Vec3();
    // Where the shooter can drive is the moving vehicle's to say, not the
    // seat's the shots come from.
    Information* mover = c.mobile ? ownMobile->getOwner() : nullptr;
    auto* legs = mover ? objectPlugIn<AIObjectMobile>(mover->getAIObject(), 2) : nullptr;
    c.vehicleNumber = legs && legs->getTemplate() ? legs->getTemplate()->m_vehicleNumber : -1;
    if (m_armamentFromSecondary) {
        auto* object = dynamic_cast<AIObject*>(c.ownObject);
        int it = 0;
        AIObject* first = object ? object->getFirstSecondaryObject(it) : nullptr;
        c.armament = plugInOf<IPIArmament>(first ? resolveInformation(first->getInformation(c.side)) : nullptr,
                                           IPKArmament);
    }
    return c.armament != nullptr;
}

bool BBFireLargeBore::crewSums(Context& c, unsigned h, Information* target, int type, float area, float& sum,
                               float& threat)
{
    if (plugInOf<IPIUnit>(target, IPKUnit) == nullptr || !vehicleOccupied(h, c.side))
        return false;
    const float own = c.ownUnit->getBattleStrengths()[type];
    sum = 0.0f;
    threat = 0.0f;
    // A member without a unit plug-in counts nothing.
    auto member = [&](Information* m, unsigned hm) {
        auto* mu = plugInOf<IPIUnit>(m, IPKUnit);
        if (mu == nullptr)
            return;
        const float against = mu->getBattleStrengths()[c.ownType];
        threat += against;
        sum += (against + m->getTemp() + own) * c.armour[type] * orderWeight(c, hm) * area;
    };
    member(target, h);
    forEachSeat(target, c.side, member);
    return true;
}

bool BBFireLargeBore::hitFactor(const Context& c, Information* target, float d, float maxR, const sarn::Vec3& dir,
                                float& f)
{
    auto* pm = plugInOf<IPIMobile>(target, IPKMobile);
    f = BBFire::hitFactor(c, target->isOfType(ITAir), d, maxR, dir, pm ? pm->getSpeed() : sarn::Vec3(),
                          pm != nullptr, target->getAIObject());
    return d <= 0.89f * maxR || beyondReachKept(c, target);
}

namespace {

float areaFactor(const BBFire::Context& c, const sarn::Pos3& p)
{
    if (c.mobile && c.hasOrderedArea && IStrategicOrders::instance &&
        !IStrategicOrders::instance->isInsideArea(c.orderedArea, p))
        return c.botAreaFactor * 0.75f;
    return c.botAreaFactor;
}

} // namespace

bool BBFireLargeBore::scoreVisible(Context& c, const BotSpottedObject& seen, Information* target, float& score,
                                   int& weapon)
{
    const unsigned h = seen.m_handle;
    const int ct = strengthTypeOf(target);
    if ((seen.firedAt && seen.hits < 0) || ct < 0)
        return false;
    const float g = attackFactor(c.bot, h, c.t);
    auto* pm = plugInOf<IPIMobile>(target, IPKMobile);
    sarn::Pos3 p = seen.m_worldPoint;
    if (pm)
        pm->getPositionEstimate(p);
    sarn::Vec3 dir;
    const float d = aim(c, p, dir);
    const sarn::Pos3 x = target->getTransformation().transformPoint(seen.m_localPoint);

    const WeaponPick pick = pickWeapon(c.armament, ct, &seen, d);
    if (!(pick.best > 0.0f))
        return false;
    const float maxR = pick.maxRange;

    float l = 1.0f;
    if (seen.m_lost) {
        l = 1.0f / ((c.t - seen.m_lostTime) * 0.05f + 1.0f);
    } else if (!c.mobile) {
        // A gun that cannot move must traverse to the seen point.
        sarn::Vec3 aim = x - c.armament->getWeapons()[static_cast<std::size_t>(pick.slot)]->getPosition();
        aim.normalize();
        auto* control = objectPlugIn<AIObjectControlInfo>(c.ownObject, 5);
        if (control == nullptr || !control->validateCameraDirectionYaw(aim))
            return false;
    }

    float f = 0.0f;
    if (!hitFactor(c, target, d, maxR, dir, f))
        return false;
    if (d <= 0.89f * maxR && !c.mobile && lineOfFireBlocked(c, seen, target, pm, false))
        return false;

    const float a = areaFactor(c, p);
    const float qv = distanceFactor(1.5f * d / maxR);
    float sum = 0.0f;
    float threat = 0.0f;
    if (target->isOfType(ITTargetTemperature)) {
        sum = c.ownUnit->getBattleStrengths()[ct] * target->getTemp() * c.armour[ct] * orderWeight(c, h) * a;
        score = qv * pick.best * l * f * g * sum;
    } else if (crewSums(c, h, target, ct, a, sum, threat)) {
        score = qv * pick.best * l * f * g * sum;
        if (threat <= c.harmless)
            score *= 0.33f;
    } else {
        return false;
    }
    if (!std::isfinite(score))
        score = 0.0f;
    weapon = pick.slot;
    return true;
}

bool BBFireLargeBore::scoreKnown(Context& c, unsigned h, Information* target, float& score, int& weapon,
                                 float& threat, bool guided)
{
    const int ct = strengthTypeOf(target);
    if (ct < 0)
        return false;
    const float g = attackFactor(c.bot, h, c.t);
    if (!c.mobile && !guided) {
        auto* control = objectPlugIn<AIObjectControlInfo>(c.ownObject, 5);
        if (control == nullptr)
            return false;
        sarn::Vec3 base;
        control->getCameraBasePos(base);
        sarn::Vec3 aim = target->getPosition() - base;
        aim.normalize();
        if (!control->validateCameraDirectionYaw(aim))
            return false;
    }
    auto* pm = plugInOf<IPIMobile>(target, IPKMobile);
    sarn::Pos3 p = target->getPosition();
    if (pm)
        pm->getPositionEstimate(p);
    sarn::Vec3 dir;
    const float d = aim(c, p, dir);

    const WeaponPick pick = pickWeapon(c.armament, ct, nullptr);
    if (!(pick.best > 0.0f))
        return false;
    float f = 0.0f;
    if (!hitFactor(c, target, d, pick.maxRange, dir, f))
        return false;
    float sum = 0.0f;
    const float a = areaFactor(c, p);
    if (guided && target->isOfType(ITTargetTemperature)) {
        sum = c.ownUnit->getBattleStrengths()[ct] * target->getTemp() * c.armour[ct] * orderWeight(c, h) * a;
        threat = INFINITY;
    } else if (!crewSums(c, h, target, ct, a, sum, threat)) {
        return false;
    }
    const float qk = distanceFactor(d / (1.5f * pick.maxRange));
    score = qk * pick.best * f * g * 0.75f * sum;
    if (!std::isfinite(score))
        score = 0.0f;
    weapon = pick.slot;
    return true;
}

float BBFireLargeBore::calculateUrgency(Bot* bot, bool fullEvaluation, float factor, Information* own,
                                        IPIMobile* ownMobile)
{
    return evaluate(bot, fullEvaluation, factor, own, ownMobile, false);
}

float BBFireLargeBore::evaluate(Bot* bot, bool fullEvaluation, float factor, Information* own, IPIMobile* ownMobile,
                                bool guided)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return 0.0f;
    const auto k = static_cast<std::size_t>(i);
    if (!fullEvaluation) {
        cheapUpdate(bot, owner, i);
        return urgency(i);
    }
    purgeFeedback(behaviourGameTime());
    Context c;
    if (own == nullptr || !m_planGenerator || !setUpLargeBore(c, owner, own, ownMobile)) {
        dropTarget(bot, owner, i);
        return 0.0f;
    }

    const int oldTarget = choice(i);
    const int oldWeapon = m_weaponChoice[k];
    Pick visible;
    Pick threatening;
    bool oldSeen = false;
    float oldScore = 0.0f;
    if (!guided)
        for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
            Information* target = resolveInformation(seen->m_handle);
            float score = 0.0f;
            int weapon = -1;
            if (eligibleTarget(c, seen->m_handle, target) && scoreVisible(c, *seen, target, score, weapon) &&
                score > visible.score)
                visible = Pick{score, static_cast<int>(seen->m_handle), weapon, false};
        }
    if (guided || !c.armament->isAntiAircraft())
        knownPass(c, bot, oldTarget, threatening, visible, oldSeen, oldScore, guided);
    return decide(c, bot, owner, i, threatening, visible, oldSeen, oldScore, oldTarget, oldWeapon, factor);
}

void BBFireLargeBore::knownPass(Context& c, Bot* bot, int oldTarget, Pick& threatening, Pick& other, bool& oldSeen,
                                float& oldScore, bool guided)
{
    m_known.clear();
    if (IAIEnvironment::instance)
        IAIEnvironment::instance->getEnemyObjects(m_known, bot, c_knownRadius);
    for (const unsigned h : m_known) {
        Information* target = resolveInformation(h);
        float score = 0.0f;
        int weapon = -1;
        float threat = 0.0f;
        if (!eligibleTarget(c, h, target) || !scoreKnown(c, h, target, score, weapon, threat, guided))
            continue;
        if (threat > c.harmless) {
            if (static_cast<int>(h) == oldTarget) {
                oldSeen = true;
                oldScore = score;
            }
            if (score > threatening.score)
                threatening = Pick{score, static_cast<int>(h), weapon, true};
        } else if (score > other.score) {
            other = Pick{score, static_cast<int>(h), weapon, true};
        }
    }
}

float BBFireLargeBore::decide(const Context& c, Bot* bot, BotMain* owner, int i, const Pick& threatening,
                              const Pick& other, bool oldSeen, float oldScore, int oldTarget, int oldWeapon,
                              float factor)
{
    const auto k = static_cast<std::size_t>(i);
    float radio = 1.0f + radioStrength(menu::RMLocalFire, i);
    radio *= 1.0f + radioStrength(menu::RMLocalCoverMe, i);
    radio *= 1.0f - radioStrength(menu::RMLocalHoldFire, i);
    const bool ordersEmpty = c.ordered && c.orders && c.orders->empty() && owner->getMemory();

    if (threatening.score > 0.0f) {
        int weapon = m_weaponChoice[k];
        choice(i) = threatening.target;
        if (oldSeen && threatening.score < c_keepOldTarget * oldScore) {
            choice(i) = oldTarget;
            m_weaponChoice[k] = oldWeapon;
            weapon = threatening.weapon;
        } else {
            oldSeen = false;
        }
        initializeGenerator(owner, weapon, false, false, true);
        float best = threatening.score;
        if (ordersEmpty)
            best *= owner->getMemory()->m_factor;
        setChanged(i, !oldSeen);
        const float u = DecleiningSlopeCurve::calculate(2.0f * best) * radio * factor;
        setUrgency(i, u);
        owner->addToFireInclination(u);
        return u;
    }
    setChanged(i, !oldSeen);
    if (other.score > 0.0f) {
        choice(i) = other.target;
        initializeGenerator(owner, other.weapon, false, false, other.known);
        float u = DecleiningSlopeCurve::calculate(2.0f * other.score) * radio * other.score;
        owner->addToFireInclination(u);
        if (ordersEmpty)
            u *= owner->getMemory()->m_factor;
        setUrgency(i, u);
        return u;
    }
    owner->setFiringTarget(c_noHandle);
    unInit(bot);
    setUrgency(i, 0.0f);
    choice(i) = -1;
    return 0.0f;
}

} // namespace kelv::vh::ai
