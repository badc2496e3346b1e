#pragma once
// What a weapon reads of its projectile's template: how long its projectiles
// live, from which the weapon sizes its pool, and what the AI's aim models.
#include "base/IBase.h"
#include "base/RandomDistribution.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IProjectileTemplate : public sarn::IBase {
public:
    virtual const sarn::RandomDistribution& getTimeToLive() const = 0;
    // What a bot's aim models of the flight: the radius (whole units) and how
    // strongly gravity pulls.
    virtual int getRadius() const = 0;
    virtual float getGravityModifier() const = 0;

protected:
    ~IProjectileTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
