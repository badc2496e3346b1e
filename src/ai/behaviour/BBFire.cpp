/*
 * Picks an enemy for a ground bot to fire at and turns the best score into an urgency. A full
 * evaluation gathers the bot's own data once in a Context, filters the spotted enemies, scores the
 * rest as a product of factors and hands the chosen handle to the plan generator. The cheap
 * evaluation in between only checks that the chosen handle still resolves and repeats the stored
 * urgency. The per-bot arrays share the index that slot(bot) gives, and choice(i) must hold the
 * target before initializeGenerator runs. The feedback records are keyed by handle alone, so the
 * bots of one behaviour share them.
 */
#include "ai/behaviour/BBFire.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

// Bounds the strength type, which serves as an index into the battle strengths and the armour
// values.
constexpr int c_strengthTypes = 6;
constexpr int c_weaponSlots = BotSpottedObject::c_weapons;

bool validType(int type) { return type >= 0 && type < c_strengthTypes; }

} // namespace

float BBFire::aim(const Context& c, const sarn::Pos3& at, sarn::Vec3& dir)
{
    const sarn::Vec3 offset = at - c.ownPos;
    // The floor keeps the division finite when both stand on one spot. Closer than 0.5 the
    // direction comes out shorter than a unit vector: an offset of 0.25 gives a length of 0.5.
    const float d = std::max(offset.length(), 0.5f);
    dir = offset * (1.0f / d);
    return d;
}

float BBFire::maxSpeedOf(IAIObject* object)
{
    auto* mobile = objectPlugIn<AIObjectMobile>(object, 2);
    // An object without the mobile plug-in or its template counts as standing still, so callers
    // need no check of their own.
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_maxSpeed : 0.0f;
}

int BBFire::strengthTypeOf(Information* information)
{
    auto* physical = plugInOf<IPIPhysical>(information, IPKPhysical);
    const int type = physical ? physical->getStrengthType() : -1;
    // Callers use the result as an array index, so a type outside 0 to 5 becomes -1 and they must
    // test for a negative value first.
    return validType(type) ? type : -1;
}

BBFire::WeaponPick BBFire::pickWeapon(IPIArmament* armament, int type, const BotSpottedObject* seen,
                                      float minRangeAt)
{
    WeaponPick pick;
    if (armament == nullptr)
        return pick;
    const std::vector<Weapon*>& weapons = armament->getWeapons();
    // The sighting keeps its fired and hit strengths in arrays of c_weaponSlots entries, so
    // further weapons are left out rather than read past their end.
    const int n = std::min(static_cast<int>(weapons.size()), c_weaponSlots);
    for (int i = 0; i < n; ++i) {
        Weapon* slotWeapon = weapons[static_cast<std::size_t>(i)];
        if (slotWeapon == nullptr)
            continue;
        const WeaponTemplate* wt = slotWeapon->getWeaponTemplate();
        // The reach grows before ammunition and minimum range are looked at, so an empty weapon
        // still extends it.
        if (wt)
            pick.maxRange = std::max(pick.maxRange, wt->m_maxRange);
        const float e = wt ? static_cast<float>(wt->getStrength(type)) : 0.0f;
        const int rawAmmo = slotWeapon->getAmmo();
        // An ammunition count of -1 stands for a supply that does not run out and is weighed as
        // 65536 rounds.
        const float ammo = rawAmmo == -1 ? 65536.0f : static_cast<float>(rawAmmo);
        const float missed = seen ? seen->firedStrength[i] - seen->hitStrength[i] : 0.0f;
        float s = 0.0f;
        if (ammo > 0.0f)
            s = e / (1.0f + (10.0f + 20.0f * missed) / ammo);
        if (minRangeAt >= 0.0f && wt && minRangeAt < wt->m_minRange)
            s = 0.0f;
        // The strict comparison leaves the slot at -1 when no weapon scores, and gives a tie to
        // the lower slot.
        if (s > pick.best) {
            pick.best = s;
            pick.slot = i;
        }
    }
    return pick;
}

