/*
 * Turns projectile events into news for the bots and into a record of each bot's last tracked
 * shot. A fire or impact event finds the shooter's vehicle, then walks the bots and warns those of
 * another team near the shooter or near the line of the shot. A tracked shot takes the slot of its
 * bot id: the fire event fills it, updateBotProjectiles moves it along, and a time-out drops its
 * projectile pointer. Fired and hit strengths meet in the record the shooting bot keeps of its
 * target, so damage is credited only against fire counted before.
 */
#include "ai/framework/AICollisionHandler.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AITemplateManager.h"
#include "ai/framework/GamePort.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IProjectile.h"
#include "world/IObject.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

namespace {

// Read afresh at each use because there may be no manager; the callers test it for null, also
// inside their loop conditions.
core::IBotManager* bots() { return core::IBotManager::instance; }

float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

// Goes by the class id of the template, so an object without a template is no projectile and its
// events are dropped.
bool isProjectile(sarn::world::IObject* object)
{
    return object && object->m_template && object->m_template->getClassID() == sarn::world::CID_ProjectileTemplate;
}

// The player who fired the projectile, or -1.
int ownerOf(sarn::world::IObject* projectile)
{
    // The interface is asked for rather than assumed: an object that does not offer it has no
    // known owner.
    auto* face = static_cast<gameobjects::IProjectile*>(projectile->queryInterface(gameobjects::IID_IProjectile));
    return face ? face->getAttackerId() : -1;
}

// Height is left out. The result stays squared, so compare it only with other squared distances,
// as updateBotProjectiles does, or take the root first.
float squaredXZ(const sarn::Vec3& a, const sarn::Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return dx * dx + dz * dz;
}

// The object's AI component, through the root of its hierarchy.
IAIObject* rootAIObjectOf(sarn::world::IObject* object)
{
    // A hit on a part of a composite object counts for the whole, so the climb to the root comes
    // before the AI component is looked up. Other objects are used as they are.
    if (object && object->queryInterface(sarn::world::IID_ICompositeObject))
        object = sarn::world::getRootParent(object);
    return aiObjectOf(object);
}

} // namespace

AICollisionHandler::AICollisionHandler(const AIServices& services) : m_services(services)
{
    // The slots are made here once and their number does not change later. The settings must
    // therefore exist before the handler does; without them there are no slots and no shot is
    // followed, while warnings and statistics go on.
    const int count = core::IAISettings::instance ? core::IAISettings::instance->getMaxNBots() : 0;
    for (int i = 0; i < count; ++i)
        m_slots.push_back(std::make_unique<BotProjectile>());
    // Made last, so the slots are there before an event can come in through the face.
    m_gameFace = makeCollisionHandlerFace(*this);
}

// The face refers to this handler, so it goes while the slots still exist.
AICollisionHandler::~AICollisionHandler() { m_gameFace.reset(); }

// The signs of two dot products tell whether p lies beside the segment or beyond an end. In x-z
// with a (0,0) and b (10,0), p (3,4) gives s1 = 30 and s2 = 70, so it lies beside: cross is -40,
// 1600 / 100 = 16, distance 4. For p (13,4) s2 is -30, so the distance to b counts: the root of 9
// + 16, which is 5.
float AICollisionHandler::horizontalDistanceToLine(const sarn::Vec3& p, const sarn::Vec3& a, const sarn::Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float s1 = dx * (p.x - a.x) + dz * (p.z - a.z);
    const float s2 = dx * (b.x - p.x) + dz * (b.z - p.z);
    if (s1 >= 0.0f && s2 >= 0.0f) {
        const float length = dx * dx + dz * dz;
        // When a and b share x and z, both products are 0 and this branch is reached; the division
        // below would be by zero, so the distance to the point a is taken.
        if (length == 0.0f)
            return std::sqrt(squaredXZ(p, a));
        const float cross = (p.x - a.x) * dz - (p.z - a.z) * dx;
        return std::sqrt(cross * cross / length);
    }
    return std::sqrt(s1 < 0.0f ? squaredXZ(p, a) : squaredXZ(p, b));
}

AICollisionHandler::BotProjectile* AICollisionHandler::slot(int botId) const
{
    // The sign is tested before the cast, since a negative id would turn into a huge index.
    return botId >= 0 && static_cast<std::size_t>(botId) < m_slots.size() ? m_slots[static_cast<std::size_t>(botId)].get()
                                                                          : nullptr;
}

