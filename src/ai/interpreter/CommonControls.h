#pragma once
// The manoeuvre decision that ground vehicles and boats take each step
// before they work their throttle and steering: drive on, back up, or turn
// in several legs inside the free box of the path map round the vehicle.
// The progress of a multi-leg turn lives in the move statement's status:
//   0 driving, 2/4 forward legs towards an exit point mirrored in the box's
//   second/first coordinate, 3/5 the reverse legs after them, 7 a reverse
//   leg towards the exit point turned by 225 degrees, 8 straight reverse,
//   9 forward run-up until there is room to turn.
#include <list>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPAMoveTo;
class Bot;
class Information;
class IPIPhysical;

class CommonControls {
public:
    // throttle: 1 forward, -1 reverse, 0 no drive command; steering: the
    // angle in radians to steer towards, positive towards the facing's
    // right-hand normal; motion: the sign of the velocity along the facing.
    // False, nothing written, without the mobile or physical plug-in.
    static bool actionStatusDecision(Bot* bot, Information* vehicle, const sarn::Vec2& direction, BAPAMoveTo* move,
                                     float& throttle, float& steering, float& motion);
    // The free box of the path map round the position for the bot's vehicle;
    // an invalid position is first moved to the vehicle's last valid one.
    static bool getBox(Bot* bot, sarn::Pos2& position, sarn::Pos2& min, sarn::Pos2& max, sarn::Pos2& centre);
};

// Shortens a straight movement from the vehicle to the first of the bot's
// potential obstacles in its way. False when the vehicle does not fit
// before it, or starts inside one and heads no way out of it.
bool checkLineAgainstObjects(Bot* bot, Information* vehicle, IPIPhysical* physical, const sarn::Vec2& movement,
                             sarn::Vec2& free, float& length);
// The same against the records of the handles given; stale ones and those
// without a physical plug-in are skipped.
bool checkLineAgainstObjects(const std::list<unsigned>& obstacles, Information* vehicle, IPIPhysical* physical,
                             const sarn::Vec2& movement, sarn::Vec2& free, float& length);

} // namespace kelv::vh::ai
