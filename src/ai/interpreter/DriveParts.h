#pragma once
// What the vehicle entries and controls share: signs and clamps that give 0
// for a value that is no number, the two ways a step ends early, and the
// move statement's current path point.
#include <cmath>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPAMoveTo;
class BAPAMoveToDirection;
class BAPCondition;
class Bot;
class BotScript;
class Information;
class IPIMobile;

inline float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
inline float clampTo(float v, float low, float high) { return v < low ? low : (v > high ? high : (v == v ? v : 0.0f)); }
inline float clampUnit(float v) { return clampTo(v, -1.0f, 1.0f); }
inline sarn::Vec2 unitOf(sarn::Vec2 v)
{
    v.normalize();
    return v;
}

// Not ok, finished. Always true.
bool failStep(bool& ok, bool& done);
// Whether a step goes on: not for a statement of another kind (failed) or
// one whose break condition holds (done); otherwise done is false.
bool stepGoesOn(bool ofItsKind, BAPCondition* breakCondition, Bot* bot, bool& ok, bool& done);
// Advances the move and takes the point to steer to; false, not ok and
// finished, when there is none.
bool takePathPoint(BAPAMoveTo* move, Bot* bot, bool& ok, bool& done, sarn::Pos2& point);
// The move along a direction and the bot's vehicle with its motion; null
// when the step ends here (broken off, or failed without them).
Information* lineMover(BotScript* statement, Bot* bot, bool& ok, bool& done, BAPAMoveToDirection*& move,
                       IPIMobile*& mobile);

} // namespace kelv::vh::ai
