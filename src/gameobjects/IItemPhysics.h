#pragma once
// The game's switch of an object tree's physics, as a soldier uses it on the
// items it takes while its own physics is off. The game server installs it.
#include "world/IObject.h"

namespace kelv::vh::gameobjects {

class IItemPhysics {
public:
    virtual ~IItemPhysics() = default;
    virtual bool isPhysicsDisabled(sarn::world::IPlayerObject* object) = 0;
    // With all set, player-controllable children are included.
    virtual void disablePhysics(sarn::world::IPlayerObject* object, bool all) = 0;
};

// Null while no game server runs.
inline IItemPhysics* itemPhysics = nullptr;

} // namespace kelv::vh::gameobjects
