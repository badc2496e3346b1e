#pragma once
// The armour of a destructible object: its hit points and state, the damage
// effects of each level, the damage of water, deep water, critical damage and
// lying upside down, the explosion at destruction, the last hit and the
// objects collided with lately. Armours come from a pool of their own.
#include <cstddef>

#include "base/MemoryPool.h"
#include "world/IArmor.h"

namespace kelv::vh::rules {

class Armor : public IArmor {
public:
    static constexpr float c_maxHitPointsCap = 128.0f;
    static constexpr int c_maxEffectObjects = 32;
    static constexpr int c_collisionListSize = 16;

    // Keeps a reference to the template's effect levels, which outlive it.
    explicit Armor(const sarn::world::DamageEffectsMap& effects);
    Armor(const Armor&) = delete;
    Armor& operator=(const Armor&) = delete;

    // The pool of every armour; made by the material module's start.
    static void initMemory();
    static void closeMemory();
    static bool hasMemory() { return m_armorMemoryPool != nullptr; }
    static void* operator new(std::size_t size);
    static void operator delete(void* p);
    // The class registry's factory makes none: an armour needs its template's
    // effect levels. It reports the error and answers null.
    static sarn::IBase* create(u32 iid, sarn::IBase* outer);

    u32 addRef() override { return static_cast<u32>(++m_refCount); }
    u32 release() override;
    sarn::IBase* queryInterface(u32 iid) override;

    bool init(sarn::world::IObject* object) override;
    u32 getMaxHitPoints() const override { return static_cast<u32>(m_maxHitPoints); }
    void setMaxHitPoints(float hitPoints) override;
    float getHitPoints() const override { return m_hitPoints; }
    void setHitPoints(float hitPoints) override;
    void setDamageMod(float value) override { m_damageMod = value; }
    void setDamageFromWater(bool on) override { m_damageFromWater = on; }
    void setSpeedMod(float value) override { m_speedMod = value; }
    void setCriticalDamage(float value) override { m_criticalDamage = value; }
    void setAngleMod(float value) override { m_angleMod = value; }
    void setExplosionRadius(float value) override { m_explosionRadius = value; }
    void setExplosionMaterial(int material) override { m_explosionMaterial = material; }
    void setExplosionDamage(float value) override { m_explosionDamage = value; }
    void setExplosionForce(float value) override { m_explosionForce = value; }
    void setExplosionForceMod(float value) override { m_explosionForceMod = value; }
    void setExplosionForceMax(float value) override { m_explosionForceMax = value; }
    void setHpLostWhileCriticalDamage(float value) override;
    void setHpLostWhileUpSideDown(float value) override { m_hpLostUpsideDown = value; }
    void setHpLostWhileDamageFromWater(float value) override { m_hpLostInWater = value; }
    void setCanBeRepairedAndDestroyed(bool on) override { m_canBeRepaired = on; }
    void setWaterDamageDelay(float value) override { m_waterDelay = m_waterCountdown = value; }
    void setHpLostWhileDamageFromDeepWater(float value) override { m_hpLostInDeepWater = value; }
    void setDamageFromDeepWater(bool on) override { m_damageFromDeepWater = on; }
    void setDeepWaterLevel(float value) override { m_deepWaterLevel = value; }
    void setDeepWaterDamageDelay(float value) override { m_deepWaterDelay = m_deepWaterCountdown = value; }
    void damage(float amount) override;
    void heal(float amount) override;
    bool update(float step) override;
    bool isSendingMessage() const override { return m_sendingMessage; }
    bool isDestroyed() const override { return m_destroyed; }
    void collision() override { m_collided = true; }
    void setLastHitMaterialIndex(int index) override;
    bool isInColList(sarn::world::IObject* object) const override;
    void addColObject(sarn::world::IObject* object) override;
    void setLastCollisionHeight(float height) override { m_lastCollisionHeight = height; }

    float getAngleMod() const override { return m_angleMod; }
    float getSpeedMod() const override { return m_speedMod; }
    float getDamageMod() const override { return m_damageMod; }
    bool getDamageFromWater() const override { return m_damageFromWater; }
    float getLastCollisionHeight() const override { return m_lastCollisionHeight; }
    float getExplosionForceMod() const override { return m_explosionForceMod; }
    float getExplosionForceMax() const override { return m_explosionForceMax; }
    sarn::world::IObject* getObject() override { return m_object; }
    void setLastHitPlayer(int id) override;
    int getLastHitPlayer() const override { return m_lastHitPlayer; }
    void setLastHitDamageType(int type) override { m_lastHitDamageType = type; }
    int getLastHitDamageType() const override { return m_lastHitDamageType; }
    void setLastHitCanTK(bool on) override { m_lastHitCanTK = on; }
    void setLastHitPlace(const sarn::Vec3& place) override { m_lastHitPlace = place; }
    sarn::Vec3 getLastHitPlace() const override { return m_lastHitPlace; }

