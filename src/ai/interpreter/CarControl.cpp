/*
 * Works a wheeled vehicle's turn and throttle channels from the manoeuvre decision, and zeroes its
 * inputs on release. drive is the shared step: it corrects the heading error for the rolling
 * direction, then takes either full lock with a creeping throttle or damped steering under a speed
 * limit. That limit comes from the terrain normals sampled by bumpiness and from the vehicle's
 * roll. CarControl itself keeps no state between calls.
 */
#include "ai/interpreter/DriveParts.h"
#include "ai/interpreter/CarControl.h"

#include <cmath>

#include "ai/core/SCurve.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "world/ITerrain.h"

namespace kelv::vh::ai {

namespace io = sarn::io;

namespace {

bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The largest angle between neighbouring normals from p along 20 units of
// travel: the start normal and 20 samples, t from 0 by 0.05 while t <= 1.
float sideBumpiness(sarn::collision::ITerrain& terrain, const sarn::Pos2& p, const sarn::Vec2& u)
{
    sarn::Vec3 previous(0.0f, 1.0f, 0.0f);
    terrain.getNormal(p.x, p.y, previous);
    float largest = 0.0f;
    const sarn::Vec2 reach = u * 20.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const sarn::Pos2 q = p + reach * t;
        sarn::Vec3 normal(0.0f, 1.0f, 0.0f);
        terrain.getNormal(q.x, q.y, normal);
        // Rounding can push the product of two unit normals just past 1, where acos gives no
        // number; the clamp prevents that and caps the angle at 90 degrees.
        const float c = clampTo(sarn::dot(previous, normal), 0.0f, 1.0f);
        const float angle = std::acos(c) * 57.2957763671875f;
        if (angle > largest)
            largest = angle;
        // Each sample is compared with its neighbour, not with the start, so an even slope counts
        // as smooth however steep it is.
        previous = normal;
    }
    return largest;
}

} // namespace

// travel has to be of unit length, as the 20 units of reach are measured by it.
float CarControl::bumpiness(Information* vehicle, IPIPhysical* physical, const sarn::Vec2& travel)
{
    sarn::collision::ITerrain* terrain = sarn::collision::terrainBase;
    if (terrain == nullptr || travel.lengthSqr() == 0.0f || !std::isfinite(travel.x) || !std::isfinite(travel.y))
        return 0.0f;
    const sarn::Mat4 m = vehicle->getTransformation();
    const sarn::Vec3 position = m.getRow(3);
    const sarn::Vec3 right = m.getRow(0);
    const sarn::LocalBoundingBox& box = physical->getLocalBoundingBox();
    const sarn::Vec3 left = position + right * box.m_min.x;
    const sarn::Vec3 rightSide = position + right * box.m_max.x;
    // Never read the terrain at a point that is no place.
    if (!finite(left) || !finite(rightSide))
        return 0.0f;
    return sideBumpiness(*terrain, sarn::Pos2(left.x, left.z), travel) +
           sideBumpiness(*terrain, sarn::Pos2(rightSide.x, rightSide.z), travel);
}

