#pragma once
// How a bot drives a tracked vehicle: the car's driving step with a
// full-lock threshold the caller gives and the turn value kept within
// [-1, 1], turning on the spot with the tracks, and releasing channels as
// the car does.
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class Information;
class IPIControlInfo;
class IPIMobile;
class IPIPhysical;

// The speed limit of a turn on the spot is this times the angle squared.
inline constexpr float tweak_velocityLimitModifier = 0.3f;
// Throttle of a turn on the spot above the limit, and at or below it.
inline constexpr float tweak_lowThrottle = 0.4f;
inline constexpr float tweak_highThrottle = 1.0f;

class TankControl {
public:
    // turnThreshold in degrees; its magnitude counts, at most 90. False, nothing
    // written, without the plug-ins or the control template.
    static bool controlTowardsDirection(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile,
                                        IPIPhysical* physical, sarn::io::PlayerInput* input,
                                        const sarn::Vec2& direction, float maxSpeed, float wantedDirection,
                                        float headingError, float movingDirection, float turnThreshold);
    // One step of turning on the spot through the signed angle (radians);
    // forward picks the tracks' drive direction. tolerance and ok are not used.
    static void turnTowardsDirection(float angle, float tolerance, bool forward, Information* vehicle,
                                     IPIMobile* mobile, IPIControlInfo* controlInfo, sarn::io::PlayerInput* input,
                                     bool* ok);
    static bool resetControls(sarn::io::PlayerInput* input, bool steering, bool look, bool buttons);
};

// The midpoint, relative to the origin, of the two box corners nearest to
// it among those ahead of it towards the target (corners not ahead first).
void getCentreOfFacingSide(const sarn::Pos2& origin, const sarn::Pos2& boxMin, const sarn::Pos2& boxMax,
                           const sarn::Pos2& target, sarn::Vec2& centre);

} // namespace kelv::vh::ai