Bot* AICollisionHandler::activeBotOf(int playerId) const
{
    // A deactivated bot is treated like no bot at all, so it gets no firing, hit, miss or time-out
    // event.
    Bot* bot = bots() ? bots()->getBotFromPlayerId(playerId) : nullptr;
    return bot && !bot->isDeactivated() ? bot : nullptr;
}

bool AICollisionHandler::enemyPosition(Bot& bot, int shooterTeam, sarn::Vec3& position) const
{
    // The caller must have checked m_services.game, which is used here without a test. On false,
    // position is left as it was.
    IAIPlayer* wrapper = bot.getPlayer();
    sarn::world::IPlayer* player = wrapper ? wrapper->getPlayer() : nullptr;
    if (bot.isDeactivated() || player == nullptr || m_services.game->getTeam(player) == shooterTeam)
        return false;
    // The position is that of the object the bot's current equipment belongs to; without such an
    // object the bot cannot be placed and is not warned.
    Information* equipment = resolveInformation(bot.getCurrentEquipment());
    IAIObject* ai = equipment ? equipment->getAIObject() : nullptr;
    sarn::world::IObject* object = ai ? ai->getObject() : nullptr;
    if (object == nullptr)
        return false;
    position = object->getAbsolutePosition();
    return true;
}

void AICollisionHandler::warn(Bot& bot, IAIObject* shooterObject, const sarn::Vec3& origin, const sarn::Vec3& target,
                              bool directHit, bool withHandle)
{
    // The handle is the one the warned bot's own side has for the shooter. If it resolves to
    // nothing, that side does not know the shooter and the bot hears nothing.
    const unsigned handle = shooterObject->getInformation(bot.getSide());
    Information* information = resolveInformation(handle);
    if (information == nullptr)
        return;
    // The side's information on the shooter is marked as fresh even if the unit part looked up
    // next is absent and no fire object follows.
    information->setTime(gameTime());
    auto* unit = plugInOf<IPIUnit>(information, IPKUnit);
    // The pool answers null when memory is exhausted: the bot is not told.
    if (auto* fire = unit ? new FireObject(origin, target, unit->getBattleStrengths(), directHit, gameTime(), 1.0f)
                          : nullptr)
        bot.event_projectile(fire, withHandle ? handle : c_noHandle);
}

// ---- firing ------------------------------------------------------------------------------

void AICollisionHandler::handleProjectileFire(sarn::world::IObject* projectile)
{
    if (!isProjectile(projectile) || m_services.game == nullptr)
        return;
    // Only the owner's id is on the projectile, so the player is looked up here before the full
    // overload runs with the projectile's present position.
    if (sarn::world::IPlayer* owner = m_services.game->getPlayerFromId(ownerOf(projectile)))
        handleProjectileFire(projectile->getAbsolutePosition(), projectile, owner);
}

void AICollisionHandler::countFired(Bot& bot)
{
    Information* equipment = resolveInformation(bot.getCurrentEquipment());
    auto* armament = plugInOf<IPIArmament>(equipment, IPKArmament);
    // The weapon index is checked against c_weapons because it also indexes firedStrength below;
    // -1 stands for no armament.
    const int w = armament ? armament->getActiveWeapon() : -1;
    IAIWeapon* weapon = w >= 0 && w < BotSpottedObject::c_weapons ? armament->getWeapon(w) : nullptr;
    const WeaponTemplate* weaponTemplate = weapon ? weapon->getWeaponTemplate() : nullptr;
    unsigned handle = bot.getFiringTarget();
    Information* target = resolveInformation(handle);
    IAIObject* targetObject = target ? target->getAIObject() : nullptr;
    if (weaponTemplate == nullptr || targetObject == nullptr)
        return;
    // Statistics are kept for the primary object. If the bot fires at a subordinate one, handle
    // and target are both switched to the primary's, so that the strength type and the record
    // belong to the same object.
    if (!targetObject->isPrimary()) {
        IAIObject* primary = targetObject->getPrimaryObject();
        handle = primary ? primary->getInformation(bot.getSide()) : c_noHandle;
        target = resolveInformation(handle);
    }
    auto* physical = plugInOf<IPIPhysical>(target, IPKPhysical);
    BotSpottedObject* record = target ? bot.getSpottedObjectFromHandle(handle) : nullptr;
    if (physical == nullptr || record == nullptr)
        return;
    // The strengths added depend on the target's type. From CSTInfantry to CSTNavalArmour all from
    // the target's own type upwards are summed, so a CSTNavalArmour target gets one term;
    // CSTSubmarine takes its own strength and CSTAir the sum of three. Another type leaves the
    // record alone.
    const int t = physical->getStrengthType();
    const auto s = [weaponTemplate](int k) { return static_cast<float>(weaponTemplate->getStrength(k)); };
    float fired = 0.0f;
    if (t >= CSTInfantry && t <= CSTNavalArmour)
        for (int k = t; k <= CSTNavalArmour; ++k)
            fired += s(k);
    else if (t == CSTSubmarine)
        fired = s(CSTSubmarine);
    else if (t == CSTAir)
        fired = s(CSTHeavyArmour) + s(CSTNavalArmour) + s(CSTAir);
    else
        return;
    record->firedStrength[w] += fired;
}

