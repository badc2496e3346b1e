/*
 * Turns movement input into ramped values, keeps a matrix upright and reads interpolated positions
 * out of a ring of past updates. The functions share no state and work on their arguments alone,
 * so the caller keeps the ramp value, the matrix and the history between calls.
 */
#include "gameobjects/SoldierMotion.h"

#include <algorithm>
#include <cmath>

namespace kelv::vh::gameobjects {

void applyMovementFactors(float input, signed char acceleration, signed char deacceleration, signed char& value)
{
    const int v = value;
    // Worked out in int so that the sum cannot wrap in a signed char: 120 + 20 gives 140, which is
    // then cut to 127.
    int next = v;
    if (input > 0.0f)
        next = std::min(127, std::max(v, 0) + acceleration);
    else if (input < 0.0f)
        next = std::max(-127, std::min(v, 0) - acceleration);
    else if (v > 0)
        next = std::max(0, v - deacceleration);
    else if (v < 0)
        next = std::min(0, v + deacceleration);
    value = static_cast<signed char>(std::clamp(next, -127, 127));
}

float snapMoveInput(float value)
{
    if (value > 0.1f)
        return 1.0f;
    if (value < -0.1f)
        return -1.0f;
    return value;
}

float cleanInputValue(float value)
{
    if (!std::isfinite(value) || std::fabs(value) < 0.001f || value > 99999.0f || value < -99999.0f)
        return 0.0f;
    return value;
}

void orthonormaliseAroundUp(sarn::Mat4& m)
{
    sarn::Vec3 up = m.getRow(1);
    const bool upOk = up.normalize() == 0;
    m.setRow(1, up);
    if (!upOk)
        return;
    sarn::Vec3 forward = m.getRow(2);
    const bool forwardOk = forward.normalize() == 0;
    m.setRow(2, forward);
    if (!forwardOk)
        return;
    sarn::Vec3 side = cross(up, forward);
    const bool sideOk = side.normalize() == 0;
    m.setRow(0, side);
    if (!sideOk)
        return;
    // The given forward need not be at right angles to up, so it is rebuilt from side and up; up
    // keeps its direction.
    forward = cross(side, up);
    forward.normalize();
    up = cross(forward, side);
    up.normalize();
    m.setRow(2, forward);
    m.setRow(1, up);
}

sarn::Pos3 lookBackPosition(const std::array<sarn::Pos3, c_positionHistorySize>& history, std::uint32_t nextIndex, float lag,
                            float simulationFps)
{
    const float step = 1.0f / simulationFps;
    float t = lag / step;
    // The clamp below would let NaN through, and converting that to int is undefined.
    if (!std::isfinite(t))
        t = 0.0f;
    // Integer and fraction towards zero; the whole part is clamped before it
    // becomes an integer.
    float wholePart = 0.0f;
    const float frac = std::modf(t, &wholePart);
    const int whole = static_cast<int>(std::clamp(wholePart, -64.0f, static_cast<float>(c_maxLookBackUpdates)));
    // With nextIndex 3 and a lag of 2.5 updates, whole is 2 and g is 0; prev wraps to 15, and the
    // result lies halfway between those two entries.
    int g = static_cast<int>(nextIndex % c_positionHistorySize) - 1 - whole;
    // One wrap is enough: the lowest g is 0 - 1 - 14 = -15, which becomes slot 1.
    if (g < 0)
        g += c_positionHistorySize;
    if (g > c_positionHistorySize - 1)
        g = c_positionHistorySize - 1;
    const int prev = g > 0 ? g - 1 : c_positionHistorySize - 1;
    const sarn::Pos3& older = history[static_cast<std::size_t>(prev)];
    return older + (history[static_cast<std::size_t>(g)] - older) * (1.0f - frac);
}

} // namespace kelv::vh::gameobjects
