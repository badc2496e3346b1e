#pragma once
// How an aircraft bot flies through a player's controls: one flight law
// turns a wanted direction into throttle, pitch, roll and yaw, working in a
// frame that ignores the bank, damping the rotation and banking into turns;
// the callers add terrain safety, take-off and aiming. Which channel carries
// each of the four is the aircraft's control template's choice. Nothing here
// keeps state: whether the bot is airborne lives in the bot, a roll's
// progress in its statement.
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class AITemplateControlInfo3d;
class Bot;
class IPIControlInfo3d;
class IPIMobile;
class Information;

// What the flight law needs of one aircraft at one step.
struct FlightState {
    sarn::Mat4 transformation; // rows: right, up, forward, position
    sarn::Vec3 rotationalSpeed;
    float shortfall = 0.0f; // the minimum altitude less the altitude ahead
    float minimum = 0.0f;
    float throttleFloor = 0.0f;
    float speed = 0.0f;
    bool onGround = false;
    bool aiming = false;
};

// The flight law's result: the four channel values as written (pitch, roll
// and yaw shaped) and the demands they came from.
struct FlightDemand {
    float throttle = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float pitchDemand = 0.0f;   // after the climb cap, before damping
    float lateralDemand = 0.0f; // before damping
    float bankTerm = 0.0f;      // what rights the wings
};

// The response curve: odd, [-1, 1] onto itself, raising small values.
float flightShape(float x);
// The highest climb measure the speed allows, capped by the template's.
float flightClimbLimit(float speed, float maxClimbAngle);
// The flight law alone, on values.
FlightDemand flightLaw(const sarn::Vec3& desired, const FlightState& state, float maxClimbAngle, float maxRollAngle);

// One step of the roll on a template's values.
bool flightRoll(const AITemplateControlInfo3d& controls, float targetAngle, sarn::io::PlayerInput* input,
                const sarn::Mat4& transformation, bool belowMinimum, const sarn::Vec3& startFacing,
                const sarn::Vec3& sideReference, const sarn::Vec3& angleReference, const sarn::Vec3& previousRight,
                const sarn::Vec3& previousUp, float throttle, bool positiveDirection, bool& wrapped);

class PlaneControl {
public:
    // Fly to a point: near it the aim point is held at a safe height; a bot
    // not yet airborne runs straight ahead and up until it has taken off.
    // False, nothing written, without the record's motion or controls.
    static bool towardsPoint(Bot* bot, Information* information, sarn::Pos3 target, float minimumAltitude,
                             sarn::io::PlayerInput* input);
    // Point the nose along a direction; a low aircraft pulls up first.
    static bool aimAtDirection(Bot* bot, Information* information, const sarn::Vec3& direction, float throttleFloor,
                               float minimumAltitude, sarn::io::PlayerInput* input);
    // The flight law onto the template's channels; false, nothing written,
    // without a 3-D control template.
    static bool towardsDirection(const sarn::Vec3& desired, sarn::io::PlayerInput* input,
                                 const sarn::Mat4& transformation, float shortfall, float minimumAltitude,
                                 bool onGround, IPIMobile* mobile, IPIControlInfo3d* controlInfo, float throttleFloor,
                                 float speed, bool aiming);
    // One step of a full roll about the long axis towards the target angle;
    // below the minimum altitude the wings are levelled and the aircraft
    // climbs out instead. Wrapped tells that the measured angle went round.
    static bool roll(float targetAngle, sarn::io::PlayerInput* input, const sarn::Mat4& transformation,
                     bool belowMinimum, const sarn::Vec3& startFacing, const sarn::Vec3& sideReference,
                     const sarn::Vec3& angleReference, const sarn::Vec3& previousRight,
                     const sarn::Vec3& previousUp, IPIControlInfo3d* controlInfo, float throttle,
                     bool positiveDirection, bool& wrapped);
    // The flight group is cleared only for an aircraft standing on the
    // ground: one in flight keeps its controls.
    static bool resetControls(Bot* bot, Information* information, sarn::io::PlayerInput* input, bool drive,
                              bool look, bool buttons);
};

// The record of the bot's aircraft with its motion, its physics woken; null
// (and the motion null) when either is missing, which no step can fly.
Information* flyingEquipment(Bot* bot, IPIMobile*& mobile);

// The aircraft control template behind a control plug-in; null when missing.
AITemplateControlInfo3d* flightTemplateOf(IPIControlInfo3d* controlInfo);

} // namespace kelv::vh::ai