    bool isCriticalDamaged() const { return m_criticallyDamaged; }
    void setMaterial(int material) { m_material = material; }
    int getMaterial() const { return m_material; }
    float getExplosionRadius() const { return m_explosionRadius; }
    int getExplosionMaterial() const { return m_explosionMaterial; }
    float getExplosionDamage() const { return m_explosionDamage; }
    float getExplosionForce() const { return m_explosionForce; }
    float getHpLostWhileCriticalDamage() const { return m_hpLostCritical; }
    float getHpLostWhileUpSideDown() const { return m_hpLostUpsideDown; }
    float getHpLostWhileDamageFromWater() const { return m_hpLostInWater; }
    float getHpLostWhileDamageFromDeepWater() const { return m_hpLostInDeepWater; }
    bool getCanBeRepairedAndDestroyed() const { return m_canBeRepaired; }
    bool getDamageFromDeepWater() const { return m_damageFromDeepWater; }
    float getDeepWaterLevel() const { return m_deepWaterLevel; }
    bool getLastHitCanTK() const { return m_lastHitCanTK; }
    // Kept for the owner.
    void setTimeToLiveAfterDeath(float seconds) { m_timeToLiveAfterDeath = seconds; }
    float getTimeToLiveAfterDeath() const { return m_timeToLiveAfterDeath; }
    void setSinkInToLandAfterDeathSpeed(float speed) { m_sinkInSpeed = speed; }
    float getSinkInToLandAfterDeathSpeed() const { return m_sinkInSpeed; }
    // In water since the last update, or below the water surface now.
    bool getCollisionWithWater();
    float getCriticalDamage() const override { return m_criticalDamage; }
    int getLastHitMaterialIndex() const { return m_lastHitMaterial; }
    int getLastGroundHitMaterialIndex() const { return m_lastGroundHitMaterial; }
    float getWaterDamageDelay() const { return m_waterCountdown; }
    float getDeepWaterDamageDelay() const { return m_deepWaterCountdown; }
    // The share of the last second each listed object still covers, oldest first.
    std::size_t getColObjectCount() const;
    float getColObjectShare(std::size_t i) const;
    void clearColObjectList() override { m_colHead = m_colTail = 0; }
    // The set of effects alive at the moment; null when none.
    const sarn::world::DamageEffects* getCurrentEffects() const { return m_currentEffects; }
    int getEffectObjectCount() const { return m_effectObjectCount; }

private:
    struct ColEntry {
        sarn::world::IObject* object = nullptr;
        float share = 0.0f;
    };

    ~Armor() = default;

    // Announces the state that the new value brings, before it is stored.
    void status(float newValue);
    // Tells the owner's networkable that the hit points may have changed.
    void hitPointsChanged();
    // Through the game server, which is the only one to apply damage.
    void dealDamage(float amount);
    void onceASecond(float elapsed);
    // The player who hit a destroyed vehicle last counts it.
    void creditDestroyedVehicle();
    // Switches the destroyed level of the object's level-of-detail child.
    void useDestroyedLod(bool on);
    void waterDamage(bool in, bool on, float& countdown, float delay, float loss, float step);
    void playEffect();
    const sarn::world::DamageEffects* getEffect(int level) const;
    void drainColList(float step);
    bool isSoldier() const;
    // Only for an owner that is a soldier.
    bool isSwimmingSoldier() const;

    static inline sarn::IMemoryPool* m_armorMemoryPool = nullptr;

    int m_refCount = 1;
    int m_lastHitMaterial = -1;
    int m_lastGroundHitMaterial = -1;
    bool m_inWater = false;
    bool m_hitWater = false;
    int m_lastHitPlayer = -1;
    int m_lastHitDamageType = -1;
    sarn::Vec3 m_lastHitPlace{0.0f, 0.0f, 0.0f};
    float m_lastCollisionHeight = -1.0f;
    float m_lastHitMemory = 0.0f;
    bool m_lastHitCanTK = true;
    sarn::world::IObject* m_object = nullptr; // the owner, not counted
    float m_hitPoints = 10.0f;
    float m_maxHitPoints = 10.0f;
    int m_material = 0;
    float m_damageMod = 1.0f;
    float m_angleMod = 0.0f;
    float m_speedMod = 0.05f;
    const sarn::world::DamageEffects* m_currentEffects = nullptr;
    ColEntry m_colList[c_collisionListSize];
    int m_colHead = 0;
    int m_colTail = 0;
    float m_timeToLiveAfterDeath = -1.0f;
    bool m_damageFromWater = false;
    float m_waterCountdown = 0.0f;
    float m_secondAccumulator = 0.0f;
    float m_waterDelay = 0.0f;
    float m_criticalDamage = 0.0f;
    bool m_sendingMessage = false;
    float m_explosionRadius = 0.0f;
    int m_explosionMaterial = 0;
    float m_explosionDamage = 0.0f;
    float m_explosionForce = 0.0f;
    float m_explosionForceMod = 0.0f;
    float m_explosionForceMax = 0.0f;
    bool m_destroyed = false;
    bool m_criticallyDamaged = false;
    float m_sinkInSpeed = 0.0f;
    float m_hpLostCritical = 1.0f;
    float m_hpLostUpsideDown = 1.0f;
    float m_hpLostInWater = 1.0f;
    bool m_destroyedEffectsShown = false;
    bool m_collided = false;
    bool m_canBeRepaired = true;
    bool m_inDeepWater = false;
    float m_hpLostInDeepWater = 1.0f;
    bool m_damageFromDeepWater = false;
    float m_deepWaterCountdown = 0.0f;
    float m_deepWaterDelay = 0.0f;
    float m_deepWaterLevel = 0.0f;
    const sarn::world::DamageEffectsMap& m_effectLevels;
    u32 m_effectObjectIds[c_maxEffectObjects] = {};
    int m_effectObjectCount = 0;
    bool m_warnedNoPhysicsNode = false;
};

// What the templates draw their armours from while the pool exists.
class ArmorPool : public IArmorPool {
public:
    IArmor* newArmor(const sarn::world::DamageEffectsMap& effects) override;
};

} // namespace kelv::vh::rules