float BBFire::pursuitFactor(const Context& c, float d, float maxR, const sarn::Vec3& dir, const sarn::Vec3& tv,
                            bool targetMoves, IAIObject* targetObject)
{
    const float speed = tv.length();
    if (!targetMoves)
        return 1.0f;
    // Within reach only the target's own speed counts: at 10 the factor is 1 / 6.
    if (d <= maxR)
        return 1.0f / (0.5f * speed + 1.0f);
    // Only a target that outruns the bot by more than 5 is judged by its motion relative to the
    // bot. One that flees at 10 straight away from a standing bot gets 0.25 / (5 + 20 + 1), just
    // under 0.01, against the flat 0.25 of a slower one.
    if (maxSpeedOf(targetObject) - c.ownMaxSpeed > 5.0f) {
        const sarn::Vec3 side(dir.z, 0.0f, -dir.x);
        const float away = std::max(0.0f, sarn::dot(dir, tv) - sarn::dot(dir, c.ownSpeed));
        const float across = std::max(0.0f, sarn::dot(side, tv) - sarn::dot(side, c.ownSpeed));
        return 0.25f / (0.5f * speed + 2.0f * across + 2.0f * away + 1.0f);
    }
    return 0.25f;
}

float BBFire::hitFactor(const Context& c, bool airTarget, float d, float maxR, const sarn::Vec3& dir,
                        const sarn::Vec3& tv, bool targetMoves, IAIObject* targetObject)
{
    // An aircraft that neither rule settles, such as a slow one close to a bot without
    // anti-aircraft arms, goes on to the pursuit term, and so does any target of a flying bot.
    if (!c.flying && airTarget) {
        const bool antiAircraft = c.armament && c.armament->isAntiAircraft();
        if (antiAircraft && d < 0.9f * maxR)
            return 1.0f;
        if (!antiAircraft && (d > 0.5f * maxR || tv.length() > 15.0f))
            return 0.0f;
    }
    return pursuitFactor(c, d, maxR, dir, tv, targetMoves, targetObject);
}

bool BBFire::beyondReachKept(const Context& c, Information* target)
{
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (!c.mobile || paths == nullptr)
        return false;
    const sarn::Pos3 p = target->getPosition();
    // The position test is asked for the bot's own vehicle number, as ground that stops one
    // vehicle may carry another. Without pathfinding the target is not kept.
    return !paths->isValidPosition(c.vehicleNumber, sarn::Vec2(p.x, p.z));
}

bool BBFire::lineOfFireBlocked(Context& c, const BotSpottedObject& seen, Information* target, IPIMobile* pm,
                               bool byDetail)
{
    AIPlayer* player = c.bot->getAIPlayer();
    IAIEnvironment* world = IAIEnvironment::instance;
    // Without a camera or a world the line counts as blocked, so callers drop the target instead
    // of firing blind.
    if (player == nullptr || world == nullptr)
        return true;
    const sarn::Pos3 from = player->getCameraTransformation().getTranslation();
    // The seen point is stored relative to the target, so it is first placed by the target's
    // present transformation and then shifted by as much as the position estimate for the current
    // time differs from the known position.
    sarn::Pos3 to = target->getTransformation().transformPoint(seen.m_localPoint);
    if (pm) {
        sarn::Pos3 then;
        pm->getPositionEstimate(c.t, then);
        to += then - target->getPosition();
    }
    // Shooter and target are both ignored, because the line runs from one to the other and would
    // otherwise count their own bodies as obstacles. The member list is refilled for each test to
    // reuse its storage.
    m_lineIgnore.clear();
    m_lineIgnore.push_back(c.ownObject);
    m_lineIgnore.push_back(target->getAIObject());
    return world->collideLineWithWorld(from, to, m_lineIgnore, byDetail && c.bot->getLodLevel() != BLLFull, 0.7f,
                                       true);
}

bool BBFire::liveEnemy(const Context& c, Information* target)
{
    if (target == nullptr || target->getSide() == c.side)
        return false;
    auto* physical = plugInOf<IPIPhysical>(target, IPKPhysical);
    if (physical == nullptr || target->isOfType(ITLowPriority) || target->isOfType(ITVegetation) ||
        target->isOfType(ITNoTemperature))
        return false;
    // A NaN health counts 0.
    return physical->getHealth() > 0.0f;
}

