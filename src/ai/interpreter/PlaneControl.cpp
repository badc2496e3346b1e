/*
 * Turns a wanted point, direction or roll angle into throttle, pitch, roll and yaw for an aircraft
 * bot. Points and directions are first adapted to the terrain and to take-off; towardsDirection
 * then gathers a FlightState, runs flightLaw on plain values and writes the results to the
 * channels the template names. A full roll goes its own way: flightRoll reads the present channel
 * values, corrects them by measured errors and writes them back, so it needs the input to survive
 * between steps.
 */
#include "ai/interpreter/PlaneControl.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/AIEnums.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/interpreter/ControlFunctions.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InputChannels.h"
#include "ai/interpreter/MouseControl.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"

namespace kelv::vh::ai {

namespace io = sarn::io;
using sarn::Vec3;

namespace {

constexpr const char* c_file = "AIPlanInterpreter/PlaneControl";
constexpr float c_halfPi = 1.5707964f;
constexpr float c_pi = 3.1415927f;
constexpr float c_twoPi = 6.2831855f;

// NaN falls to the low end, so a poisoned value never travels on.
float clampTo(float x, float lo, float hi) { return x > lo ? (x < hi ? x : hi) : lo; }
float clampUnit(float x) { return clampTo(x, -1.0f, 1.0f); }
float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// The pull-up share; a minimum of 0 has no share between, only below it or not.
float pullUpShare(float shortfall, float minimum)
{
    if (minimum == 0.0f)
        return shortfall > 0.0f ? 1.0f : 0.0f;
    // With a minimum of 100, an altitude ahead of 75 is a shortfall of 25 and a share of 0.25.
    return clampTo(shortfall / minimum, 0.0f, 1.0f);
}

bool isAirborne(Bot* bot)
{
    // A null bot, or one that is no BotMain, counts as on the ground.
    auto* main = dynamic_cast<BotMain*>(bot);
    return main && main->isAirBorn();
}

// Airborne once high and fast enough; the caller goes on with what it read.
void detectTakeOff(Bot* bot, Information* information, float speed)
{
    auto* main = dynamic_cast<BotMain*>(bot);
    if (main == nullptr || main->isAirBorn())
        return;
    if (information->getAltitude() > 50.0f && speed > 0.5f * maxSpeedOf(information))
        main->event_airborn();
}

// v / |v| x length, or v x length at rest.
Vec3 lookAhead(const Vec3& v, float speed, float length)
{
    return speed > 0.0f ? v * (length / speed) : v * length;
}

IPIControlInfo3d* flightControlsOf(Information* information)
{
    return dynamic_cast<IPIControlInfo3d*>(information->getPlugIn(IPKControlInfo));
}

constexpr io::PlayerInputMap c_flightChannels[] = {io::PIYaw, io::PIRoll, io::PIPitch, io::PIThrottle};
constexpr io::PlayerInputMap c_lookChannels[] = {io::PIMouseLookX, io::PIMouseLookY};
constexpr io::PlayerInputMap c_buttonChannels[] = {io::PIFire,   io::PIAltFire, io::PIMenuSelect1,
                                                   io::PIMenuSelect2, io::PIMenuSelect3, io::PICrouch,
                                                   io::PILie,    io::PIUse,     io::PIReload};

template <std::size_t N>
void clear(io::PlayerInput* input, const io::PlayerInputMap (&channels)[N])
{
    for (io::PlayerInputMap c : channels)
        writeInput(input, c, 0.0f);
}

float rollAngle(const Vec3& right, const Vec3& sideReference, const Vec3& angleReference)
{
    const float b = std::acos(clampUnit(sarn::dot(right, angleReference))) - c_halfPi;
    return sarn::dot(sideReference, right) < 0.0f ? c_twoPi - b : b;
}

} // namespace

Information* flyingEquipment(Bot* bot, IPIMobile*& mobile)
{
    Information* own = equipmentOf(bot);
    mobile = own ? dynamic_cast<IPIMobile*>(own->getPlugIn(IPKMobile)) : nullptr;
    if (mobile == nullptr)
        return nullptr;
    wakePhysics(own);
    return own;
}

AITemplateControlInfo3d* flightTemplateOf(IPIControlInfo3d* controlInfo)
{
    return controlInfo ? dynamic_cast<AITemplateControlInfo3d*>(controlTemplateOf(controlInfo)) : nullptr;
}

float flightShape(float x)
{
    return x >= 0.0f ? std::log10(1.0f + 9.0f * x) : -std::log10(1.0f - 9.0f * x);
}

float flightClimbLimit(float speed, float maxClimbAngle)
{
    const float v = clampTo(speed / 43.0f, 0.0f, 1.0f);
    // 2.3025851 is ln 10, so the exponential falls from 10 at rest to 1 at speed 43. The limit
    // runs from -0.5 at rest through about 0.13 at half that speed to 0.333; below 0 it asks for a
    // lowered nose.
    const float c = (std::exp((1.0f - v) * 2.3025851f) - 1.0f) / 9.0f * -0.833f + 0.333f;
    return std::min(c, maxClimbAngle);
}

FlightDemand flightLaw(const Vec3& desired, const FlightState& s, float maxClimbAngle, float maxRollAngle)
{
    Vec3 d = desired;
    d.normalize();
    const sarn::Mat4& m = s.transformation;
    const Vec3 R = m.getRow(0);
    const Vec3 U = m.getRow(1);
    const Vec3 F = m.getRow(2);
    const Vec3 W(0.0f, 1.0f, 0.0f);
    // Rh, U0 and F are the axes the aircraft would have at this heading and pitch with its wings
    // level. Demands are made in them and projected on the real axes at the end, so a bank does
    // not change what is asked.
    Vec3 Rh = sarn::cross(W, F);
    Rh.normalize();
    const Vec3 Fh = sarn::cross(Rh, W);
    const Vec3 U0 = sarn::cross(F, Rh);

    const bool behind = sarn::dot(d, F) < 0.0f || sarn::dot(d, Fh) < 0.0f;
    const float q = sarn::dot(s.rotationalSpeed, Rh);
    const float r = sarn::dot(s.rotationalSpeed, U0);
    const float p = sarn::dot(s.rotationalSpeed, F);

    const float G = pullUpShare(s.shortfall, s.minimum);
    const float H = flightClimbLimit(s.speed, maxClimbAngle);
    float B;
    // U0.y is the cosine of the pitch, so the first case also keeps the division below from a
    // zero. With H at 0.3 and U0.y at 0.8 the cap is 0.375 nose down and 0.24 nose up.
    if (U0.y <= 0.0f)
        B = 1.0f;
    else if (F.y <= 0.0f)
        B = H / U0.y;
    else if (H >= 0.0f)
        B = H * U0.y;
    else
        B = H * (1.0f - U0.y);

    FlightDemand out;
    // A floor that is no number counts as none.
    out.throttle = clampTo(s.throttleFloor > G ? s.throttleFloor : G, 0.0f, 1.0f);
    const float dr = sarn::dot(d, Rh);
    // On the ground the aircraft runs straight. For a target behind, the sign alone asks a full
    // turn, since dr would fade to 0 towards dead astern.
    float L = s.onGround ? 0.0f : (behind ? sign(dr) : dr);
    // The pull-up takes its share first: G at 0.25 and a capped climb of 0.2 give 0.25 + 0.75 x
    // 0.2 = 0.4, and at G = 1 the target's height no longer counts. When aiming, a demand of -0.05
    // gives log10(1.9), about 0.28, and is raised to a dive of 0.3.
    float D = G + (1.0f - G) * std::min(sarn::dot(d, U0), B);
    // A target nearly ahead and below is dived at with some will.
    if (s.aiming && D < 0.0f && sarn::dot(d, F) > 0.9f && L < 0.1f)
        D = -clampTo(std::log10(1.0f - 18.0f * D), 0.3f, 1.0f);
    // Placed after the pull-up so that it wins over it: a nose above the speed's limit is pushed
    // down even near the ground, by about 0.74 for an excess of 0.5.
    if (F.y > H)
        D = std::min(D, -std::log10(9.0f * (F.y - H) + 1.0f));
    out.pitchDemand = D;
    out.lateralDemand = L;

    D = clampUnit(D + clampUnit(q));
    L = clampUnit(L - 0.1f * clampUnit(r));
    // A negative pitch value raises the nose. Banked until U points along Rh, a lateral demand of
    // 0.5 becomes a pitch of -0.5: the pull makes the turn.
    const float pitch = clampUnit(-(D * sarn::dot(U0, U) + L * sarn::dot(Rh, U)));
    const float yaw = clampUnit(D * sarn::dot(R, U0) + L * sarn::dot(R, Rh));
    // k is 0 with level wings and positive with the right wing high. Past a vertical bank 0.3
    // becomes 1.7, so the term keeps growing towards upside down; at k = 1 both forms give 1 and
    // nothing jumps.
    const float k = sarn::dot(U0, R);
    // Upside down, the bank term drives the wings back over.
    out.bankTerm = sarn::dot(U0, U) >= 0.0f ? k : 2.0f * sign(k) - k;
    // The lateral demand becomes the bank wanted. From a pitch demand of 0.866 it fades: 0.933
    // halves it and 1 removes it. D is clamped by now, so the factor does not turn negative.
    float T = L;
    // A hard pull leaves no room for a bank.
    if (D >= 0.866f)
        T *= (1.0f - D) / 0.134f;
    T = clampTo(T, -maxRollAngle, maxRollAngle);
    // With no roll rate the output is 0 where bankTerm cancels T: a T of 0.5 settles with k at
    // -0.5, a bank of 30 degrees to the right. The clamp above thus bounds the bank.
    const float roll = clampUnit(0.5f * clampUnit(p) + T + out.bankTerm);

    out.pitch = flightShape(pitch);
    out.roll = flightShape(roll);
    out.yaw = flightShape(yaw);
    return out;
}

bool PlaneControl::towardsDirection(const Vec3& desired, io::PlayerInput* input, const sarn::Mat4& transformation,
                                    float shortfall, float minimumAltitude, bool onGround, IPIMobile* mobile,
                                    IPIControlInfo3d* controlInfo, float throttleFloor, float speed, bool aiming)
{
    checkpointPassed(c_file, 402);
    AITemplateControlInfo3d* t = flightTemplateOf(controlInfo);
    if (t == nullptr)
        return missingControlTemplate(controlInfo ? controlInfo->getOwner() : nullptr, "PlaneControl");
    FlightState state;
    state.transformation = transformation;
    state.rotationalSpeed = mobile ? mobile->getRotationalSpeed() : Vec3();
    state.shortfall = shortfall;
    state.minimum = minimumAltitude;
    state.throttleFloor = throttleFloor;
    state.speed = speed;
    state.onGround = onGround;
    state.aiming = aiming;
    const FlightDemand out = flightLaw(desired, state, t->m_maxClimbAngle, t->m_maxRollAngle);
    bool& warned = t->m_noChannelWarned;
    writeInput(input, t->m_driveThrottleControl, out.throttle, warned);
    writeInput(input, t->m_drivePitchControl, out.pitch, warned);
    writeInput(input, t->m_driveRollControl, out.roll, warned);
    writeInput(input, t->m_driveTurnControl, out.yaw, warned);
    return true;
}

bool PlaneControl::towardsPoint(Bot* bot, Information* information, sarn::Pos3 target, float minimumAltitude,
                                io::PlayerInput* input)
{
    auto* mobile = information ? dynamic_cast<IPIMobile*>(information->getPlugIn(IPKMobile)) : nullptr;
    if (mobile == nullptr)
        return false;
    const sarn::Mat4 m = information->getTransformation();
    const sarn::Pos3 position = information->getPosition();
    const float dx = target.x - position.x;
    const float dz = target.z - position.z;
    const float s2 = dx * dx + dz * dz;
    if (s2 < 10000.0f) {
        // Near the target the aim point stays at a safe height, and not
        // below the aircraft, blending back to the given height at 100.
        float e = position.y;
        if (IAIEnvironment* world = IAIEnvironment::instance) {
            const float ground = std::max(world->getHeight(target.x, target.z), world->getWaterLevel(target.x, target.z));
            e = std::max(ground + minimumAltitude, position.y);
        }
        // With e at 80, a target height of 20 and 50 to go, s2 is 2500 and the aim height 80 - 60
        // x 0.25 = 65. The result can raise the target but not lower it.
        const float lifted = e + (target.y - e) * s2 * 0.0001f;
        if (target.y < lifted)
            target.y = lifted;
    }
    const Vec3 v = mobile->getSpeed();
    const float speed = v.length();
    const Vec3 ahead = lookAhead(v, speed, 100.0f);
    // Read before detectTakeOff, so the step that raises the event still steers as on the ground.
    const bool airborne = isAirborne(bot);
    detectTakeOff(bot, information, speed);
    float alt = information->getAltitude(ahead);
    // The vector is 100 long, so -50 means a dive steeper than 30 degrees.
    if (ahead.y < -50.0f) {
        // Diving steeply, the ground ahead on the level counts too.
        Vec3 flat(ahead.x, 0.0f, ahead.z);
        flat.normalize();
        alt = std::min(alt, information->getAltitude(flat * 100.0f));
    }
    // Overrides the height set above. The aim point keeps its x and z, but onGround zeroes the
    // lateral demand, so the climb alone takes effect.
    if (!airborne)
        target.y = 200.0f;
    Vec3 direction = target - position;
    if (direction.lengthSqr() > 0.0f)
        direction.normalize();
    else
        direction = m.getRow(2);
    IPIControlInfo3d* controls = flightControlsOf(information);
    if (controls == nullptr)
        return missingControlTemplate(information, "PlaneControl");
    return towardsDirection(direction, input, m, minimumAltitude - alt, minimumAltitude, !airborne, mobile, controls,
                            1.0f, speed, false);
}

bool PlaneControl::aimAtDirection(Bot* bot, Information* information, const Vec3& direction, float throttleFloor,
                                  float minimumAltitude, io::PlayerInput* input)
{
    auto* mobile = information ? dynamic_cast<IPIMobile*>(information->getPlugIn(IPKMobile)) : nullptr;
    if (mobile == nullptr)
        return false;
    const Vec3 v = mobile->getSpeed();
    const float speed = v.length();
    // The larger shortfall of two points counts, this one and the same without its vertical part.
    // With a minimum of 100 and 75 found the shortfall is 50, a share of 0.5.
    const Vec3 ahead = lookAhead(v, speed, 50.0f);
    // Doubled, so the pull-up is full at half the minimum.
    const float shortfall = std::max(2.0f * (minimumAltitude - information->getAltitude(ahead)),
                                     2.0f * (minimumAltitude - information->getAltitude(Vec3(ahead.x, 0.0f, ahead.z))));
    Vec3 d = direction;
    const bool airborne = isAirborne(bot);
    if (!airborne) {
        d.y = 0.3333f;
        detectTakeOff(bot, information, speed);
    }
    IPIControlInfo3d* controls = flightControlsOf(information);
    if (controls == nullptr)
        return missingControlTemplate(information, "PlaneControl");
    return towardsDirection(d, input, information->getTransformation(), shortfall, minimumAltitude, !airborne, mobile,
                            controls, throttleFloor, speed, true);
}

bool flightRoll(const AITemplateControlInfo3d& t, float targetAngle, io::PlayerInput* input,
                const sarn::Mat4& transformation, bool belowMinimum, const Vec3& startFacing,
                const Vec3& sideReference, const Vec3& angleReference, const Vec3& previousRight,
                const Vec3& previousUp, float throttle, bool positiveDirection, bool& wrapped)
{
    // The corrections start from the values the channels hold now, so clearing the input between
    // two steps of a roll restarts them from 0.
    float yaw = readInput(input, t.m_driveTurnControl);
    float pitch = readInput(input, t.m_drivePitchControl);
    float rollValue = readInput(input, t.m_driveRollControl);
    const Vec3 R = transformation.getRow(0);
    const Vec3 U = transformation.getRow(1);
    const Vec3 F = transformation.getRow(2);

    float pitchError, pitchChange = 0.0f, rollError, rollChange, yawError = 0.0f, yawChange = 0.0f;
    if (!belowMinimum) {
        // a is 0 while the up axis is at a right angle to the starting facing. Upright, with U.y
        // at 1, the whole drift goes to pitch; on the side, with U.y at 0, it all goes to yaw.
        const float a = std::acos(clampUnit(sarn::dot(U, startFacing))) - c_halfPi;
        pitchError = a * U.y;
        pitchChange = a * (U.y - previousUp.y);
        yawError = a * (1.0f - U.y);
        yawChange = a * (previousUp.y - U.y);
        const float b = rollAngle(R, sideReference, angleReference);
        const float g = rollAngle(previousRight, sideReference, angleReference);
        rollError = b - targetAngle;
        rollChange = b - g;
        // A climb-out step leaves the caller's value as it was. In a positive roll a measured
        // change of -6.0 becomes about 0.28, the small step across the seam.
        wrapped = false;
        if (positiveDirection && rollChange < -c_pi) {
            rollChange += c_twoPi;
            wrapped = true;
        } else if (!positiveDirection && rollChange > c_pi) {
            rollChange = c_twoPi - rollChange;
            wrapped = true;
        }
    } else {
        // Climb out with the wings level.
        throttle = 1.0f;
        // 1.00001 keeps the divisor above 0 with a wing straight up. A limit of 0.5 with nose and
        // wings level gives about -0.5.
        pitchError = -std::min((t.m_maxClimbAngle - std::asin(clampUnit(F.y))) / (1.00001f - std::fabs(R.y)), c_halfPi);
        // Level wings give 0 and a raised right wing a negative s: about -0.52 for R.y at 0.5.
        // Upside down that becomes about -2.62, the way back to upright and not just to level
        // wings.
        float s = std::acos(clampUnit(R.y)) - c_halfPi;
        if (U.y < 0.0f)
            s = sign(s) * c_pi - s;
        rollError = -s;
        rollChange = s;
    }
    updateAngle(pitchError, pitchChange, pitch, t.m_pitchSensitivity, t.m_pitchLookAhead, t.m_pitchScale);
    updateAngle(rollError, rollChange, rollValue, t.m_rollSensitivity, t.m_rollLookAhead, t.m_rollScale);
    if (!belowMinimum)
        updateAngle(yawError, yawChange, yaw, t.m_yawSensitivity, t.m_yawLookAhead, t.m_yawScale);
    else
        yaw = 0.0f;
    bool& warned = t.m_noChannelWarned;
    writeInput(input, t.m_driveThrottleControl, throttle, warned);
    writeInput(input, t.m_drivePitchControl, pitch, warned);
    writeInput(input, t.m_driveRollControl, rollValue, warned);
    writeInput(input, t.m_driveTurnControl, yaw, warned);
    return true;
}

bool PlaneControl::roll(float targetAngle, io::PlayerInput* input, const sarn::Mat4& transformation,
                        bool belowMinimum, const Vec3& startFacing, const Vec3& sideReference,
                        const Vec3& angleReference, const Vec3& previousRight, const Vec3& previousUp,
                        IPIControlInfo3d* controlInfo, float throttle, bool positiveDirection, bool& wrapped)
{
    checkpointPassed(c_file, 694);
    // Without a template the roll is still measured, so its statement
    // follows the turns; nothing is written.
    static const AITemplateControlInfo3d none;
    const AITemplateControlInfo3d* t = flightTemplateOf(controlInfo);
    return flightRoll(t ? *t : none, targetAngle, t ? input : nullptr, transformation, belowMinimum, startFacing,
                      sideReference, angleReference, previousRight, previousUp, throttle, positiveDirection, wrapped);
}

bool PlaneControl::resetControls(Bot* bot, Information* information, io::PlayerInput* input, bool drive, bool look,
                                 bool buttons)
{
    checkpointPassed(c_file, 836);
    // Without the record's motion the aircraft cannot be known to stand, so
    // its flight controls stay.
    bool stopped = false;
    if (!isAirborne(bot) && information)
        if (auto* mobile = dynamic_cast<IPIMobile*>(information->getPlugIn(IPKMobile)))
            stopped = mobile->getSpeedMagnitude() < 0.1f;
    if (stopped && drive)
        clear(input, c_flightChannels);
    if (look)
        clear(input, c_lookChannels);
    if (buttons)
        clear(input, c_buttonChannels);
    // True also when the flight channels were kept, so the result does not tell which groups were
    // cleared.
    return true;
}

} // namespace kelv::vh::ai
