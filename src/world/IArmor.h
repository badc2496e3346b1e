#pragma once
// The armour component of a destructible object: hit points, damage and
// healing, and the collision bookkeeping of the current contact. It reports
// its state changes to its object as template messages (see ArmorMessage).
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"
#include "world/templ/DamageEffects.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::rules {

using sarn::u32;

// Template messages the armour sends its object while it is sending messages.
enum ArmorMessage : int {
    AMBackToNormal = 19,
    AMCriticallyDamaged = 20,
    AMDestroyed = 21,
};

class IArmor : public sarn::IBase {
public:
    virtual bool init(sarn::world::IObject* object) = 0;
    virtual u32 getMaxHitPoints() const = 0;
    virtual void setMaxHitPoints(float hitPoints) = 0;
    virtual float getHitPoints() const = 0;
    virtual void setHitPoints(float hitPoints) = 0;
    // The settings a template hands each armour made from it.
    virtual void setDamageMod(float value) = 0;
    virtual void setDamageFromWater(bool on) = 0;
    virtual void setSpeedMod(float value) = 0;
    virtual void setCriticalDamage(float value) = 0;
    virtual void setAngleMod(float value) = 0;
    virtual void setExplosionRadius(float value) = 0;
    virtual void setExplosionMaterial(int material) = 0;
    virtual void setExplosionDamage(float value) = 0;
    virtual void setExplosionForce(float value) = 0;
    virtual void setExplosionForceMod(float value) = 0;
    virtual void setExplosionForceMax(float value) = 0;
    virtual void setHpLostWhileCriticalDamage(float value) = 0;
    virtual void setHpLostWhileUpSideDown(float value) = 0;
    virtual void setHpLostWhileDamageFromWater(float value) = 0;
    virtual void setCanBeRepairedAndDestroyed(bool on) = 0;
    virtual void setWaterDamageDelay(float value) = 0;
    virtual void setHpLostWhileDamageFromDeepWater(float value) = 0;
    virtual void setDamageFromDeepWater(bool on) = 0;
    virtual void setDeepWaterLevel(float value) = 0;
    virtual void setDeepWaterDamageDelay(float value) = 0;
    // Hit points at and below which the object is critically damaged.
    virtual float getCriticalDamage() const = 0;
    virtual void damage(float amount) = 0;
    virtual void heal(float amount) = 0;
    // False when the owner must skip the rest of its update.
    virtual bool update(float step) = 0;
    virtual bool isSendingMessage() const = 0;
    virtual bool isDestroyed() const = 0;
    virtual void collision() = 0;
    virtual void setLastHitMaterialIndex(int index) = 0;
    // The objects already handled in the current contact.
    virtual bool isInColList(sarn::world::IObject* object) const = 0;
    virtual void addColObject(sarn::world::IObject* object) = 0;
    virtual void clearColObjectList() = 0;
    virtual void setLastCollisionHeight(float height) = 0;

    // What the game server's damage, collision and explosion rules read and
    // record: the modifiers of the template and the last hit.
    virtual float getAngleMod() const = 0;
    virtual float getSpeedMod() const = 0;
    virtual float getDamageMod() const = 0;
    virtual bool getDamageFromWater() const = 0;
    virtual float getLastCollisionHeight() const = 0;
    virtual float getExplosionForceMod() const = 0;
    virtual float getExplosionForceMax() const = 0;
    // The object the armour belongs to.
    virtual sarn::world::IObject* getObject() = 0;
    // Player id of the last hitter, -1 none; the template id it hit with.
    virtual void setLastHitPlayer(int) = 0;
    virtual int getLastHitPlayer() const = 0;
    virtual void setLastHitDamageType(int) = 0;
    virtual int getLastHitDamageType() const = 0;
    virtual void setLastHitCanTK(bool) = 0;
    // Relative to the position of the hit object's root.
    virtual void setLastHitPlace(const sarn::Vec3&) = 0;
    virtual sarn::Vec3 getLastHitPlace() const = 0;

protected:
    ~IArmor() override = default;
};

// Armours come from a memory pool of their class. Each keeps a reference to
// the template's damage effects (never a copy), so the map must outlive it.
class IArmorPool {
public:
    virtual ~IArmorPool() = default;
    // With its creation reference; null when the pool cannot give one.
    virtual IArmor* newArmor(const sarn::world::DamageEffectsMap& effects) = 0;
};

// Set by the rules module once the pool exists.
inline IArmorPool* armorMemoryPool = nullptr;

} // namespace kelv::vh::rules