bool BBFire::eligibleTarget(Context& c, unsigned h, Information* target)
{
    // The order matters: getBBPFeedback creates a missing record, so testing liveEnemy first keeps
    // null, dead and friendly targets from leaving records behind.
    return liveEnemy(c, target) && c.t - getBBPFeedback(h)->m_time >= c_feedbackHold;
}

void BBFire::purgeFeedback(float t)
{
    if (!(t - m_lastFeedbackPurge > c_feedbackPurge))
        return;
    // Only records whose handle no longer resolves are erased; one of an existing target stays
    // however old it is. Taking the iterator that erase returns keeps the loop valid.
    for (auto it = m_feedback.begin(); it != m_feedback.end();)
        it = resolveInformation(it->first) == nullptr ? m_feedback.erase(it) : std::next(it);
    m_lastFeedbackPurge = t;
}

void BBFire::cheapUpdate(Bot* bot, BotMain* owner, int i)
{
    // A bot without a running plan gets urgency 0. One whose target still resolves keeps its
    // urgency and adds it to the fire inclination again, without a new score. If the target is
    // gone, the plan ends at once instead of waiting for the next full evaluation.
    if (!initiated(bot)) {
        setChanged(i, false);
        setUrgency(i, 0.0f);
    } else if (resolveInformation(static_cast<unsigned>(choice(i))) != nullptr) {
        setChanged(i, false);
        owner->addToFireInclination(urgency(i));
    } else {
        dropTarget(bot, owner, i);
    }
}

float BBFire::modifiedSoftStepFunc(float x)
{
    // The odd power keeps the sign of its base, so low inputs pull the result below 1 and high
    // ones lift it. At 0 the power is about -0.34 and the result about 0.66; at 1 it is about 2.79
    // and the result about 3.82. Around the middle it all but vanishes.
    return static_cast<float>(1.0 + 1.012 * std::pow(2.0 * static_cast<double>(x) - 0.95, 21.0));
}

float BBFire::noiseDraw(unsigned seed, int& state)
{
    // Two multiplications modulo 2^31 - 1 amount to a single one by 24112 * 26143 = 630360016. The
    // products exceed 32 bits, hence the 64-bit state. Equal seeds give equal draws.
    constexpr std::uint64_t m = 2147483647u;
    std::uint64_t s = seed & 0x7FFFFFFFu;
    s = s * 24112u % m;
    s = s * 26143u % m;
    state = static_cast<int>(s);
    return sarn::Random::toUniform(state);
}

BBFire::BBFire(const BehaviourArguments& arguments)
    : BehaviourBase(arguments, true), m_noiseCurve(&BBFire::modifiedSoftStepFunc, 0.0f, 1.0f, 0.03f)
{
    // Sized like the urgency array, so an index from slot(bot) fits both.
    m_weaponChoice.assign(m_urgency.size(), -1);
    m_lineIgnore.reserve(2);
    if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->setUrgencyGenerator(this);
    else
        m_planGenerator.reset(); // a generator of another family cannot run a fire plan
}

BBFire::~BBFire()
{
    // The generator belongs to the base class and outlives this part of the object, so its pointer
    // is cleared before it could dangle.
    if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->setUrgencyGenerator(nullptr);
}

int BBFire::getWeaponChoice(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 ? -1 : m_weaponChoice[static_cast<std::size_t>(i)];
}

// A first request for a handle inserts a default record, so asking is not free of effect. The
// pointer survives later insertions, but not the purge that erases its record.
BBPFeedback* BBFire::getBBPFeedback(unsigned handle) { return &m_feedback[handle]; }

void BBFire::initializeGenerator(BotMain* bot, int weapon, bool first, bool second)
{
    const int i = slot(bot);
    if (i < 0)
        return;
    // The target is read from choice(i), not passed in, so a caller has to store its decision
    // there first.
    const auto target = static_cast<unsigned>(choice(i));
    bot->setFiringTarget(target);
    if (auto* fire = dynamic_cast<BBPFire*>(m_planGenerator.get()))
        fire->init(bot, target, weapon, first, second);
}

