#pragma once
// How a bot drives a wheeled vehicle through the throttle and turn channels
// its control template names. A large heading error, or no wanted direction
// of travel, swings the wheels to full lock and creeps; otherwise a damped
// proportional law steers, and the speed is held below a limit that falls
// over rough ground (the angles between neighbouring terrain normals along
// both sides of the track ahead) and while the car rolls.
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class Information;
class IPIControlInfo;
class IPIMobile;
class IPIPhysical;

// 30 degrees: a larger heading error takes the full-lock step.
inline constexpr float c_carFullLockError = 0.52359879f;

class CarControl {
public:
    // wantedDirection, headingError and movingDirection are the throttle,
    // steering and motion of the manoeuvre decision. False, nothing
    // written, without the plug-ins or the control template.
    static bool controlTowardsDirection(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile,
                                        IPIPhysical* physical, sarn::io::PlayerInput* input,
                                        const sarn::Vec2& direction, float maxSpeed, float wantedDirection,
                                        float headingError, float movingDirection);
    // Zeroes the steering (0, 2, 1, 3), look (4, 5) and button groups asked for.
    static bool resetControls(sarn::io::PlayerInput* input, bool steering, bool look, bool buttons);

    // The driving step with its full-lock threshold, the turn value clamped
    // to [-1, 1] or not; the tracked vehicles share it. False as above.
    static bool drive(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile, IPIPhysical* physical,
                      sarn::io::PlayerInput* input, float maxSpeed, float wantedDirection, float headingError,
                      float movingDirection, float fullLockAbove, bool clampTurn);
    // The largest angle in degrees between neighbouring terrain normals along
    // 20 units of travel from each side of the vehicle, summed over both
    // sides; 0 for a vehicle that stands still or stands nowhere.
    static float bumpiness(Information* vehicle, IPIPhysical* physical, const sarn::Vec2& travel);
};

} // namespace kelv::vh::ai
