#pragma once
// The game's side of a shot that the weapon cannot do itself: counting the
// round for the shooter's statistics, seating the shooter in a vehicle that
// a weapon launches, and telling the AI of each round launched and ended.
// The game server installs itself; without one shots are not counted, no
// vehicle is launched and the AI hears nothing.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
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
    // A round left a barrel, on its way with its shooter set.
    virtual void projectileFired(sarn::world::IObject* projectile) = 0;
    // A round detonated or was taken out of the world; it may go right after.
    virtual void projectileEnded(sarn::world::IObject* projectile) = 0;

protected:
    virtual ~IShotSession() = default;
};

inline IShotSession* shotSession = nullptr;

} // namespace kelv::vh::gameobjects
