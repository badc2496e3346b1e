#pragma once
// The death camera of a player's free camera, as the game server drives it:
// switched on to watch the object the player died in, advanced once a tick
// while the player is dead, switched off at the next spawn.
#include "base/IBase.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

class IDeathCamera : public IBase {
public:
    // With on, the view starts from the object's transformation (none: no object).
    virtual void setDeathCamera(bool on, IObject* killed) = 0;
    virtual void updateDeathCamera() = 0;
    virtual bool isDeathCameraOn() const = 0;

protected:
    ~IDeathCamera() override = default;
};

} // namespace kelv::sarn::world
