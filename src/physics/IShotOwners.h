#pragma once
// Who launched a point object, for the rules of its hits: a shot never hits
// a soldier of its owner's own vehicle, and hits a soldier where the owner's
// client saw him. The game answers it from the projectile's attacker.
namespace kelv::sarn::world {
class IObject;
class IPlayer;
}

namespace kelv::sarn::physics {

class IShotOwners {
public:
    // Null when the object has no owner or the owner is gone.
    virtual world::IPlayer* getShotOwner(world::IObject* shot) = 0;

protected:
    virtual ~IShotOwners() = default;
};

// Null until the game installs its answer; then no shot has an owner.
inline IShotOwners* shotOwners = nullptr;

} // namespace kelv::sarn::physics
