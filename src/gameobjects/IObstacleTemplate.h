#pragma once
// An obstacle's template as a soldier that runs into it asks it: the damage
// it gives once per contact.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IObstacleTemplate : public sarn::IBase {
public:
    virtual float getDamage() const = 0;

protected:
    ~IObstacleTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
