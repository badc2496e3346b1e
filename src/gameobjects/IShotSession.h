#pragma once
// The game's side of a shot that the weapon cannot do itself: counting the
// round for the shooter's statistics, and seating the shooter in a vehicle
// that a weapon launches. The game server installs itself; without one
// shots are not counted and no vehicle is launched.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObjectTemplate;
class IPlayer;
} // namespace kelv::sarn::world

namespace kelv::vh::gameobjects {

class IShotSession {
public:
    // One round fired by the shooter with the weapon or vehicle template.
    virtual void countShot(sarn::world::IPlayer* shooter, sarn::u32 firingTemplateId) = 0;
    // Spawns the vehicle at the frame's position facing its forward axis,
    // takes the shooter out of his vehicle and into it, and notes the
    // launcher (the weapon's root object) as the vehicle he left.
    virtual void launchVehicle(sarn::world::IPlayer* shooter, const sarn::world::IObjectTemplate* vehicle,
                               const sarn::Mat4& frame, sarn::u32 launcherId) = 0;

protected:
    virtual ~IShotSession() = default;
};

inline IShotSession* shotSession = nullptr;

} // namespace kelv::vh::gameobjects