// Ends the plan and reports a change. The firing target is cleared on the bot as well, since the
// plan is not the only holder of it.
void BBFire::dropTarget(Bot* bot, BotMain* owner, int i)
{
    setChanged(i, true);
    owner->setFiringTarget(c_noHandle);
    unInit(bot);
    setUrgency(i, 0.0f);
}

float BBFire::orderWeight(Context& c, unsigned handle) const
{
    // Each match uses up one entry of the order list; once as many have matched as the list holds,
    // the remaining handles weigh 1 without a search. The count lives in the context, so a handle
    // should be asked for once per evaluation.
    if (!c.ordered || c.orders == nullptr || c.orderedFound >= c.orders->size())
        return 1.0f;
    if (std::find(c.orders->begin(), c.orders->end(), handle) == c.orders->end())
        return 1.0f;
    ++c.orderedFound;
    return c.bot->getMemory() ? c.bot->getMemory()->m_factor : 1.0f;
}

bool BBFire::setUpContext(Context& c, BotMain* bot, Information* own, bool needsUnit)
{
    c.bot = bot;
    c.botId = static_cast<int>(bot->getBotId());
    c.side = bot->getSide();
    c.t = behaviourGameTime();
    c.own = own;
    c.ownHandle = bot->getCurrentEquipment();
    c.ownUnit = plugInOf<IPIUnit>(own, IPKUnit);
    c.ownType = strengthTypeOf(own);
    c.armour = core::IAISettings::instance ? core::IAISettings::instance->getArmourClassValues() : nullptr;
    // The scoring indexes with ownType and reads the unit and armour pointers unchecked, so their
    // absence ends here. After false the context is only partly filled and must not be scored
    // with.
    if ((needsUnit && c.ownUnit == nullptr) || c.ownType < 0 || c.armour == nullptr)
        return false;
    c.ownMobile = plugInOf<IPIMobile>(own, IPKMobile);
    c.armament = plugInOf<IPIArmament>(own, IPKArmament);
    c.ownObject = own->getAIObject();
    c.ownPos = own->getPosition();
    c.forward = own->getTransformation().getRow(2);
    if (auto* legs = objectPlugIn<AIObjectMobile>(c.ownObject, 2); legs && legs->getTemplate())
        c.vehicleNumber = legs->getTemplate()->m_vehicleNumber;
    c.mobile = c.ownMobile != nullptr;
    c.flying = own->isOfType(ITAir);
    c.ownMaxSpeed = c.mobile ? maxSpeedOf(c.ownObject) : 0.0f;
    c.ownSpeed = c.mobile ? c.ownMobile->getSpeed() : sarn::Vec3();
    c.soldierType = -1;
    // For a vehicle that leaves its soldier exposed, the soldier's own type is kept too, so that
    // enemies dangerous to him rather than to the hull still count.
    if (auto* unit = objectPlugIn<AIObjectUnit>(c.ownObject, 3); unit && unit->getTemplate() &&
                                                                   unit->getTemplate()->m_hasExposedSoldier) {
        AIPlayer* player = bot->getAIPlayer();
        IAIObject* soldier = player ? player->getSoldier() : nullptr;
        c.soldierType = soldier ? strengthTypeOf(resolveInformation(soldier->getInformation(c.side))) : -1;
    }
    c.hasOrderedArea = false;
    c.botAreaFactor = 1.0f;
    if (IStrategicOrders* orders = IStrategicOrders::instance) {
        c.orderedArea = orders->getBotOrderedPos(c.side, c.botId);
        c.hasOrderedArea = orders->isArea(c.orderedArea);
        // A bot outside its ordered area weighs targets at three quarters.
        if (c.hasOrderedArea && !orders->isInsideArea(c.orderedArea, c.ownPos))
            c.botAreaFactor = 0.75f;
    }
    c.harmless = static_cast<float>(bot->getHarmlessThrsh());
    c.ordered = bot->isOrderedBehaviour(m_behaviourId) && bot->isTakingOrders();
    c.orders = bot->getOrderList(m_behaviourId);
    c.orderedFound = 0;
    return true;
}

