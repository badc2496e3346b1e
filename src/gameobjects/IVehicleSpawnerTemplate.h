#pragma once
// What a spawned vehicle reads of its object spawner's template to decide
// when it stands abandoned: the distance from the spawner within which it is
// at home, and the damage a second it takes once its time to live is out.
// The spawner template answers IID_IVehicleSpawnerTemplate with it.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IVehicleSpawnerTemplate : public sarn::IBase {
public:
    virtual float getDistance() const = 0;
    virtual float getDamageWhenLost() const = 0;

protected:
    ~IVehicleSpawnerTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
