#pragma once
// The player as a vehicle position hands him one of its cameras: the player
// takes a position's first camera when he gets in, and any other when the
// position switches to it.
#include "base/IBase.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::sarn::world {
class ICameraObject;
}

namespace kelv::vh::gameobjects {

class IPlayerCamera : public sarn::IBase {
public:
    virtual void setCamera(sarn::world::ICameraObject* camera) = 0;

protected:
    ~IPlayerCamera() override = default;
};

} // namespace kelv::vh::gameobjects