void AICollisionHandler::handleProjectileFire(const sarn::Pos3& firePosition, sarn::world::IObject* projectile,
                                              sarn::world::IPlayer* shooter)
{
    IAIObject* shooterObject = shooter ? aiObjectOf(shooter->getVehicle()) : nullptr;
    if (shooterObject == nullptr || m_services.game == nullptr)
        return;
    // The shooting bot is served before the others are warned. A human shooter has no bot here,
    // yet enemy bots still hear of the shot.
    if (Bot* bot = activeBotOf(shooter->getId())) {
        if (projectile) {
            bool track = false;
            // The bot sets track when it wants the shot followed, and the point it answers becomes
            // the target point of its slot.
            const sarn::Vec3 target = bot->event_firing(track, static_cast<int>(projectile->m_id), firePosition);
            if (track)
                addBotProjectile(static_cast<int>(bot->getBotId()), projectile, target);
        }
        // Counted also when the event brings no projectile, in which case there is nothing to
        // track.
        countFired(*bot);
    }
    const sarn::Vec3 origin = shooterObject->getPosition();
    const int team = m_services.game->getTeam(shooter);
    // An enemy bot less than 50 from the shooter's vehicle is warned; one at exactly 50 is not.
    // The fire object goes without the shooter's handle, unlike the warning for a direct hit.
    for (unsigned i = 0; bots() && i < bots()->getBotCount(); ++i) {
        Bot* bot = bots()->getBot(i);
        sarn::Vec3 at;
        if (bot && enemyPosition(*bot, team, at) && (at - origin).length() < c_incomingFireRange)
            warn(*bot, shooterObject, origin, firePosition, false, false);
    }
}

// ---- hits, impacts, damage, misses ---------------------------------------------------------

void AICollisionHandler::handleCollision(sarn::world::IObject* projectile, sarn::world::IObject* other,
                                         const sarn::Vec3& position)
{
    if (!isProjectile(projectile) || m_services.game == nullptr)
        return;
    sarn::world::IPlayer* owner = m_services.game->getPlayerFromId(ownerOf(projectile));
    sarn::world::IObject* ownerObject = owner ? owner->getVehicle() : nullptr;
    IAIObject* shooterObject = aiObjectOf(ownerObject);
    if (shooterObject == nullptr)
        return;
    // Without an object that was hit there is no hit to credit, only an impact that may have
    // passed close to other bots.
    if (other == nullptr) {
        handleIndirectProjectileHit(owner, shooterObject, projectile, -1);
        return;
    }
    IAIObject* hit = rootAIObjectOf(other);
    Bot* shooterBot = activeBotOf(owner->getId());
    int noted = -1;
    // The hit bot gets the shooter's handle and the direct-hit flag, whatever its team, as no team
    // is compared on this path.
    if (Bot* hitBot = hit && bots() ? bots()->getBot(hit) : nullptr; hitBot && !hitBot->isDeactivated()) {
        warn(*hitBot, shooterObject, ownerObject->getAbsolutePosition(), projectile->getAbsolutePosition(), true, true);
        if (IAIPlayer* wrapper = hitBot->getPlayer(); wrapper && wrapper->getPlayer())
            noted = wrapper->getPlayer()->getId();
    }
    if (shooterBot) {
        if (hit)
            if (BotSpottedObject* record = shooterBot->getSpottedObjectFromHandle(hit->getInformation(shooterBot->getSide())))
                ++record->hits;
        // The bot hears of the hit even when the object has no AI component; the hit counter needs
        // both the component and a record of it.
        shooterBot->event_shotHit(static_cast<int>(projectile->m_id), other, position);
    }
    handleIndirectProjectileHit(owner, shooterObject, projectile, noted);
}

