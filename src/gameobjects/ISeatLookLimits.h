#pragma once
// A seat's template as the soldier sitting in it asks it: the factors by
// which the seat narrows the soldier's look limits.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class ISeatLookLimits : public sarn::IBase {
public:
    virtual float getLeftAngleMultiplier() const = 0;
    virtual float getRightAngleMultiplier() const = 0;
    virtual float getHeadMaxAngleMultiplier() const = 0;
    virtual float getUpAngleMultiplier() const = 0;
    virtual float getDownAngleMultiplier() const = 0;

protected:
    ~ISeatLookLimits() override = default;
};

} // namespace kelv::vh::gameobjects
