#pragma once
// A pooled projectile as the game server's collision rules read it (who fired
// it, with what, from where, and the burst settings of its template) and as
// its replication sees it (its flight flags, where and how often it was
// launched, and the launch, return and detonation a received state asks for).
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

// Template damage types the rules tell apart.
constexpr int c_damageTypeBursting = 1;
// A projectile that serves as a scout camera.
constexpr int c_damageTypeScoutCamera = 3;

class IProjectile : public sarn::IBase {
public:
    // Player id of the firing player, -1 none.
    virtual int getAttackerId() const = 0;
    virtual int getAttackerTeam() const = 0;
    // The template id of the weapon.
    virtual int getWeaponId() const = 0;
    virtual const sarn::Pos3& getFiringPosition() const = 0;
    // Damage for a hit on the material, less with the distance flown.
    virtual float getDamage(int material, const sarn::Pos3& point) = 0;
    virtual bool canTK() const = 0;
    virtual float getForceOnExploaion() const = 0;
    // Settings of its template.
    virtual int getDamageType() const = 0;
    virtual bool getHasCollisionEffect() const = 0;
    virtual float getRadius() const = 0;
    virtual int getMaterial2() const = 0;
    virtual float getYModOnExplosion() const = 0;

    // Launches; nothing while it is already flying.
    virtual void activate() = 0;
    // Ends the flight and returns it to its pool.
    virtual void resetProjectile() = 0;
    // Nothing once its flight has ended.
    virtual void detonate() = 0;
    // Set when it detonates or goes back to its pool, cleared by activate.
    virtual bool getIsFinished() const = 0;
    virtual bool getIsDetonated() const = 0;
    virtual const sarn::Vec3& getLaunchPosition() const = 0;
    virtual void setLaunchPosition(const sarn::Vec3& position) = 0;
    // Counts the launches.
    virtual sarn::u32 getLaunchCounter() const = 0;
    virtual void setAttackerId(int id) = 0;
    virtual void setAttackerTeam(int team) = 0;
    // The template the shot is counted for: the weapon's, or the shooter's vehicle's.
    virtual void setFiringTemplateId(sarn::u32 id) = 0;

protected:
    ~IProjectile() override = default;
};

} // namespace kelv::vh::gameobjects