bool BBFire::scoreCandidate(Context& c, const BotSpottedObject& seen, Information* target, float& score, int& weapon)
{
    const unsigned h = seen.m_handle;
    const int ct = strengthTypeOf(target);
    if (ct < 0)
        return false;
    auto* pm = plugInOf<IPIMobile>(target, IPKMobile);

    // 1. A fresh attack on it weighs up to half as much again.
    float a = 1.0f;
    float since = 0.0f;
    // The bonus fades evenly over 30 seconds: 1.5 for an attack begun just now, 1.25 after 15
    // seconds, 1 from 30 on.
    if (c.bot->isAttacking(h, since))
        a = 1.5f - 0.5f * std::clamp((c.t - since) / 30.0f, 0.0f, 1.0f);

    // 2. Where it is.
    sarn::Pos3 x = seen.m_worldPoint;
    if (pm)
        pm->getPositionEstimate(x);
    const sarn::Vec3 offset = x - c.ownPos;
    const float length = offset.length();
    const float d = std::max(length, 0.5f);
    // The direction uses the true length and is zero when the two coincide, while d keeps the
    // floor of 0.5 because a later term divides by it.
    const sarn::Vec3 dir = length > 0.0f ? offset * (1.0f / length) : sarn::Vec3();

    // 3. Sight.
    float l = 1.0f;
    // A bot that cannot move has no way to regain a lost target, so it drops it. For others the
    // weight sinks with time: after 20 seconds it is 1 / (1 + 1) = 0.5.
    if (seen.m_lost) {
        if (!c.mobile)
            return false;
        l = 1.0f / (1.0f + 0.05f * (c.t - seen.m_lostTime));
    } else if (!c.mobile) {
        // A fixed bot cannot turn its body, so its camera has to be able to point at the seen
        // spot.
        auto* control = objectPlugIn<AIObjectControlInfo>(c.ownObject, 5);
        const sarn::Pos3 p = target->getTransformation().transformPoint(seen.m_localPoint);
        if (control == nullptr || !control->validateCameraDirectionByPos(p))
            return false;
    }

    // 4. The best weapon against its type and the reach of them all.
    const WeaponPick pick = pickWeapon(c.armament, ct, &seen);
    const float best = pick.best;
    const int w = pick.slot;
    const float maxR = pick.maxRange;
    if (!(best > 0.0f) || w < 0)
        return false;

    // 5. Its velocity.
    const sarn::Vec3 tv = pm ? pm->getSpeed() : sarn::Vec3();
    const float speed = tv.length();

    // 6. Away from the ordered area it counts less.
    float g = c.botAreaFactor;
    if (c.mobile && !c.flying && c.hasOrderedArea && IStrategicOrders::instance &&
        !IStrategicOrders::instance->isInsideArea(c.orderedArea, x))
        g *= 0.75f;

    // 7. Speed.
    float f = 0.0f;
    bool settled = false;
    if (target->isOfType(ITAir)) {
        const bool antiAircraft = c.armament && c.armament->isAntiAircraft();
        // An f of 0 makes the whole score 0 yet does not drop the candidate: the function still
        // returns true, and the caller never selects a score of 0.
        if (!antiAircraft && (d > 0.5f * maxR || speed > 5.0f)) {
            f = 0.0f;
            settled = true;
        } else if (antiAircraft && d < 0.9f * maxR) {
            f = 1.0f;
            settled = true;
        }
    }
    if (!settled) {
        f = pursuitFactor(c, d, maxR, dir, tv, pm != nullptr, target->getAIObject());
        g = 0.5f;
    }

    // 8. Reach.
    if (d > maxR) {
        // A mobile bot may take a target it could bring into reach within 5 seconds at top speed:
        // with a reach of 100 and a top speed of 10 the limit is 150. Only a fixed bot must have a
        // clear line now, since a mobile one can drive to a better place.
        if (!c.mobile || d - maxR > 5.0f * c.ownMaxSpeed)
            return false;
    } else if (!c.mobile && lineOfFireBlocked(c, seen, target, pm)) {
        return false;
    }

    // 9. What it is worth.
    const float* ownBattle = c.ownUnit->getBattleStrengths();
    float raw = 0.0f;
    float threat = 0.0f;
    bool vehicle = false;
    auto* targetUnit = plugInOf<IPIUnit>(target, IPKUnit);
    if (target->isOfType(ITTargetTemperature)) {
        raw = ownBattle[ct] * target->getTemp() * c.armour[ct] * orderWeight(c, h) * g;
    } else if (targetUnit && vehicleOccupied(h, c.side)) {
        vehicle = true;
        auto member = [&](Information* m, unsigned hm) {
            IPIUnit* mu = plugInOf<IPIUnit>(m, IPKUnit);
            if (mu) {
                // If the unit names an occupying object that resolves, the strengths are read from
                // that object, while the temperature still comes from the member itself.
                const unsigned seat = mu->getOccupiedObject(c.side);
                if (seat != c_noHandle)
                    if (Information* seatInformation = resolveInformation(seat))
                        mu = plugInOf<IPIUnit>(seatInformation, IPKUnit);
            }
            if (mu == nullptr)
                return;
            const float* battle = mu->getBattleStrengths();
            // The threat counts strength against the bot's own type only; the worth below may use
            // the exposed soldier's type instead when that is higher.
            threat += battle[c.ownType];
            float v = battle[c.ownType];
            if (c.soldierType >= 0)
                v = std::max(v, battle[c.soldierType]);
            raw += (std::trunc(v) + m->getTemp() + ownBattle[ct]) * c.armour[ct] * orderWeight(c, hm) * g;
        };
        member(target, h);
        if (auto* object = dynamic_cast<AIObject*>(target->getAIObject())) {
            int it = object->getFirstSecondaryObjectIterator();
            for (AIObject* s = object->getSecondaryObject(it); s != nullptr; s = object->getSecondaryObject(it)) {
                const unsigned hm = s->getInformation(c.side);
                Information* m = resolveInformation(hm);
                if (m == nullptr)
                    break;
                member(m, hm);
            }
        }
    } else {
        return false;
    }

    // 10, 11. Range and distance terms of the best weapon.
    const float rr = maxR > 0.0f ? std::max(0.0f, 1.0f - d / (1.5f * maxR)) : 0.0f;
    // A positive best term from pickWeapon proves that the armament and this slot exist, so
    // neither is checked again.
    const WeaponTemplate* bestTemplate = c.armament->getWeapons()[static_cast<std::size_t>(w)]->getWeaponTemplate();
    const float minR = bestTemplate ? bestTemplate->m_minRange : 0.0f;
    const float maxRw = bestTemplate ? bestTemplate->m_maxRange : 0.0f;
    // Favours targets near the short end of the weapon's range. With ranges of 10 to 110 the term
    // is 20 / d: 2 at a distance of 10, 0.5 at 40. The floor on d keeps it finite.
    const float dt = (minR + 0.1f * (maxRw - minR)) / d;

    // 12. A noise factor fixed for the pair of handles.
    const float u = noiseDraw(c.ownHandle + 2u * h, m_noiseSeed);
    const float n = m_noiseCurve.calculate(u, true);

    // 13.
    score = n * rr * best * l * f * a * g * raw * dt;
    // An occupied vehicle whose summed strength against the bot does not pass its harmless
    // threshold keeps about a third of its score.
    if (vehicle && threat <= c.harmless)
        score *= 0.33f;
    // An infinite score would beat all others, so a result that is not finite counts as 0.
    if (!std::isfinite(score))
        score = 0.0f;
    weapon = w;
    return true;
}

