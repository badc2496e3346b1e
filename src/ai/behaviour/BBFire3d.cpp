/*
 * Scores targets for bots that also weigh aircraft, harmless enemies and structures, on top of the
 * context, weapon and feedback handling of BBFire. Spotted enemies come first; enemies that are
 * merely known are added only if the previous target was not among the scored ones. Each candidate
 * gets a category, and the categories are ranked: an attack target wins over a harmless one, and
 * that over a structure, whatever their scores. As in the base class, choice(i) must be set before
 * initializeGenerator reads it.
 */
#include "ai/behaviour/BBFire3d.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

// m_known is a member with storage set aside, so collecting the known enemies seldom allocates.
BBFire3d::BBFire3d(const BehaviourArguments& arguments) : BBFire(arguments) { m_known.reserve(64); }

// Serves both kinds of candidate: a null seen means the enemy is known but not spotted. Movement
// and the air test come from the primary position, while type, temperature and worth come from the
// target itself. False drops the candidate; otherwise score, weapon and category are all set.
bool BBFire3d::scoreCandidate3d(Context& c, const BotSpottedObject* seen, unsigned h, Information* target,
                                float& score, int& weapon, Category& category)
{
    const bool spotted = seen != nullptr;
    Information* primary = primaryPositionOf(target, c.side);
    const int ct = strengthTypeOf(target);
    if (primary == nullptr || ct < 0)
        return false;
    auto* pm = plugInOf<IPIMobile>(primary, IPKMobile);
    const bool air = primary->isOfType(ITAir);
    const bool antiAircraft = c.armament && c.armament->isAntiAircraft();
    float a = 1.0f;
    float since = 0.0f;
    if (c.bot->isAttacking(h, since))
        a = 1.5f - 0.5f * std::clamp((c.t - since) / 30.0f, 0.0f, 1.0f);

    // Without a sighting the recorded position stands in for the seen point; a mobile target's
    // estimate then refines either.
    sarn::Pos3 x = spotted ? seen->m_worldPoint : target->getPosition();
    if (pm)
        pm->getPositionEstimate(x);
    sarn::Vec3 dir;
    const float d = aim(c, x, dir);

    const WeaponPick pick = pickWeapon(c.armament, ct, seen);
    if (!(pick.best > 0.0f))
        return false;
    const float maxR = pick.maxRange;

    // Only a lost sighting fades; a known enemy has no time of loss and keeps 1.
    const float l = spotted && seen->m_lost ? 1.0f / (1.0f + 0.05f * (c.t - seen->m_lostTime)) : 1.0f;

    const sarn::Vec3 tv = pm ? pm->getSpeed() : sarn::Vec3();
    const float f = hitFactor(c, air, d, maxR, dir, tv, pm != nullptr, primary->getAIObject());

    // The margin keeps targets at the very edge from counting as reachable: with a reach of 100
    // the limit is 89. A spotted enemy beyond it stays a candidate, and its line of fire is not
    // tested.
    const bool inReach = d <= 0.89f * maxR;
    if (spotted) {
        if (inReach && !c.mobile && lineOfFireBlocked(c, *seen, target, pm))
            return false;
    } else if (!inReach && !beyondReachKept(c, target)) {
        // A known enemy out of reach is worth going for only where the bot cannot follow it.
        return false;
    }

    // Bot and target each cost a quarter when outside the ordered area, so both outside give 0.75
    // * 0.75 = 0.5625.
    float g = c.botAreaFactor;
    if (c.mobile && !c.flying && c.hasOrderedArea && IStrategicOrders::instance &&
        !IStrategicOrders::instance->isInsideArea(c.orderedArea, x))
        g *= 0.75f;

    // For ground targets this term rises with distance up to three times the reach, while for
    // aircraft it falls to 0 at one and a half times. With a reach of 300 and a distance of 90, a
    // ground target gets 0.1 and an aircraft 0.8.
    const float near = maxR > 0.0f ? std::min(d / (3.0f * maxR), 1.0f) : 1.0f;
    float rg = near;
    if (air)
        rg = maxR > 0.0f ? std::max(1.0f - d / (1.5f * maxR), 0.0f) : 0.0f;
    // Prefers what lies ahead, as turning takes time: 1 straight ahead, 0.5 to the side and 0.25
    // behind, where the inner floor keeps it from reaching 0.
    const float fc = 0.5f * std::max(1.0f + sarn::dot(c.forward, dir), 0.5f);

    const float* ownBattle = c.ownUnit->getBattleStrengths();
    const float antiAir = air && antiAircraft ? 2.0f : 1.0f;
    auto* targetUnit = plugInOf<IPIUnit>(target, IPKUnit);
    weapon = pick.slot;
    category = Category::Attack;
    const bool temperature = target->isOfType(ITTargetTemperature);
    const bool occupied = !temperature && targetUnit && vehicleOccupied(h, c.side);
    if (temperature) {
        const float raw = ownBattle[ct] * target->getTemp() * c.armour[ct] * orderWeight(c, h) * g * antiAir;
        // A known unit with nobody inside lands here too. A spotted one without a temperature
        // rating is dropped in the next branch instead.
        score = fc * rg * pick.best * l * f * a * raw;
    } else if (!spotted && (target->isOfType(ITStructure) || (targetUnit && !occupied))) {
        // Known only, a structure counts as one whoever is inside it.
        score = near * fc * target->getTemp() * pick.best * orderWeight(c, h);
        category = Category::Structure;
    } else if (!occupied) {
        return false;
    } else {
        float raw = 0.0f;
        float threat = 0.0f;
        // Members without a unit plug-in or of no known type count nothing.
        auto member = [&](Information* m, unsigned hm) {
            auto* mu = plugInOf<IPIUnit>(m, IPKUnit);
            if (mu == nullptr)
                return;
            const float against = mu->getBattleStrengths()[c.ownType];
            threat += against;
            // For a spotted vehicle the temperature is added, for a known one it multiplies, and
            // there the member's own type replaces the target's. With 6 against the bot, 4 of its
            // own and a temperature of 0.5, that is 10.5 before the armour value, or 5.
            if (spotted) {
                raw += (against + m->getTemp() + ownBattle[ct]) * c.armour[ct] * orderWeight(c, hm) * g;
            } else if (const int cm = strengthTypeOf(m); cm >= 0) {
                raw += (against + ownBattle[cm]) * m->getTemp() * orderWeight(c, hm);
            }
        };
        member(target, h);
        forEachSeat(target, c.side, member);
        if (spotted) {
            score = fc * rg * pick.best * l * f * a * raw * antiAir;
            // A harmless vehicle in sight remains an attack target at a third of its score, while
            // one that is only known moves to the lower category.
            if (threat <= c.harmless)
                score *= 0.33f;
        } else {
            score = fc * rg * pick.best * raw * f * a;
            category = threat > c.harmless ? Category::Attack : Category::Harmless;
        }
    }
    if (!std::isfinite(score))
        score = 0.0f;
    return true;
}