bool CarControl::drive(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile, IPIPhysical* physical,
                       io::PlayerInput* input, float maxSpeed, float wantedDirection, float headingError,
                       float movingDirection, float fullLockAbove, bool clampTurn)
{
    const AITemplateControlInfo* t = controlTemplateOf(controlInfo);
    if (vehicle == nullptr || mobile == nullptr || physical == nullptr)
        return false;
    if (t == nullptr)
        return missingControlTemplate(vehicle, "CarControl");
    auto write = [&](int channel, float value) { writeInput(input, channel, value, t->m_noChannelWarned); };
    if (!std::isfinite(headingError))
        headingError = 0.0f;
    const sarn::Vec3 velocity = mobile->getSpeed();
    float n = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (!std::isfinite(n))
        n = 0.0f;
    // The car rolls the other way from the one wanted: the steering acts reversed.
    if (wantedDirection != 0.0f && wantedDirection != movingDirection)
        headingError = -headingError;
    const float s = signOf(headingError);
    if (wantedDirection == 0.0f || std::fabs(headingError) > fullLockAbove) {
        write(t->m_driveTurnControl, s);
        // Above a speed of 2 the car coasts; otherwise the throttle is the wanted direction, or
        // forward when there is none.
        write(t->m_driveThrottleControl, n > 2.0f ? 0.0f : (wantedDirection != 0.0f ? wantedDirection : 1.0f));
        return true;
    }
    const sarn::Vec2 travel = n > 0.0f ? sarn::Vec2(velocity.x / n, velocity.z / n) : sarn::Vec2();
    const float rough = bumpiness(vehicle, physical, travel);

    const sarn::Mat4 m = vehicle->getTransformation();
    const sarn::Vec3 spin = mobile->getRotationalSpeed();
    const float yaw = sarn::dot(spin, m.getRow(1));
    // The damping is strongest near a zero error. With an error of 0.1 and a yaw of 0.4 it is 0.4
    // / 4 = 0.1, so the turn is 0: the car already swings fast enough.
    const float turnDamping = clampTo(yaw / (30.0f * std::fabs(headingError) + 1.0f), -10.0f, 10.0f);
    float turn = headingError - turnDamping;
    if (clampTurn)
        turn = clampTo(turn, -1.0f, 1.0f);

    // Rough ground lowers the limit from 20 but not under 2. Roll is applied after that floor and
    // can go below it: a roll of 0.1 halves the limit.
    float limit = 20.0f * (1.0f - SCurve::calculate(rough * t->m_maxSpeedBumpinessFallOff));
    if (limit < 2.0f)
        limit = 2.0f;
    const float roll = sarn::dot(spin, m.getRow(2));
    if (std::isfinite(roll))
        limit = limit / (10.0f * std::fabs(roll) + 1.0f);
    // An infinite maxSpeed ends up at the limit, one that is not a number at 0.
    const float v = maxSpeed > limit ? limit : (std::isfinite(maxSpeed) ? maxSpeed : 0.0f);
    const float e = v * wantedDirection - n;
    // At speed 5 with 10 wanted, e is 5 and the damping 5 / 151, about 0.03, so the throttle
    // clamps to 1. Close to the wanted speed the damping grows and cuts the throttle early.
    const float speedDamping = clampTo(n / (1.0f + 30.0f * std::fabs(e)), -10.0f, 10.0f);
    write(t->m_driveTurnControl, turn);
    write(t->m_driveThrottleControl, clampTo(2.0f * (e - speedDamping), -1.0f, 1.0f));
    return true;
}

// The direction itself is not used here: headingError already stands for it. The turn value is
// left unclamped.
bool CarControl::controlTowardsDirection(Information* vehicle, IPIControlInfo* controlInfo, IPIMobile* mobile,
                                         IPIPhysical* physical, io::PlayerInput* input, const sarn::Vec2&,
                                         float maxSpeed, float wantedDirection, float headingError,
                                         float movingDirection)
{
    return drive(vehicle, controlInfo, mobile, physical, input, maxSpeed, wantedDirection, headingError,
                 movingDirection, c_carFullLockError, false);
}

// The throttle is zeroed without a look at the speed, so the car may still roll when this returns
// true.
bool CarControl::resetControls(io::PlayerInput* input, bool steering, bool look, bool buttons)
{
    if (steering)
        zeroInputs(input, {io::PIYaw, io::PIRoll, io::PIPitch, io::PIThrottle});
    if (look)
        zeroInputs(input, {io::PIMouseLookX, io::PIMouseLookY});
    if (buttons)
        zeroInputs(input, {io::PIFire, io::PIAltFire, io::PIMenuSelect1, io::PIMenuSelect2, io::PIMenuSelect3,
                           io::PICrouch, io::PILie, io::PIUse, io::PIReload});
    return true;
}

} // namespace kelv::vh::ai