void BBFire::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    const auto k = static_cast<std::size_t>(i);

    if (!fullEvaluation) {
        cheapUpdate(bot, owner, i);
        return;
    }

    const float t = behaviourGameTime();
    purgeFeedback(t);

    Information* own = resolveInformation(owner->getCurrentEquipment());
    if (own == nullptr || !m_planGenerator) {
        dropTarget(bot, owner, i);
        return;
    }
    // Vehicles other than ships and aircraft hold no target where the water is deeper than 0.75 at
    // their position.
    if (!own->isOfType(ITNaval) && !own->isOfType(ITAir) && IAIEnvironment::instance) {
        const sarn::Pos3 p = own->getPosition();
        if (IAIEnvironment::instance->getWaterLevel(p.x, p.z) - IAIEnvironment::instance->getHeight(p.x, p.z) >
            0.75f) {
            dropTarget(bot, owner, i);
            return;
        }
    }
    Context c;
    if (!setUpContext(c, owner, own)) {
        dropTarget(bot, owner, i);
        return;
    }

    // The previous choice is saved first, because the loop overwrites choice(i) as soon as a
    // candidate leads.
    const int oldTarget = choice(i);
    const int oldWeapon = m_weaponChoice[k];
    bool oldSeen = false;
    float oldScore = 0.0f;
    float bestScore = 0.0f;
    int bestWeapon = -1;
    for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
        const unsigned h = seen->m_handle;
        Information* target = resolveInformation(h);
        if (target == nullptr || target->getSide() == c.side)
            continue;
        auto* physical = plugInOf<IPIPhysical>(target, IPKPhysical);
        if (physical == nullptr || target->isOfType(ITLowPriority) || target->isOfType(ITVegetation) ||
            target->isOfType(ITNoTemperature))
            continue;
        if (!(physical->getHealth() > 0.0f))
            continue;
        if (seen->firedAt && seen->hits < 0)
            continue;
        if (t - getBBPFeedback(h)->m_time < c_feedbackHold) {
            float moving = c.ownMobile ? c.ownMobile->getSpeedMagnitude() : 0.0f;
            if (auto* pm = plugInOf<IPIMobile>(target, IPKMobile))
                moving += pm->getSpeedMagnitude();
            // A held-back target is taken up again early when the two speeds add up to at least 2:
            // 1.2 and 0.9 pass, 1.2 and 0.5 do not.
            if (!(moving >= 2.0f))
                continue;
            owner->setHadPrecisionTimeStamp(t);
        }
        float score = 0.0f;
        int weapon = -1;
        if (!scoreCandidate(c, *seen, target, score, weapon))
            continue;
        if (static_cast<int>(h) == oldTarget) {
            oldSeen = true;
            oldScore = score;
        }
        // Starting from 0 with a strict comparison, a score of 0 never wins, and the earlier of
        // two equals stays.
        if (score > bestScore) {
            bestScore = score;
            choice(i) = static_cast<int>(h);
            bestWeapon = weapon;
        }
    }

    // The calls multiply: fire at 0.5, cover me at 0.2 and hold fire at 0.5 give 1.5 * 1.2 * 0.5 =
    // 0.9.
    float radio = 1.0f + radioStrength(menu::RMLocalFire, i);
    radio *= 1.0f + radioStrength(menu::RMLocalCoverMe, i);
    radio *= 1.0f - radioStrength(menu::RMLocalHoldFire, i);

    if (!(bestScore > 0.0f)) {
        setChanged(i, !oldSeen);
        owner->setFiringTarget(c_noHandle);
        unInit(bot);
        setUrgency(i, 0.0f);
        // With the choice cleared, the next full evaluation has no previous target to favour.
        choice(i) = -1;
        return;
    }
    int weapon = 0;
    // A new target has to beat the old one by a fifth: with an old score of 10, a best of 11.9
    // keeps the old target and a best of 12 replaces it. From here on oldSeen says whether the old
    // target was kept.
    if (oldSeen && oldScore * c_keepOldTarget > bestScore) {
        choice(i) = oldTarget;
        m_weaponChoice[k] = oldWeapon;
        weapon = bestWeapon;
    } else {
        oldSeen = false;
        weapon = m_weaponChoice[k];
    }
    initializeGenerator(owner, weapon, false, false);
    // With an empty order list no single target could earn the order weight, so the factor goes on
    // the winning score. This comes after the choice and changes only the urgency.
    if (c.ordered && c.orders && c.orders->empty() && owner->getMemory())
        bestScore *= owner->getMemory()->m_factor;
    setChanged(i, !oldSeen);
    const float u = DecleiningSlopeCurve::calculate(2.0f * bestScore) * radio * factor;
    setUrgency(i, u);
    owner->addToFireInclination(u);
}

} // namespace kelv::vh::ai
