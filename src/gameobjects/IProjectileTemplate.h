#pragma once
// What a weapon reads of its projectile's template: how long its projectiles
// live, from which the weapon sizes its pool.
#include "base/IBase.h"
#include "base/RandomDistribution.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IProjectileTemplate : public sarn::IBase {
public:
    virtual const sarn::RandomDistribution& getTimeToLive() const = 0;

protected:
    ~IProjectileTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
