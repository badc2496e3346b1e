#pragma once
// The AI object of a vehicle or a soldier as a vehicle position reaches it:
// a vehicle takes its crew's side, and a soldier leaves the AI's grid while
// it sits inside and comes back when it gets out. The AI implements it on
// the component it attaches as the AI object.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IVehicleAI : public sarn::IBase {
public:
    virtual void setSide(int team) = 0;
    virtual void removeFromGrid() = 0;
    virtual void reInsertInGrid() = 0;

protected:
    ~IVehicleAI() override = default;
};

} // namespace kelv::vh::gameobjects
