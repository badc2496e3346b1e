#pragma once
// A spawn point carried by a vehicle, as the vehicle switches it: a vehicle
// whose template asks for it turns its spawn points off while a player sits
// in it. A disabled point is not used for spawning.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class ISpawnPointSwitch : public sarn::IBase {
public:
    virtual void setEnabled(bool enabled) = 0;
    virtual bool getEnabled() const = 0;

protected:
    ~ISpawnPointSwitch() override = default;
};

} // namespace kelv::vh::gameobjects