void AICollisionHandler::handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                                     sarn::world::IObject* projectile, int hitBotPlayerId)
{
    if (projectile)
        handleIndirectProjectileHit(shooter, shooterObject, projectile->getAbsolutePosition(), hitBotPlayerId);
}

void AICollisionHandler::handleIndirectProjectileHit(sarn::world::IPlayer* shooter, IAIObject* shooterObject,
                                                     const sarn::Pos3& impact, int)
{
    if (shooter == nullptr || shooterObject == nullptr || m_services.game == nullptr)
        return;
    // The line runs from the shooter's vehicle to the impact, so a bot the shot passed on the way
    // is warned as well as one near its end. The distance is horizontal: a bot high above the line
    // still counts as near.
    const sarn::Vec3 origin = shooterObject->getPosition();
    const int team = m_services.game->getTeam(shooter);
    for (unsigned i = 0; bots() && i < bots()->getBotCount(); ++i) {
        Bot* bot = bots()->getBot(i);
        sarn::Vec3 at;
        if (bot && enemyPosition(*bot, team, at) && horizontalDistanceToLine(at, origin, impact) < c_impactLineRange)
            warn(*bot, shooterObject, origin, impact, false, false);
    }
}

void AICollisionHandler::handleProjectileDamage(sarn::world::IObject* target, float, int attackerPlayerId,
                                                unsigned weaponTemplateId, sarn::Vec3)
{
    if (weaponTemplateId == ~0u || m_services.game == nullptr || WeaponTemplateManager::m_instance == nullptr)
        return;
    const WeaponTemplate* weaponTemplate = WeaponTemplateManager::m_instance->getTemplate(
        m_services.game->getAITemplateNameOfTemplate(weaponTemplateId));
    // From here each lookup yields null once an earlier one has failed, so the single test of
    // record stands for all: with a record, the template, armament, bot and physical part are
    // there too.
    sarn::world::IPlayer* attacker = weaponTemplate ? m_services.game->getPlayerFromId(attackerPlayerId) : nullptr;
    IAIObject* attackerObject = attacker ? aiObjectOf(attacker->getVehicle()) : nullptr;
    auto* armament = plugInOf<IAIObjectArmament>(attackerObject, AIOFArmament);
    Bot* bot = armament && bots() ? bots()->getBot(attackerObject) : nullptr;
    IAIObject* targetObject = bot && !bot->isDeactivated() ? aiObjectOf(target) : nullptr;
    auto* physical = plugInOf<IAIObjectPhysical>(targetObject, AIOFPhysical);
    BotSpottedObject* record =
        physical ? bot->getSpottedObjectFromHandle(targetObject->getInformation(bot->getSide())) : nullptr;
    if (record == nullptr)
        return;
    // The two activation ids of the template are turned back into the weapon index of the
    // attacker's armament, which must match the index countFired used for both sums to meet.
    const int w = armament->getWeaponIdFromActivationId(weaponTemplate->getActivation(0), weaponTemplate->getActivation(1));
    if (w < 0 || w >= BotSpottedObject::c_weapons)
        return;
    // With 30 fired and 20 hit, a strength of 10 passes the test (30 >= 30) and hit becomes 30; a
    // further 10 would need 40 and is dropped.
    const float s = static_cast<float>(weaponTemplate->getStrength(physical->getStrengthType()));
    // A hit never counts more than was fired.
    if (record->firedStrength[w] >= record->hitStrength[w] + s)
        record->hitStrength[w] += s;
}

void AICollisionHandler::handleProjectileMiss(int ownerPlayerId, int projectileId, const sarn::Vec3& position)
{
    if (Bot* bot = activeBotOf(ownerPlayerId))
        bot->event_shotMissed(projectileId, position);
}

void AICollisionHandler::handleProjectileTimeout(sarn::world::IObject* projectile)
{
    if (projectile == nullptr)
        return;
    // The bot is told while the slot still points to the round; the pointers are cleared
    // afterwards.
    if (Bot* bot = activeBotOf(ownerOf(projectile)))
        bot->event_shotTimeOut(static_cast<int>(projectile->m_id));
    // A round may go right after it ends: no record follows it further,
    // also one whose bot no longer listens.
    for (const auto& record : m_slots)
        if (record->projectile == projectile)
            record->projectile = nullptr;
}

