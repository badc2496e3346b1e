#pragma once
// The 45-degree dodge of the aircraft and soldier avoidance plans: the bot
// steps off its course by 45 degrees, to the side away from the obstacle,
// unless the obstacle crosses its course fast, when it always turns the
// same way. The offset is the velocity turned, not normalised, so a faster
// bot steps farther; a bot at rest has none.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

struct AvoidDodge {
    sarn::Vec2 offset; // from the bot's position to the dodge point
    sarn::Vec2 normal; // the right-hand normal of the velocity, (v.z, -v.x)
    float side = 0.0f; // normal . (Q - P)
    bool crossing = false;
    // The obstacle lies in the rear quarter, 135 degrees or more off the course.
    bool behind = false;
};

// P and Q the bot's and the obstacle's positions, v the bot's velocity and
// o the obstacle's unit velocity, all in the ground plane (x, z).
AvoidDodge dodgeOffset(const sarn::Pos2& P, const sarn::Pos2& Q, const sarn::Vec2& v, const sarn::Vec2& o);

} // namespace kelv::vh::ai
