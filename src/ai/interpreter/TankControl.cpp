/*
 * Steers a tracked vehicle. Driving along is handed to CarControl::drive after the turn threshold
 * has been made a usable angle in radians; turning on the spot is worked out here, one step per
 * call, from the angle left and the ground speed. getCentreOfFacingSide stands apart as plain
 * geometry on a box.
 */
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/TankControl.h"

#include <algorithm>
#include <cmath>

#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"

namespace kelv::vh::ai {

bool TankControl::controlTowardsDirection(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile,
                                          IPIPhysical* physical, sarn::io::PlayerInput* input, const sarn::Vec2&,
                                          float maxSpeed, float wantedDirection, float headingError,
                                          float movingDirection, float turnThreshold)
{
    // The magnitude is capped at 90 degrees, and a threshold that is no finite number counts as
    // 90: -30 goes on as 30, about 0.52 radians.
    const float degrees = std::isfinite(turnThreshold) ? std::min(std::fabs(turnThreshold), 90.0f) : 90.0f;
    return CarControl::drive(vehicle, controlInfo, mobile, physical, input, maxSpeed, wantedDirection, headingError,
                             movingDirection, degrees * 0.017453292f, true);
}

void TankControl::turnTowardsDirection(float angle, float, bool forward, Information*, IPIMobile* mobile,
                                       IPIControlInfo* controlInfo, sarn::io::PlayerInput* input, bool*)
{
    const AITemplateControlInfo* t = controlTemplateOf(controlInfo);
    if (t == nullptr || mobile == nullptr)
        return;
    if (!std::isfinite(angle))
        angle = 0.0f;
    const float k = forward ? 1.0f : -1.0f;
    writeInput(input, t->m_driveTurnControl, -signOf(angle) * k, t->m_noChannelWarned);
    // The speed allowed falls with the angle left: 0.3 at 1 radian, and the cap of 1 from about
    // 1.83 up. The throttle is at least 0.4 in either direction, so the caller has to end the
    // turn.
    const float limit = std::min(tweak_velocityLimitModifier * angle * angle, 1.0f);
    const sarn::Vec3 velocity = mobile->getSpeed();
    const float n = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    writeInput(input, t->m_driveThrottleControl, k * (n > limit ? tweak_lowThrottle : tweak_highThrottle),
               t->m_noChannelWarned);
}

bool TankControl::resetControls(sarn::io::PlayerInput* input, bool steering, bool look, bool buttons)
{
    return CarControl::resetControls(input, steering, look, buttons);
}

void getCentreOfFacingSide(const sarn::Pos2& origin, const sarn::Pos2& boxMin, const sarn::Pos2& boxMax,
                           const sarn::Pos2& target, sarn::Vec2& centre)
{
    const sarn::Pos2 corners[4] = {{boxMin.x, boxMin.y}, {boxMin.x, boxMax.y}, {boxMax.x, boxMin.y},
                                   {boxMax.x, boxMax.y}};
    const sarn::Vec2 toward = target - origin;
    sarn::Vec2 rel[4];
    float key[4];
    for (int i = 0; i < 4; ++i) {
        rel[i] = corners[i] - origin;
        // Corners that are not ahead get -1, below any squared distance. With all four behind, the
        // first two stay chosen, the side at boxMin.x.
        key[i] = sarn::dot(toward, rel[i]) > 0.0f ? rel[i].lengthSqr() : -1.0f;
    }
    // smallest and second hold the two lowest keys so far, in order. From (0, 0) towards (20, 0),
    // a box from (10, -2) to (14, 2) has keys 104, 104, 200 and 200 and gives (10, 0).
    int smallest = 0, second = 1;
    if (key[0] > key[1])
        std::swap(smallest, second);
    for (int i = 2; i < 4; ++i) {
        if (key[i] < key[smallest]) {
            second = smallest;
            smallest = i;
        } else if (key[i] < key[second]) {
            second = i;
        }
    }
    centre = (rel[smallest] + rel[second]) * 0.5f;
}

} // namespace kelv::vh::ai
