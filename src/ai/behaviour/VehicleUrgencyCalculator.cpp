/*
 * Scores one position for one bot as a single number. calculateVehicleUrgency first rules out
 * taken places and overheated aircraft, then adds a weighted fire strength and a weighted move
 * urgency, scales the sum by health and damps it after recent player actions. The fire strength
 * sums what the position and its remaining crew can do per strength type and sets it against
 * spotted or known enemies. Vehicles and seats are reached through one side's records, so the side
 * passed in must be the bot's own. The only state changed is the bot's expired vehicle request.
 */
#include "ai/behaviour/VehicleUrgencyCalculator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/behaviour/BehaviourBase.h"
#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IBotManager.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"

namespace kelv::vh::ai {

namespace {

// The number of strength types; each strength array passed in or returned by a plug-in must hold
// at least this many floats.
constexpr int c_types = 6;

AIObjectUnit* unitOf(Information* i) { return objectPlugIn<AIObjectUnit>(objectOf(i), 3); }

bool occupied(Information* i) { return positionOccupied(i); }

// A record with no object behind it counts as primary, so it is judged on its own and no vehicle
// is looked up for it.
bool isPrimary(Information* i)
{
    AIObject* o = objectOf(i);
    return o == nullptr || o->isPrimary();
}

Information* primaryOf(Information* i, int side) { return primaryPositionOf(i, side); }

float maxSpeedOf(Information* i)
{
    auto* mobile = objectPlugIn<AIObjectMobile>(objectOf(i), 2);
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_maxSpeed : 0.0f;
}

float engineHeat(Information* i)
{
    auto* mobile = objectPlugIn<AIObjectMobile>(objectOf(i), 2);
    return mobile ? mobile->getEngineHeat() : 0.0f;
}

bool exposed(Information* i)
{
    AIObjectUnit* unit = unitOf(i);
    return unit && unit->getTemplate() && unit->getTemplate()->m_hasExposedSoldier;
}

// Gives -1 for a missing plug-in or a type outside 0-5; at then reads such a type as strength 0.
int typeOf(Information* i)
{
    auto* physical = plugInOf<IPIPhysical>(i, IPKPhysical);
    const int t = physical ? physical->getStrengthType() : -1;
    return t >= 0 && t < c_types ? t : -1;
}

const float* battleOf(Information* i)
{
    auto* unit = plugInOf<IPIUnit>(i, IPKUnit);
    return unit ? unit->getBattleStrengths() : nullptr;
}

float at(const float* v, int t) { return v && t >= 0 && t < c_types ? v[t] : 0.0f; }


// The heat is read from the vehicle's driver's place, so the seats of an overheated aircraft are
// ruled out along with it.
bool airOverheatBail(Information* position, int side)
{
    Information* p = primaryOf(position, side);
    return p && plugInOf<IPIMobile>(p, IPKMobile) && p->isOfType(ITAir) && engineHeat(p) >= 1.0f;
}

// Builds the strengths s per enemy type from the position and its crew, then takes one of three
// ways. Spotted enemies can end it early with 0 or a negative value; with none spotted, a position
// that cannot move can end with 0 or a flat 5; otherwise the best squared strength decides.
float calculateFireStrength(BotMain* bot, Information* position, int side, const float* enemyStrengths,
                            const float* enemyTypes, bool checkOccupied, Information* current)
{
    const int ourType = typeOf(position);
    int soldierType = -1;
    // An exposed soldier can be hit as well as the vehicle, so the type of the body is kept too
    // and the larger of the two threats counts later.
    if (exposed(position)) {
        AIPlayer* player = bot->getAIPlayer();
        IAIObject* soldier = player ? player->getSoldier() : nullptr;
        soldierType = soldier ? typeOf(resolveInformation(soldier->getInformation(side))) : -1;
    }
    const bool primary = isPrimary(position);
    IPIMobile* mover = nullptr;
    bool stationary = true;
    // A seat moves only if someone else drives: the driver's place must be occupied and must not
    // be the bot's present position, which would be empty after the change.
    Information* vehicle = primary ? position : primaryOf(position, side);
    if (primary) {
        mover = plugInOf<IPIMobile>(position, IPKMobile);
        stationary = mover == nullptr;
    } else if (vehicle && plugInOf<IPIUnit>(vehicle, IPKUnit) && vehicle != current && occupied(vehicle)) {
        mover = plugInOf<IPIMobile>(vehicle, IPKMobile);
        stationary = false;
    }

    float s[15] = {};
    if (!(checkOccupied && position == current))
        for (int t = 0; t < c_types; ++t)
            s[t] = at(battleOf(position), t);
    // Adds another place of the same vehicle, if someone is in it. The position itself is skipped
    // because it is already counted, and the bot's present place because the bot would have left
    // it.
    auto crew = [&](Information* member, float w) {
        if (member == position || (member == current && checkOccupied) || !occupied(member))
            return;
        for (int t = 0; t < c_types; ++t)
            s[t] += w * at(battleOf(member), t);
    };
    if (primary) {
        // The crew weighs more where the driver has no weapon: a seat strength of 2 adds 1.8 to an
        // unarmed driver's place but 0.8 to an armed one.
        const float w = plugInOf<IPIArmament>(position, IPKArmament) ? 0.4f : 0.9f;
        forEachSeat(position, side, [&](Information* seat, unsigned) { crew(seat, w); });
    } else if (vehicle) {
        crew(vehicle, 0.4f);
        forEachSeat(vehicle, side, [&](Information* seat, unsigned) { crew(seat, 0.4f); });
    }

    auto* control = objectPlugIn<AIObjectControlInfo>(objectOf(position), 5);
    const auto* spotted = bot->getSpottedEnemyObjects();
    if (!spotted->empty()) {
        float value = 0.0f;
        bool helpless = false;
        for (const BotSpottedObject* seen : *spotted) {
            Information* enemy = resolveInformation(seen->m_handle);
            if (enemy == nullptr || plugInOf<IPIUnit>(enemy, IPKUnit) == nullptr)
                continue;
            // The type comes from the enemy's vehicle, since that is what must be hit, while the
            // threat below comes from the enemy's own position.
            Information* body = isPrimary(enemy) ? enemy : primaryOf(enemy, side);
            const int enemyType = typeOf(body);
            if (enemyType < 0)
                continue;
            bool aimOk = true;
            // Without a mover the position cannot turn towards the enemy, so its camera must be
            // able to take the direction. One enemy it can aim at is enough to clear stationary.
            if (mover == nullptr) {
                aimOk = false;
                sarn::Vec3 d = enemy->getPosition() - position->getPosition();
                if (d.normalize() == 0 && control && control->validateCameraDirection(d)) {
                    stationary = false;
                    aimOk = true;
                }
            }
            const float own = s[enemyType];
            float threat = at(battleOf(enemy), ourType);
            if (soldierType >= 0)
                threat = std::max(threat, at(battleOf(enemy), soldierType));
            // A negative strength marks an enemy the position is helpless against: if a single
            // such enemy has threat 3, the function returns -3. A strength of exactly 0 only
            // raises the value.
            if (aimOk && own < 0.0f) {
                helpless = true;
                value = threat;
            } else if (own == 0.0f) {
                value = std::max(value, threat);
            }
        }
        // None of the spotted enemies can be aimed at from here, so the position has no fighting
        // worth.
        if (stationary)
            return 0.0f;
        if (helpless)
            return -value;
    } else if (mover == nullptr) {
        auto* armament = plugInOf<IPIArmament>(position, IPKArmament);
        if (armament == nullptr)
            return 0.0f;
        // The longest weapon range sets how far to look for enemies; null weapons and weapons
        // without a template are skipped.
        float range = 0.0f;
        for (Weapon* w : armament->getWeapons())
            if (w && w->getWeaponTemplate())
                range = std::max(range, w->getWeaponTemplate()->m_maxRange);
        std::vector<unsigned> enemies;
        if (IAIEnvironment::instance)
            IAIEnvironment::instance->getEnemyObjects(enemies, bot, range);
        // With no enemy in range, the position is judged by the area the bot is ordered to: it is
        // worth 5 if its camera can face a neighbouring area whose status is 1 or 2. If not, the
        // general rating below applies.
        if (enemies.empty()) {
            IStrategicOrders* orders = IStrategicOrders::instance;
            const int area = orders ? orders->getBotOrderedPos(side, static_cast<int>(bot->getBotId())) : -1;
            if (orders && orders->isArea(area)) {
                const sarn::Vec2 from = orders->getAreaPosition(area, side);
                for (int k = 0, n = orders->getNeighbourCount(area); k < n; ++k) {
                    const int next = orders->getNeighbour(area, k);
                    const int status = orders->isArea(next) ? orders->getAreaStatus(next, side) : -1;
                    if (status != 1 && status != 2)
                        continue;
                    const sarn::Vec2 to = orders->getAreaPosition(next, side);
                    // The y of an area's ground position is the world's z, and the direction is
                    // kept level.
                    sarn::Vec3 d(to.x - from.x, 0.0f, to.y - from.y);
                    if (d.normalize() == 0 && control && control->validateCameraDirection(d))
                        stationary = false;
                }
            }
            if (!stationary)
                return 5.0f;
        }
    }

    float allBest = 0.0f;
    float needBest = 0.0f;
    // Only types the enemies have count towards needBest. A strength of 3 against such a type
    // gives 9, and an enemy strength of 2 against us leaves 7; if no enemy type matches, the same
    // 9 is halved to 4.5.
    for (int t = 0; t < c_types; ++t) {
        const float sq = s[t] * s[t];
        allBest = std::max(allBest, sq);
        if (at(enemyTypes, t) > 0.0f)
            needBest = std::max(needBest, sq);
    }
    if (needBest > 0.0f) {
        float against = at(enemyStrengths, ourType);
        if (soldierType >= 0)
            against = std::max(against, at(enemyStrengths, soldierType));
        return needBest - against;
    }
    return 0.5f * allBest;
}

float calculateVehicleMoveUrgency(BotMain* bot, Information* position, int side, bool checkOccupied,
                                  Information* current)
{
    // A driver's place is rated by its own speed and heat, and one that cannot move gives 0.
    if (isPrimary(position))
        return plugInOf<IPIMobile>(position, IPKMobile)
                   ? 4.0f * maxSpeedOf(position) * engineHeatInfluence(position)
                   : 0.0f;
    Information* p = primaryOf(position, side);
    // A seat moves the bot only while someone else is driving. A driver's place the bot itself
    // would be leaving does not count.
    if (p == nullptr || plugInOf<IPIMobile>(p, IPKMobile) == nullptr || (p == current && checkOccupied) ||
        !occupied(p))
        return 0.0f;
    // A driving bot with another ordered position may go elsewhere, so the factor drops from 4 to
    // 2.5: at speed 20 and a cool engine, 50 instead of 80. If no bot is found for the driver, the
    // 4 stays.
    Bot* driver = core::IBotManager::instance ? core::IBotManager::instance->getBot(p->getAIObject()) : nullptr;
    IStrategicOrders* orders = IStrategicOrders::instance;
    if (driver && orders &&
        orders->getBotOrderedPos(side, static_cast<int>(bot->getBotId())) !=
            orders->getBotOrderedPos(side, static_cast<int>(driver->getBotId())))
        return 2.5f * maxSpeedOf(p) * engineHeatInfluence(p);
    return 4.0f * maxSpeedOf(p) * engineHeatInfluence(p);
}

} // namespace

bool positionOccupied(Information* position)
{
    AIObjectUnit* unit = unitOf(position);
    return unit && unit->isOccupied();
}

// A null position comes back as null, and a record without an object comes back unchanged.
Information* primaryPositionOf(Information* position, int side)
{
    AIObject* o = objectOf(position);
    if (o == nullptr || o->isPrimary())
        return position;
    AIObject* primary = o->getPrimaryObject();
    return primary ? resolveInformation(primary->getInformation(side)) : nullptr;
}

// When both inclinations are positive the weights add up to 1: move 1 and fire 3 give 0.25 and
// 0.75. An inclination of 0 or below counts as none.
void changeWeights(BotMain* bot, float& fire, float& move)
{
    const float mi = bot->getMoveInclination();
    const float fi = bot->getFireInclination();
    if (mi > 0.0f && fi > 0.0f) {
        fire = fi / (mi + fi);
        move = mi / (mi + fi);
    } else if (mi > 0.0f) {
        fire = 0.0f;
        move = 1.0f;
    } else if (fi > 0.0f) {
        fire = 1.0f;
        move = 0.0f;
    } else {
        fire = move = 0.5f;
    }
}

float changeOrderFactor(BotMain* bot, unsigned char behaviourId)
{
    if (bot->isOrderedBehaviour(behaviourId) && bot->isTakingOrders() && bot->getOrderList(behaviourId)->empty() &&
        bot->getMemory())
        return bot->getMemory()->m_factor;
    return 1.0f;
}

Information* soldierInformation(BotMain* bot)
{
    AIPlayer* player = bot->getAIPlayer();
    IAIObject* soldier = player ? player->getSoldier() : nullptr;
    return soldier ? resolveInformation(soldier->getInformation(bot->getSide())) : nullptr;
}

// Heat 0.975 gives about 0.5 and heat 1 about 0.
float engineHeatInfluence(Information* position)
{
    const float h = engineHeat(position);
    return h <= 0.95f ? 1.0f : 1.0f - 20.0f * (h - 0.95f);
}

float calculateVehicleUrgency(BotMain* bot, Information* position, const float* enemyStrengths,
                              const float* enemyTypes, bool checkOccupied, Information* current, float fireWeight,
                              float moveWeight, int side)
{
    if (bot == nullptr || position == nullptr)
        return 0.0f;
    // occupied is true only when the unit plug-in exists, so unitOf cannot be null inside this
    // block. An occupied place is refused when its team lock is 0 or the bot's side.
    if (checkOccupied && occupied(position)) {
        const int team = unitOf(position)->getTeamLock();
        if (team == 0 || team == side)
            return 0.0f;
    }
    if (airOverheatBail(position, side))
        return 0.0f;
    // The added 0.15 keeps the fire strength in play for a bot whose fire weight is 0.
    const float f =
        calculateFireStrength(bot, position, side, enemyStrengths, enemyTypes, checkOccupied, current) *
        (fireWeight + 0.15f);
    const float m = calculateVehicleMoveUrgency(bot, position, side, checkOccupied, current) * moveWeight;
    auto* physical = plugInOf<IPIPhysical>(position, IPKPhysical);
    const float health = physical ? physical->getHealth() : 0.0f;
    // The temperature is added after the health scaling, so health does not reduce it, though the
    // damping below does.
    float u = SCurve::calculate(health) * (f + m) + position->getTemp();

    const float now = behaviourGameTime();
    const float d = now - bot->getPlayerRequestedPlayerControlObjectTime();
    // A request is dropped after 15 seconds. Until then the requested position starts near 0 and
    // recovers evenly, since 0.06667 is about 1/15: after 7.5 seconds it has half its urgency.
    if (!(d < 15.0f))
        bot->resetPlayerControlObject();
    else if (resolveInformation(bot->getPlayerRequestedPlayerControlObject()) == position)
        u = d * 0.06667f * u;
    // The same 15-second recovery after a player got out, applied on top of the one above: if both
    // are 7.5 seconds old, a quarter remains.
    if (AIObjectUnit* unit = unitOf(position); unit && position->getSide() == side) {
        const float e = now - unit->getPlayerExitedTime();
        if (e < 15.0f)
            u = e * 0.06667f * u;
    }
    return u;
}

} // namespace kelv::vh::ai
