/*
 * Runs a wrapped statement and, for a fire wrapper, decides whether the shot is left to real
 * projectiles or settled by a random draw. The wrapped statement runs first, since it may press
 * the fire channel that is read afterwards. If the target is a bot below full detail and the
 * weapon is ready, resolveShot weighs weapon strength against resistance and hands over to hit or
 * miss. Either way the caller gets the wrapped statement's own result, ok and done.
 */
#include "ai/interpreter/EntryInfoWrapper.h"

#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAICollisionHandler.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPWrappers.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.14159274101257f;
constexpr float c_halfPi = 1.57079637050629f;
constexpr float c_tolerance = 1.1920929e-7f; // 2^-23

// A number in (0, 1] from the engine's generator.
float draw() { return static_cast<float>(((sarn::Rand.getRaw() >> 7) | 1) + 1) * 0x1p-24f; }

// Null for a missing record. The cast is unchecked, so P must be the interface that belongs to the
// kind passed.
template <class P>
P* plugIn(Information* info, int kind)
{
    return info ? static_cast<P*>(info->getPlugIn(kind)) : nullptr;
}

bool validStrength(int type) { return type >= 0 && type < c_battleStrengths; }
// The per-weapon sums hold the first eight slots.
bool summed(int slot) { return slot >= 0 && slot < BotSpottedObject::c_weapons; }

// The unit vector from one point to another, kept as it is when already
// unit and zero when too short to have a direction.
sarn::Vec3 unitTowards(const sarn::Pos3& from, const sarn::Pos3& to)
{
    sarn::Vec3 d(to.x - from.x, to.y - from.y, to.z - from.z);
    const float square = d.x * d.x + d.y * d.y + d.z * d.z;
    if (std::fabs(square - 1.0f) < c_tolerance)
        return d;
    if (square < c_tolerance)
        return sarn::Vec3(0.0f, 0.0f, 0.0f);
    const float length = std::sqrt(square);
    return sarn::Vec3(d.x / length, d.y / length, d.z / length);
}

// What one simulated shot needs, gathered once for the helpers. The pointers are borrowed for the
// current step; own, target, weapon and weaponTemplate are non-null by the time it is filled.
struct Shot {
    Bot* bot;
    Bot* targetBot;
    Information* own;
    Information* target;
    unsigned targetHandle;
    Weapon* weapon;
    WeaponTemplate* weaponTemplate;
    int weaponIndex;
};

// Applies a simulated hit: damage to the target bot, the shooter's statistics, a fire event for
// the target and an effect at the impact. The margin is by how much the chance beat the draw, so a
// clearer success hurts more.
void hit(const Shot& s, float margin, float power, BotSpottedObject* record)
{
    auto* targetPhysical = plugIn<IPIPhysical>(s.target, IPKPhysical);
    const float maxHealth = targetPhysical ? targetPhysical->getMaxHealth() : 0.0f;
    // A margin of 0.1 against a maximum health of 100 gives 20 damage. A naval target takes a
    // tenth of that, 2, but at least 1, so a margin of 0.03 gives 1 rather than 0.6.
    float damage = margin * 2.0f * maxHealth;
    if (s.target->isOfType(ITNaval)) {
        damage = margin * 0.2f * maxHealth;
        if (damage < 1.0f)
            damage = 1.0f;
    }
    if (core::IBotManager::instance)
        core::IBotManager::instance->registerDamageOnBot(damage, static_cast<int>(s.targetBot->getBotId()),
                                                   static_cast<int>(s.bot->getBotId()));
    if (record) {
        ++record->hits;
        if (summed(s.weaponIndex))
            record->hitStrength[s.weaponIndex] += power;
    }
    const sarn::Pos3 from = s.own->getPosition();
    const sarn::Pos3 at = s.target->getPosition();
    auto* shooterUnit = plugIn<IPIUnit>(s.own, IPKUnit);
    const float time = IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f;
    if (auto* fire = new FireObject(from, at, shooterUnit ? shooterUnit->getBattleStrengths() : nullptr, true, time,
                                    1.0f))
        s.targetBot->event_projectile(fire, s.bot->getCurrentEquipment());
    // The effect is moved from the target's centre towards the shooter by the target's radius, so
    // it shows on the near side and not inside the body.
    const sarn::Vec3 back = unitTowards(at, from);
    const float radius = targetPhysical ? targetPhysical->getRadius() : 0.0f;
    const sarn::Pos3 impact(at.x + back.x * radius, at.y + back.y * radius, at.z + back.z * radius);
    if (IAIEnvironment::instance)
        IAIEnvironment::instance->playEffect(impact, s.weaponTemplate->m_projectileMaterial,
                                             targetPhysical ? targetPhysical->getMaterial() : -1);
}

// A miss lands near the target on the shooter's side, shown only where it
// comes down on the ground.
void miss(const Shot& s)
{
    const sarn::Pos3 at = s.target->getPosition();
    // An angle within a quarter turn to either side, used to swing the direction to the shooter
    // about the vertical axis. The result stays on the shooter's half of the circle.
    const float angle = draw() * c_pi - c_halfPi;
    const sarn::Vec3 d = unitTowards(at, s.own->getPosition());
    const float x = std::cos(angle) * d.x - std::sin(angle) * d.z;
    const float z = std::sin(angle) * d.x + std::cos(angle) * d.z;
    const float factor = draw() * 4.0f;
    sarn::Pos3 point(at.x + x * factor, at.y + d.y * factor, at.z + z * factor);
    IAIEnvironment* environment = IAIEnvironment::instance;
    if (environment == nullptr)
        return;
    const float ground = environment->getHeight(point.x, point.z);
    // A point more than 3 above the ground shows no effect; one nearer to it, or below it, is set
    // onto the ground first.
    if (ground + 3.0f > point.y) {
        point.y = ground;
        environment->playEffect(point, s.weaponTemplate->m_projectileMaterial,
                                environment->getMaterial(point.x, point.z));
    }
}

