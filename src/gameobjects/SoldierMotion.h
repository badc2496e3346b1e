#pragma once
// The arithmetic of a soldier's movement that needs no soldier: the ramps of
// its movement values, the cleaning of its input, the upright correction of
// its axes and the look-back into its position history.
#include <array>
#include <cstdint>

#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::vh::gameobjects {

// Only the sign of input counts: a held key adds acceleration (a value of the
// other sign first jumps to 0), a released one takes deacceleration off
// towards 0 without crossing it. The value stays within -127..127.
void applyMovementFactors(float input, signed char acceleration, signed char deacceleration, signed char& value);

// Above 0.1 becomes 1, below -0.1 becomes -1; the band between stays.
float snapMoveInput(float value);
// Tiny (below 0.001 in magnitude), huge (beyond 99999) and non-finite values
// count as 0.
float cleanInputValue(float value);

// Rebuilds the axes of m around its up axis (row 1): up, forward (row 2),
// then side = up x forward, forward = side x up, up = forward x side, each
// normalised; stops at the first axis that degenerates, keeping what it
// wrote so far.
void orthonormaliseAroundUp(sarn::Mat4& m);

constexpr int c_positionHistorySize = 16;
// The whole look-back is capped so that both entries lie inside the ring.
constexpr int c_maxLookBackUpdates = 14;

// The position lag seconds ago, interpolated between the two updates around
// it. nextIndex is the slot the next update writes; the newest entry is the
// one before it.
sarn::Pos3 lookBackPosition(const std::array<sarn::Pos3, c_positionHistorySize>& history, std::uint32_t nextIndex, float lag,
                            float simulationFps);

} // namespace kelv::vh::gameobjects
