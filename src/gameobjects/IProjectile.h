#pragma once
// A projectile as the game server's collision rules read it: who fired it,
// with what, from where, and the burst settings of its template.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::vh::gameobjects {

// Our own id for this view of the projectile.
constexpr sarn::u32 IID_IProjectile = 50387;

// Template damage types the rules tell apart.
constexpr int c_damageTypeBursting = 1;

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

protected:
    ~IProjectile() override = default;
};

} // namespace kelv::vh::gameobjects
