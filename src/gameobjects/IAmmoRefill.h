#pragma once
// A weapon as a supply depot refills it: the kind of ammunition it takes and
// the refill itself, which answers the rounds the weapon could not take.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IAmmoRefill : public sarn::IBase {
public:
    virtual int getAmmoType() const = 0;
    virtual int reloadAmmo(int rounds) = 0;

protected:
    ~IAmmoRefill() override = default;
};

} // namespace kelv::vh::gameobjects
