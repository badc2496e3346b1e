#pragma once
// The script-configured kind of a projectile: how long it lives, how it
// meets objects and water, how its damage falls off with the distance flown,
// its proximity fuse and its explosion. Its projectiles come from one block
// pool of their own.
#include <string>

#include "base/RandomDistribution.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IProjectileTemplate.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

struct ProjectileSettings {
    bool fadeOnDist = false;
    bool useMMOnEndEffect = false;
    bool noFFSound = false;
    float minDist = 2.0f;
    float maxDist = 10.0f;
    float minDistAlpha = 1.0f;
    float maxDistAlpha = 0.2f;
    int damageType = 0;
    float gravityModifier = 1.0f;
    float explodeNearEnemyDistance = -1.0f;
    std::string endEffectTemplate;
    std::string startEffectTemplate;
    sarn::RandomDistribution timeToLive = defaultTimeToLive();
    float radius = 10.0f;
    float minDamage = 1.0f;
    float distToStartLoseDamage = 0.0f;
    float distToMinDamage = 0.0f;
    float proximityFusePrimer = -1.0f;
    bool hasCollisionEffect = false;
    bool hasOnTimeEffect = false;
    bool invisibleAtEndEffect = false;
    bool dieAfterColl = true;
    bool dieAtObjectHit = false;
    bool stopAtEndEffect = false;
    bool invisible = false;
    bool isSticky = false;
    bool detonateOnWaterCollision = true;
    float forceOnExplosion = 150.0f;
    float yModOnExplosion = 1.0f;
    int material2 = -1;
    bool damageOwner = false;
    float tracerScaler = 0.0f;
    float timeToRemoveTK = -1.0f;
    bool addToProjectileList = false;
    int projectileType = -1;

    static sarn::RandomDistribution defaultTimeToLive();
};

class ProjectileTemplate : public sarn::world::BundleTemplate, public IProjectileTemplate {
public:
    ProjectileTemplate();

    sarn::u32 addRef() override { return BundleTemplate::addRef(); }
    sarn::u32 release() override { return BundleTemplate::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    const sarn::RandomDistribution& getTimeToLive() const override { return settings.timeToLive; }

    sarn::u32 getClassID() const override { return sarn::world::CID_ProjectileTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;
    // The template's lines after the bundle template's; false on a short write.
    bool makeScript(sarn::io::IStream* stream) override;

    // The longest life a draw can give, for sizing a weapon's pool; false for
    // a kind without a bound.
    bool longestLife(float& seconds) const;

    // Setters of the values used as sizes, divisors or times refuse what is
    // not finite, and negative sizes, with a Warning; true when stored.
    bool setFloat(float ProjectileSettings::*field, float value, const char* command);
    bool setSize(float ProjectileSettings::*field, float value, const char* command);
    bool setTimeToLive(const sarn::RandomDistribution& value);
    void setRadius(int radius);
    int getRadius() const override { return static_cast<int>(settings.radius); }
    float getGravityModifier() const override { return settings.gravityModifier; }

    ProjectileSettings settings;
    // Content faults met in flight are reported once per template.
    bool reportedNoPhysicsNode = false;

protected:
    ~ProjectileTemplate() override = default;
    sarn::world::IObject* constructObject() override;
};

} // namespace kelv::vh::gameobjects
