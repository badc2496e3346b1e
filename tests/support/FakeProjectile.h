#pragma once
// The projectile's face: the settings of its template and who fired it as
// fields the test sets, and a flight that launches, returns to its pool and
// detonates as replication asks, each order on record. It is abstract in
// IBase: the test's projectile adds the object it is.
#include <string>
#include <vector>

#include "gameobjects/IProjectile.h"

namespace vhtest {

class FakeProjectile : public kelv::vh::gameobjects::IProjectile {
public:
    // The damage rules' view
    int getAttackerId() const override { return attackerId; }
    int getAttackerTeam() const override { return attackerTeam; }
    int getWeaponId() const override { return weaponId; }
    const kelv::sarn::Pos3& getFiringPosition() const override { return launchPosition; }
    float getDamage(int, const kelv::sarn::Pos3&) override { return damage; }
    bool canTK() const override { return teamKills; }
    float getForceOnExploaion() const override { return force; }
    int getDamageType() const override { return damageType; }
    bool getHasCollisionEffect() const override { return collisionEffect; }
    float getRadius() const override { return radius; }
    int getMaterial2() const override { return material2; }
    float getYModOnExplosion() const override { return yMod; }

    // Replication's view
    void activate() override
    {
        log.push_back("activate");
        if (active)
            return;
        active = true;
        finished = false;
        detonated = false;
        ++launchCounter;
        attackerId = -1;
    }
    void resetProjectile() override
    {
        log.push_back("reset");
        active = false;
        finished = true;
    }
    void detonate() override
    {
        log.push_back("detonate");
        if (finished)
            return;
        detonated = true;
        finished = true;
    }
    bool getIsFinished() const override { return finished; }
    bool getIsDetonated() const override { return detonated; }
    const kelv::sarn::Vec3& getLaunchPosition() const override { return launchPosition; }
    void setLaunchPosition(const kelv::sarn::Vec3& p) override { launchPosition = p; }
    kelv::sarn::u32 getLaunchCounter() const override { return launchCounter; }
    void setAttackerId(int id) override { attackerId = id; }
    void setAttackerTeam(int team) override { attackerTeam = team; }
    void setFiringTemplateId(kelv::sarn::u32 id) override { weaponId = static_cast<int>(id); }

    int attackerId = -1;
    int attackerTeam = 0;
    int weaponId = 0;
    // Where it was fired from, and launched.
    kelv::sarn::Vec3 launchPosition{0.0f, 0.0f, 0.0f};
    float damage = 0.0f;
    bool teamKills = false;
    float force = 0.0f;
    int damageType = kelv::vh::gameobjects::c_damageTypeBursting;
    bool collisionEffect = false;
    float radius = 0.0f;
    int material2 = 0;
    float yMod = 0.0f;
    bool active = false;
    bool finished = false;
    bool detonated = false;
    kelv::sarn::u32 launchCounter = 0;
    std::vector<std::string> log;
};

} // namespace vhtest
