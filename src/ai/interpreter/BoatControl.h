#pragma once
// How a bot sails a boat through its rudder (PIYaw) and throttle: the
// manoeuvre decision says whether to drive or turn on the spot, a clamped
// speed difference works the throttle, the sine of the heading error damped
// by the yaw rate and shaped by a logarithmic curve works the rudder, and
// the speed limit shrinks with the heading error and with tight water (the
// path-map level at the boat).
#include "base/math/Vector.h"
#include "io/Input.h"

namespace kelv::vh::ai {

class BAPAMoveTo;
class Bot;
class Information;

class BoatControl {
public:
    // stopped: the forward speed is within 1 of zero (or there is no boat).
    static bool resetControls(Bot* bot, bool move, bool look, bool fire, bool& stopped);
    // False when the manoeuvre decision fails, nothing written.
    static bool towardsDirection(Bot* bot, Information* boat, sarn::Vec2 direction, BAPAMoveTo* statement,
                                 sarn::io::PlayerInput* input, float maxSpeed);
    // wanted, headingError and current are the decision's throttle, steering
    // and motion. False, nothing written, without the boat's motion or its
    // mobile template.
    static bool speedControl(Information* boat, const sarn::Vec2& direction, float wanted, float headingError,
                             BAPAMoveTo* statement, float maxSpeed, sarn::io::PlayerInput* input, float current);
    // The share of the template's speed by the heading error and how open
    // the water is.
    static float speedFactor(float error, int level, int minLevel);
    // sign(x) log10(1 + 9|x|): 0 at 0, +-1 at +-1.
    static float shape(float x);
};

} // namespace kelv::vh::ai