// Settles one shot by chance and reports it. The chance is a tenth of the weapon's strength
// against the target's type, divided by the target's resistance to the shooter's type.
void resolveShot(const Shot& s)
{
    auto* targetUnit = plugIn<IPIUnit>(s.target, IPKUnit);
    auto* ownPhysical = plugIn<IPIPhysical>(s.own, IPKPhysical);
    auto* targetPhysical = plugIn<IPIPhysical>(s.target, IPKPhysical);
    const int ownType = ownPhysical ? ownPhysical->getStrengthType() : -1;
    float resistance = targetUnit && validStrength(ownType) ? targetUnit->getBattleStrengths()[ownType] : 0.0f;
    // An unknown or zero resistance becomes 0.5, which also keeps the division below defined.
    if (resistance == 0.0f)
        resistance = 0.5f;
    const int targetType = targetPhysical ? targetPhysical->getStrengthType() : -1;
    const float power =
        validStrength(targetType) ? static_cast<float>(s.weaponTemplate->getStrength(targetType)) : 0.0f;
    const float chance = power / resistance * 0.1f;

    // Without a record of the target among the bot's spotted objects the margin stays 0, so the
    // shot misses and no statistics are kept.
    BotSpottedObject* record = s.bot->getSpottedObjectFromHandle(s.targetHandle);
    float margin = 0.0f;
    if (record) {
        record->firedAt = true;
        ++record->shots;
        if (summed(s.weaponIndex))
            record->firedStrength[s.weaponIndex] += power;
        const float skill = core::IAISettings::instance ? core::IAISettings::instance->getBotSkill() : 0.0f;
        // Skill 0 halves the chance and skill 1 keeps it whole. Strength 4 against resistance 0.5
        // gives a chance of 0.8; at skill 1 a draw of 0.3 leaves a margin of 0.5, while at skill 0
        // it leaves 0.1.
        margin = (0.5f * skill + 0.5f) * chance - draw();
    }
    // Not finite (a resistance of inf or nan from the unit) counts as a miss.
    if (margin > 0.0f)
        hit(s, margin, power, record);
    else
        miss(s);

    core::IAICollisionHandler* handler = core::IAICollisionHandler::instance;
    IAIPlayer* player = s.bot->getPlayer();
    sarn::world::IPlayer* shooter = player ? player->getPlayer() : nullptr;
    // The collision handler hears of the shot after a hit and after a miss alike, with the
    // target's position both times.
    if (handler) {
        handler->handleProjectileFire(s.target->getPosition(), nullptr, shooter);
        handler->handleIndirectProjectileHit(shooter, s.own->getAIObject(), s.target->getPosition(),
                                             player ? s.bot->getPlayerId() : -1);
    }
}

} // namespace

bool EntryInfoWrapper::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    auto* wrapper = static_cast<BAPInfoWrapper*>(statement);
    PlanInterpreter* interpreter = bot->getPlanInterpreter();
    // A wrapper without a statement, or a bot without an interpreter, ends as failed; otherwise
    // the interpreter sets ok and done.
    auto runWrapped = [&]() {
        if (interpreter == nullptr || wrapper->m_statement == nullptr) {
            ok = false;
            done = true;
            return true;
        }
        return interpreter->execute(wrapper->m_statement, bot, ok, done);
    };
    if (wrapper->getInfoType() != BAPInfoWrapper::ITFire)
        return runWrapped();

    auto* fire = static_cast<BAPIWFire*>(wrapper);
    Information* target = resolveInformation(fire->m_target);
    // A target already gone fails the statement before the wrapped one runs.
    if (target == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    IAIObject* targetObject = target->getAIObject();
    core::IBotManager* bots = core::IBotManager::instance;
    Bot* targetBot = targetObject && bots ? bots->getBot(targetObject) : nullptr;
    Information* own = resolveInformation(bot->getCurrentEquipment());

    const bool result = runWrapped();
    // The wrapped statement may have ended the record this step.
    target = resolveInformation(fire->m_target);
    // If the equipment is gone as well, the lookups below yield null down to the template and the
    // method returns before own is used.
    own = resolveInformation(bot->getCurrentEquipment());
    auto* armament = plugIn<IPIArmament>(own, IPKArmament);
    const int active = armament ? armament->getActiveWeapon() : -1;
    Weapon* weapon = active != -1 ? armament->getWeapon(active) : nullptr;
    WeaponTemplate* weaponTemplate = weapon ? weapon->getTemplate() : nullptr;
    if (target == nullptr || weaponTemplate == nullptr)
        return result;
    // Shots at a bot of full detail, from the air and indirect fire use the
    // real projectiles.
    if (targetBot == nullptr || own->isOfType(ITAir) || targetBot->getLodLevel() == BLLFull ||
        weaponTemplate->m_indirect) {
        // The flag is written on each step that gets this far, so a weapon marked earlier goes
        // back to real fire once the target bot reaches full detail.
        weapon->setFakeFire(false);
        return result;
    }
    weapon->setFakeFire(true);
    // A shot is settled only when the weapon's fire channel is pressed and the weapon is ready, so
    // holding the trigger does not score on every step.
    if (getEntryInput(bot, weaponTemplate->m_weaponFire) == 0.0f || !weapon->isReadyToFire())
        return result;
    resolveShot({bot, targetBot, own, target, fire->m_target, weapon, weaponTemplate, active});
    return result;
}

} // namespace kelv::vh::ai