void BBFire3d::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    if (!fullEvaluation) {
        cheapUpdate(bot, owner, i);
        return;
    }
    const float t = behaviourGameTime();
    purgeFeedback(t);
    Information* own = resolveInformation(owner->getCurrentEquipment());
    Context c;
    // The order of the tests matters, since setUpContext reads own without checking it.
    if (own == nullptr || !m_planGenerator || !setUpContext(c, owner, own)) {
        dropTarget(bot, owner, i);
        return;
    }

    const int oldTarget = choice(i);
    bool oldSeen = false;
    float oldScore = 0.0f;
    float attackBest = 0.0f;
    int attackWeapon = -1;
    struct Best {
        float score = 0.0f;
        int target = -1;
        int weapon = -1;
    } harmless, structure;
    float structureSum = 0.0f;

    // Shared by both loops, so that spotted and known attack targets compete for one best score.
    // It writes choice(i), which is why the old target was saved beforehand.
    auto attack = [&](unsigned h, float score, int weapon) {
        if (static_cast<int>(h) == oldTarget) {
            oldSeen = true;
            oldScore = score;
        }
        if (score > attackBest) {
            attackBest = score;
            choice(i) = static_cast<int>(h);
            attackWeapon = weapon;
        }
    };
    for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
        const unsigned h = seen->m_handle;
        Information* target = resolveInformation(h);
        float score = 0.0f;
        int weapon = -1;
        Category category = Category::Attack;
        // eligibleTarget rejects a handle that did not resolve, so the scoring never receives a
        // null target.
        if (eligibleTarget(c, h, target) && scoreCandidate3d(c, seen, h, target, score, weapon, category))
            attack(h, score, weapon);
    }
    if (!oldSeen && IAIEnvironment::instance) {
        m_known.clear();
        IAIEnvironment::instance->getEnemyObjects(m_known, bot, -1.0f);
        for (const unsigned h : m_known) {
            Information* target = resolveInformation(h);
            float score = 0.0f;
            int weapon = -1;
            Category category = Category::Attack;
            // Enemies that are also spotted were handled in the first loop and are skipped here,
            // or they would be scored twice.
            if (bot->getSpottedObjectFromHandle(h) != nullptr || !eligibleTarget(c, h, target) ||
                !scoreCandidate3d(c, nullptr, h, target, score, weapon, category))
                continue;
            if (category == Category::Attack) {
                attack(h, score, weapon);
                continue;
            }
            // The sum over all structures drives the urgency, while the single best one becomes
            // the target, so a cluster of weak structures can still be worth a visit.
            if (category == Category::Structure)
                structureSum += score;
            Best& best = category == Category::Harmless ? harmless : structure;
            if (score > best.score)
                best = Best{score, static_cast<int>(h), weapon};
        }
    }

    float radio = 1.0f + radioStrength(menu::RMLocalFire, i);
    radio *= 1.0f + radioStrength(menu::RMLocalCoverMe, i);
    radio *= 1.0f - radioStrength(menu::RMLocalHoldFire, i);
    const bool ordersEmpty = c.ordered && c.orders && c.orders->empty() && owner->getMemory();

    // Any positive attack score settles the matter: 0.01 here goes before a harmless target at 5.
    if (attackBest > 0.0f) {
        int weapon = m_weaponChoice[static_cast<std::size_t>(i)];
        if (oldSeen && oldScore * c_keepOldTarget > attackBest) {
            choice(i) = oldTarget;
            weapon = attackWeapon;
        } else {
            oldSeen = false;
        }
        initializeGenerator(owner, weapon, false, false);
        if (ordersEmpty)
            attackBest *= owner->getMemory()->m_factor;
        setChanged(i, !oldSeen);
        const float u = DecleiningSlopeCurve::calculate(2.0f * attackBest) * radio * factor;
        setUrgency(i, u);
        owner->addToFireInclination(u);
        return;
    }
    setChanged(i, !oldSeen);
    // Both records start with a score of 0, so an untouched one is never taken.
    const Best* taken = harmless.score > 0.0f ? &harmless : structureSum > 0.0f ? &structure : nullptr;
    if (taken == nullptr) {
        owner->setFiringTarget(c_noHandle);
        unInit(bot);
        setUrgency(i, 0.0f);
        choice(i) = -1;
        return;
    }
    const bool structures = taken == &structure;
    choice(i) = taken->target;
    // The two flags are set for structures only, which is how the plan learns that its target is
    // one.
    initializeGenerator(owner, taken->weapon, structures, structures);
    // The curve sees both categories together, and the result is then scaled by the share of the
    // one taken: with 0.2 harmless and 0.6 in structures it is read at 1.6 and multiplied by 0.2.
    float u = DecleiningSlopeCurve::calculate(2.0f * (harmless.score + structureSum)) * radio *
              (structures ? structureSum : harmless.score);
    owner->addToFireInclination(u);
    if (ordersEmpty)
        u *= owner->getMemory()->m_factor;
    setUrgency(i, u);
}

} // namespace kelv::vh::ai
