#pragma once
// The player who fired a projectile, as the collision pass asks for it.
#include "physics/IShotOwners.h"

namespace kelv::vh {

class ShotOwners : public sarn::physics::IShotOwners {
public:
    sarn::world::IPlayer* getShotOwner(sarn::world::IObject* shot) override;
};

} // namespace kelv::vh
