/*
 * Keeps the hit points of one owner object and turns their changes into messages, effects and an
 * explosion. setHitPoints(), damage() and heal() pass the new value to status() while m_hitPoints
 * still holds the old one, then store it and notify the networkable. update() settles the water
 * flags, sends periodic losses through the game server, renews the effects, ages the collision
 * list and forgets the last hitter. collision() and setLastHitMaterialIndex() leave flags for the
 * next update to use, so they belong between updates.
 */
#include "rules/Armor.h"

#include <cmath>
#include <new>

#include "base/Debug.h"
#include "net/INetworkable.h"
#include "rules/IVehicleDestroyedCredit.h"
#include "world/IDestroyedLodSelector.h"
#include "world/ILodObject.h"
#include "world/ILodSelector.h"
#include "world/ITerrain.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/IPhysicsNode.h"
#include "world/IVHSoldier.h"
#include "world/IArmorHost.h"
#include "world/IObject.h"
#include "world/ObjectUtils.h"
#include "world/player/IPlayerManager.h"
#include "world/templ/SimpleObject.h"

namespace kelv::vh::rules {

using sarn::world::DamageEffects;
using sarn::world::IObject;

namespace {

constexpr float c_zeroHitPoints = 0.001f;
constexpr float c_lastHitMemory = 2.0f;
constexpr int c_waterMaterial = 1;
constexpr int c_groundMaterials = 16;
constexpr int c_blocksPerChunk = 128;

void reportError(const char* text)
{
    sarn::Debug(sarn::c_DTError) << text;
}

IArmorHost* gameServer()
{
    return armorHost;
}

// Turns everything up to 0.001 into exact zero: 0.0004 left after a hit counts as destroyed, and
// an overshoot below zero is not kept.
float cleaned(float hitPoints)
{
    return hitPoints <= c_zeroHitPoints ? 0.0f : hitPoints;
}

} // namespace

Armor::Armor(const sarn::world::DamageEffectsMap& effects) : m_effectLevels(effects) {}

void Armor::initMemory()
{
    // A second call keeps the existing pool, because live armours give their blocks back to
    // whatever this pointer names.
    if (m_armorMemoryPool == nullptr)
        m_armorMemoryPool =
            sarn::createMemoryPool(sizeof(Armor), static_cast<int>(sizeof(Armor)) * c_blocksPerChunk, false, 0);
}

void Armor::closeMemory()
{
    if (m_armorMemoryPool)
        m_armorMemoryPool->release();
    // With the pointer cleared, hasMemory() is false and newArmor() answers null instead of
    // reaching operator new.
    m_armorMemoryPool = nullptr;
}

void* Armor::operator new(std::size_t size)
{
    void* p = m_armorMemoryPool ? m_armorMemoryPool->alloc(static_cast<unsigned>(size)) : nullptr;
    // A throwing operator new must not return null, so a missing pool and a failed alloc both end
    // here.
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void Armor::operator delete(void* p)
{
    if (p == nullptr)
        return;
    // An armour deleted after closeMemory() has no pool to return its block to.
    if (m_armorMemoryPool == nullptr) {
        reportError("mem err");
        return;
    }
    m_armorMemoryPool->free(p);
}

sarn::IBase* Armor::create(u32, sarn::IBase*)
{
    reportError("ZKT: Not in use any more!");
    return nullptr;
}

u32 Armor::release()
{
    // The count is copied first, since m_refCount is gone once the object has deleted itself.
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<u32>(count);
}

sarn::IBase* Armor::queryInterface(u32 iid)
{
    return iid == sarn::IID_IBase || iid == IID_IArmor ? this : nullptr;
}

bool Armor::init(IObject* object)
{
    m_object = object;
    return true;
}

bool Armor::isSoldier() const
{
    return m_object && m_object->m_template &&
           m_object->m_template->getClassID() == sarn::world::CID_VHSoldierTemplate;
}

bool Armor::isSwimmingSoldier() const
{
    // m_object is used unchecked: ask isSoldier() first, which is false without an owner.
    auto* soldier = static_cast<gameobjects::IVHSoldier*>(m_object->queryInterface(gameobjects::IID_IVHSoldier));
    return soldier && soldier->isSwimming();
}

void Armor::hitPointsChanged()
{
    // The owner's networkable records the hit points; it is asked again only
    // when told.
    if (m_object && m_object->m_networkable)
        m_object->m_networkable->ownerChanged();
}

void Armor::setMaxHitPoints(float hitPoints)
{
    m_maxHitPoints = hitPoints > c_maxHitPointsCap ? c_maxHitPointsCap : hitPoints;
    hitPointsChanged();
}

void Armor::setHitPoints(float hitPoints)
{
    // Destruction is final for an armour that can't be repaired; otherwise a new value may bring
    // it back.
    if (m_destroyed && !m_canBeRepaired)
        return;
    const float value = cleaned(hitPoints);
    status(value);
    m_hitPoints = value;
    // Setting more than the maximum raises the maximum, whereas heal() stops at it.
    if (value > m_maxHitPoints)
        m_maxHitPoints = value;
    hitPointsChanged();
}

void Armor::damage(float amount)
{
    // Without a game server neither damage() nor heal() changes anything, but setHitPoints() still
    // works.
    if (m_destroyed || gameServer() == nullptr)
        return;
    const float value = cleaned(m_hitPoints - amount);
    status(value);
    m_hitPoints = value;
    hitPointsChanged();
}

void Armor::heal(float amount)
{
    if ((m_destroyed && !m_canBeRepaired) || gameServer() == nullptr)
        return;
    float value = m_hitPoints + amount;
    if (value > m_maxHitPoints)
        value = m_maxHitPoints;
    status(value);
    m_hitPoints = value;
    hitPointsChanged();
}

void Armor::setHpLostWhileCriticalDamage(float value)
{
    if (!m_destroyed)
        m_hpLostCritical = value;
}

void Armor::setLastHitMaterialIndex(int index)
{
    if (m_destroyed)
        return;
    m_lastHitMaterial = index;
    if (index < c_groundMaterials)
        m_lastGroundHitMaterial = index;
    // A soldier touching water counts as in it only while swimming; other owners count at once.
    // The order matters, as isSwimmingSoldier() needs an owner.
    if (index == c_waterMaterial)
        m_hitWater = !isSoldier() || isSwimmingSoldier();
}

void Armor::setLastHitPlayer(int id)
{
    // An id of -1 leaves the earlier hitter in place; a real one restarts the two seconds that
    // update() counts down.
    if (id == -1 || m_destroyed)
        return;
    m_lastHitPlayer = id;
    m_lastHitMemory = c_lastHitMemory;
}

// Compares newValue with the stored hit points, so it must run before the store. With
// m_criticalDamage at 10, going from 15 to 8 announces critical damage, 8 to 6 announces nothing,
// 6 to 12 announces normal, and 12 to 0 destroys.
void Armor::status(float newValue)
{
    m_sendingMessage = true;
    const float current = m_hitPoints;
    const auto send = [this](ArmorMessage message) {
        if (m_object)
            m_object->handleMessage(sarn::world::TemplateMessage(message), nullptr);
    };
    if (newValue <= c_zeroHitPoints) {
        // Set before the message and the explosion go out, so that damage() called back from
        // either one returns at once.
        m_destroyed = true;
        m_criticallyDamaged = true;
        creditDestroyedVehicle();
        useDestroyedLod(true);
        send(AMDestroyed);
        if (m_explosionDamage > c_zeroHitPoints && m_object)
            if (IArmorHost* server = gameServer())
                server->handleExplosion(m_object->getAbsolutePosition(), m_explosionRadius, m_explosionMaterial,
                                        m_explosionDamage, m_lastHitPlayer, nullptr, -1, -1, m_explosionForce,
                                        m_object, 1.0f, m_lastHitCanTK, false);
    } else if (newValue <= m_criticalDamage) {
        // Critical state is entered from above the threshold or by repair from zero; only the
        // repair has to switch the destroyed level off.
        if (current > m_criticalDamage || current <= c_zeroHitPoints) {
            if (current <= c_zeroHitPoints)
                useDestroyedLod(false);
            send(AMCriticallyDamaged);
            m_destroyed = false;
            m_criticallyDamaged = true;
            m_destroyedEffectsShown = false;
        }
    } else if (current <= m_criticalDamage) {
        if (current < c_zeroHitPoints)
            useDestroyedLod(false);
        send(AMBackToNormal);
        m_destroyed = false;
        m_criticallyDamaged = false;
        m_destroyedEffectsShown = false;
    }
    m_sendingMessage = false;
}

void Armor::creditDestroyedVehicle()
{
    using sarn::world::playerManager;
    // Once update() has forgotten the hitter the id is -1, and a vehicle destroyed after that is
    // credited to nobody.
    if (m_lastHitPlayer == -1 || playerManager == nullptr || m_object == nullptr || m_object->m_template == nullptr ||
        isSoldier())
        return;
    sarn::world::IPlayer* player = playerManager->getPlayerFromId(m_lastHitPlayer);
    auto* credit =
        player ? static_cast<IVehicleDestroyedCredit*>(player->queryInterface(IID_IVehicleDestroyedCredit)) : nullptr;
    if (credit)
        credit->addVehicleDestroyed(m_object->m_template->getId());
}

void Armor::useDestroyedLod(bool on)
{
    using namespace sarn::world;
    if (m_object == nullptr)
        return;
    IObject* found =
        internalFindFirstChildOfCID(m_object->getChild(), CID_LodObjectTemplate, CID_PlayerControlObjectTemplate);
    auto* lod = found ? static_cast<ILodObject*>(found->queryInterface(IID_ILodObject)) : nullptr;
    ILodSelector* selector = lod ? lod->getLodSelector() : nullptr;
    // Other kinds of selector are left untouched.
    if (selector == nullptr || selector->getClassID() != CID_DistCompareLodSelector2)
        return;
    if (auto* destroyed = static_cast<IDestroyedLodSelector*>(selector->queryInterface(IID_IDestroyedLodSelector)))
        destroyed->setUseDestroyedLod(on);
}

void Armor::dealDamage(float amount)
{
    if (IArmorHost* server = gameServer())
        server->giveDamage(m_object, amount, -1, -1, -1, sarn::Pos3(0.0f, 0.0f, 0.0f), -1, false, true);
}

void Armor::onceASecond(float elapsed)
{
    if (isSoldier())
        return;
    // The loss is per second and scaled by the time really passed: 1.2 seconds at 2 points gives
    // 2.4.
    if (m_hitPoints <= m_criticalDamage && m_hpLostCritical != 0.0f)
        dealDamage(elapsed * m_hpLostCritical);
    if (m_hpLostUpsideDown <= 0.01f)
        return;
    sarn::physics::IPhysicsNode* node = m_object->m_physicsNode;
    // Lying upside down needs a contact since the last update, or a sleeping node.
    if (!m_collided && !(node && node->isSleeping()))
        return;
    if (node == nullptr) {
        // Content without a physics node loses only this check.
        if (!m_warnedNoPhysicsNode)
            sarn::Debug(sarn::c_DTWarning) << "No physicsNodeComp!";
        m_warnedNoPhysicsNode = true;
        return;
    }
    sarn::collision::ITerrain* terrain = sarn::collision::terrainBase;
    if (terrain == nullptr)
        return;
    const sarn::Pos3 p = m_object->getAbsolutePosition();
    sarn::Vec3 normal(0.0f, 1.0f, 0.0f);
    const float h = terrain->getHeightAndNormal(p.x, p.z, normal);
    // Too far above the terrain to be lying on it: with a radius of 3 at height 20, ground at 14
    // or lower ends the check.
    if (h <= p.y - 2.0f * m_object->getBoundingRadius())
        return;
    const sarn::Vec3 up = m_object->getAbsoluteTransformation().getRow(1);
    // If the last collision was at ground level, tilt is measured against the slope, otherwise
    // against the vertical. For unit vectors, 0.3 is a lean of about 72 degrees.
    const float upness = m_lastCollisionHeight < h + 0.1f ? dot(up, normal) : up.y;
    if (upness < 0.3f)
        dealDamage(elapsed * m_hpLostUpsideDown);
}

// Leaving the water restarts the delay. With a delay of 3 and steps of 0.5, the countdown reaches
// 0 on the sixth step and the first loss falls on the seventh; from 1.0, later losses come every
// third step. The loss is a whole amount, not scaled by step.
void Armor::waterDamage(bool in, bool on, float& countdown, float delay, float loss, float step)
{
    if (!in || !on) {
        countdown = delay;
        return;
    }
    countdown -= step;
    if (countdown < 0.0f) {
        dealDamage(loss);
        countdown = 1.0f;
    }
}

bool Armor::update(float step)
{
    if (m_object == nullptr)
        return true;
    sarn::physics::IPhysicsNode* node = m_object->m_physicsNode;
    m_inWater = m_hitWater;
    // A sleeping node keeps its water contact; an awake one must report it again before the next
    // update.
    if (!(node && node->isSleeping()))
        m_hitWater = false;
    const sarn::Pos3 p = m_object->getAbsolutePosition();
    if (sarn::collision::ITerrain* terrain = sarn::collision::terrainBase) {
        // Deep water also counts as water, so both kinds of loss can run at once.
        if (terrain->getWaterLevel(p.x, p.z) > p.y - m_deepWaterLevel)
            m_inWater = m_inDeepWater = true;
        else
            m_inDeepWater = false;
    }
    if (!m_destroyed && gameServer()) {
        m_secondAccumulator += step;
        if (m_secondAccumulator >= 1.0f) {
            // The whole accumulated time is handed on, so steps of 0.4 give one call with 1.2 and
            // lose nothing.
            const float elapsed = m_secondAccumulator;
            m_secondAccumulator = 0.0f;
            onceASecond(elapsed);
        }
        waterDamage(m_inWater, m_damageFromWater, m_waterCountdown, m_waterDelay, m_hpLostInWater, step);
        waterDamage(m_inDeepWater, m_damageFromDeepWater, m_deepWaterCountdown, m_deepWaterDelay,
                    m_hpLostInDeepWater, step);
    }
    if (!m_destroyedEffectsShown)
        playEffect();
    drainColList(step);
    if (!m_collided && p.y > m_lastCollisionHeight)
        m_lastCollisionHeight = p.y;
    // For a soldier the memory of the last hitter runs down only in updates that follow a
    // collision.
    if (!isSoldier() || m_collided)
        m_lastHitMemory -= step;
    if (m_lastHitMemory < 0.0f) {
        m_lastHitMemory = 0.0f;
        m_lastHitPlayer = -1;
        m_lastHitCanTK = true;
    }
    // Cleared last, because onceASecond(), the height and the hitter's memory all read it above.
    m_collided = false;
    return true;
}

// Levels of zero and below need an exact match, with level 0 as the fallback. Positive ones take
// the nearest level at or above: with levels 5 and 20, 6 gives 20, and 21 gives null.
const DamageEffects* Armor::getEffect(int level) const
{
    if (level <= 0) {
        auto it = m_effectLevels.find(level);
        if (it == m_effectLevels.end())
            it = m_effectLevels.find(0);
        return it == m_effectLevels.end() ? nullptr : it->second.get();
    }
    auto it = m_effectLevels.lower_bound(level);
    return it == m_effectLevels.end() ? nullptr : it->second.get();
}

void Armor::playEffect()
{
    if (m_effectLevels.empty())
        return;
    int level;
    if (m_hitPoints > c_zeroHitPoints) {
        // Rounded up, so 0.2 points still ask for level 1 and not for the destroyed set at 0.
        level = static_cast<int>(std::ceil(m_hitPoints));
    } else {
        // Stops update() from calling again until status() reports a recovery.
        m_destroyedEffectsShown = true;
        level = m_lastHitMaterial == -1 ? 0 : m_inWater ? -1 : -m_lastHitMaterial;
    }
    const DamageEffects* set = getEffect(level);
    // The same set is still showing; starting it again would recreate its objects at each update.
    if (set == m_currentEffects)
        return;
    // Effects are remembered by id and searched among the children, so one that has already gone
    // is simply not found. The break keeps the loop from reading the sibling link of a destroyed
    // child.
    for (int i = 0; i < m_effectObjectCount; ++i)
        for (IObject* child = m_object->getChild(); child; child = child->m_nextSibling)
            if (child->m_id == m_effectObjectIds[i]) {
                child->destroy();
                break;
            }
    m_effectObjectCount = 0;
    if (set)
        for (std::size_t i = 0; i < set->effectTemplateIds.size() && i < set->effectPositions.size(); ++i) {
            sarn::world::IObjectTemplate* t = sarn::world::objectTemplateManager
                                                  ? sarn::world::objectTemplateManager->getTemplate(set->effectTemplateIds[i])
                                                  : nullptr;
            IObject* effect = t ? t->createObject() : nullptr;
            if (effect == nullptr)
                continue;
            if (m_effectObjectCount == c_maxEffectObjects) {
                // Content that asks for more keeps the first 32.
                sarn::Debug(sarn::c_DTWarning)
                    << "ZKT: can't have more then 32 damage Effects on the same damage level";
                // This one was never added to the owner, so it has to be destroyed here.
                effect->destroy();
                break;
            }
            m_effectObjectIds[m_effectObjectCount++] = effect->m_id;
            m_object->addChild(effect);
            sarn::Mat4 placed;
            placed.setTranslation(set->effectPositions[i]);
            effect->setRelativeTransformation(placed);
            effect->init();
            effect->handleMessage(sarn::world::TemplateMessage(0), nullptr);
        }
    m_currentEffects = set;
}

bool Armor::getCollisionWithWater()
{
    if (m_inWater)
        return true;
    sarn::collision::ITerrain* terrain = sarn::collision::terrainBase;
    if (terrain == nullptr || m_object == nullptr)
        return false;
    const sarn::Pos3 p = m_object->getAbsolutePosition();
    if (terrain->getWaterLevel(p.x, p.z) > p.y) {
        // Holds until the next update() works the flag out afresh.
        m_inWater = true;
        return true;
    }
    return false;
}

std::size_t Armor::getColObjectCount() const
{
    // Adding the size before the remainder handles wrapping: head 14 and tail 2 give 4.
    return static_cast<std::size_t>((m_colTail - m_colHead + c_collisionListSize) % c_collisionListSize);
}

float Armor::getColObjectShare(std::size_t i) const
{
    return m_colList[(static_cast<std::size_t>(m_colHead) + i) % c_collisionListSize].share;
}

bool Armor::isInColList(IObject* object) const
{
    for (int i = m_colHead; i != m_colTail; i = (i + 1) % c_collisionListSize)
        if (m_colList[i].object == object)
            return true;
    return false;
}

// Gives the newcomer the part of the last second that the listed objects leave free: if the only
// entry has drained to 0.7, the new one gets 0.3. The same object may be listed twice.
void Armor::addColObject(IObject* object)
{
    float share = 1.0f;
    for (int i = m_colHead; i != m_colTail; i = (i + 1) % c_collisionListSize)
        share -= m_colList[i].share;
    m_colList[m_colTail] = {object, share < 0.0f ? 0.0f : share};
    m_colTail = (m_colTail + 1) % c_collisionListSize;
    // Equal head and tail mean empty, so a full ring drops its oldest entry and holds at most 15.
    if (m_colTail == m_colHead)
        m_colHead = (m_colHead + 1) % c_collisionListSize;
}

// Takes the step from the oldest share and carries the rest over: shares 0.1 and 0.5 with a step
// of 0.25 drop the first and leave 0.35 in the second.
void Armor::drainColList(float step)
{
    float left = step;
    while (m_colHead != m_colTail) {
        ColEntry& oldest = m_colList[m_colHead];
        oldest.share -= left;
        if (oldest.share >= 0.0f)
            return;
        left = -oldest.share;
        m_colHead = (m_colHead + 1) % c_collisionListSize;
    }
}

IArmor* ArmorPool::newArmor(const sarn::world::DamageEffectsMap& effects)
{
    if (!Armor::hasMemory())
        return nullptr;
    // The caller receives the first reference, as the count starts at 1.
    return new Armor(effects);
}

} // namespace kelv::vh::rules