// ---- tracked shots ----------------------------------------------------------------------

void AICollisionHandler::addBotProjectile(int botId, sarn::world::IObject* projectile, const sarn::Vec3& target)
{
    // A new shot overwrites the one before it, finished or not. postPoint is not set here, so it
    // has a meaning for this shot only once passedPoint is true.
    BotProjectile* record = slot(botId);
    if (record == nullptr || projectile == nullptr)
        return;
    record->projectile = projectile;
    record->active = true;
    record->passedPoint = false;
    record->targetPoint = target;
    record->start = record->prePoint = projectile->getAbsolutePosition();
    // This is a squared horizontal distance: from (0,0) to (30,40) in x-z it is 2500.
    record->targetDistance = squaredXZ(record->start, target);
    record->maxHeight = record->start.y;
    m_mayHaveShotsInFlight = true;
}

void AICollisionHandler::removeBotProjectile(int botId)
{
    // Only the flags are cleared, which is enough to end the following; the recorded points and
    // height can still be read.
    if (BotProjectile* record = slot(botId)) {
        record->active = false;
        record->passedPoint = false;
    }
}

void AICollisionHandler::updateBotProjectiles()
{
    // Steps without a bot's shot in the air skip the walk over every slot.
    if (!m_mayHaveShotsInFlight)
        return;
    bool inFlight = false;
    for (const auto& record : m_slots) {
        // A round that has timed out has a null pointer here, so its record keeps the last
        // prePoint and never reaches passedPoint.
        if (!record->active || record->passedPoint || record->projectile == nullptr)
            continue;
        const sarn::Vec3 at = record->projectile->getAbsolutePosition();
        record->maxHeight = std::max(record->maxHeight, at.y);
        // With a targetDistance of 2500, a round at (27,36) from the start gives 2025 and becomes
        // prePoint; at (33,44) it gives 3025, becomes postPoint and is followed no more. The two
        // points thus enclose the moment it came as far out as the target.
        if (squaredXZ(record->start, at) < record->targetDistance) {
            record->prePoint = at;
            inFlight = true;
        } else {
            record->passedPoint = true;
            record->postPoint = at;
        }
    }
    // Set from this walk, so once no shot is short of its target the next steps cost nothing until
    // addBotProjectile raises the flag again.
    m_mayHaveShotsInFlight = inFlight;
}

bool AICollisionHandler::reset()
{
    for (int i = 0; i < getSlotCount(); ++i)
        removeBotProjectile(i);
    return true;
}

void AICollisionHandler::removeAllProjectiles()
{
    // Every record is replaced by a new one, so pointers got earlier from getBotProjectile are no
    // longer valid. reset() in contrast keeps the records.
    for (auto& record : m_slots)
        record = std::make_unique<BotProjectile>();
}

bool AICollisionHandler::botProjectilePassedPoint(int botId) const
{
    const BotProjectile* record = slot(botId);
    return record && record->passedPoint;
}

void AICollisionHandler::botProjectilePrePostPoints(int botId, sarn::Vec3& pre, sarn::Vec3& post) const
{
    // Without a slot both arguments keep the caller's values, while the single-point getters
    // answer a default vector.
    if (const BotProjectile* record = slot(botId)) {
        pre = record->prePoint;
        post = record->postPoint;
    }
}

sarn::Vec3 AICollisionHandler::botProjectilePrePoint(int botId) const
{
    const BotProjectile* record = slot(botId);
    return record ? record->prePoint : sarn::Vec3();
}

sarn::Vec3 AICollisionHandler::botProjectilePostPoint(int botId) const
{
    const BotProjectile* record = slot(botId);
    return record ? record->postPoint : sarn::Vec3();
}

sarn::Vec3 AICollisionHandler::botProjectileTargetPoint(int botId) const
{
    const BotProjectile* record = slot(botId);
    return record ? record->targetPoint : sarn::Vec3();
}

float AICollisionHandler::botProjectileMaxHeight(int botId) const
{
    const BotProjectile* record = slot(botId);
    return record ? record->maxHeight : 0.0f;
}

} // namespace kelv::vh::ai
