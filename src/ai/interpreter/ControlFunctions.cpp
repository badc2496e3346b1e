/*
 * Nudges control channels towards the value that removes an error, and works out where rays,
 * segments and boxes meet. The linear and angle regulators divide the last change by the AI step's
 * length to get a rate, project the error one look-ahead on, pick a factor from the band it falls
 * in and take the scaled error off the channel. A positive gain therefore lowers the channel for a
 * positive error. The update functions pass a checkpoint and leave the work to shared helpers, so
 * a change in a helper reaches the Debug twin as well.
 */
#include "ai/interpreter/ControlFunctions.h"

#include <cmath>

#include "ai/core/Checkpoints.h"
#include "ai/core/IAITimer.h"
#include "ai/core/PlaneTools.h"

namespace kelv::vh::ai {

namespace {

constexpr const char* c_file = "AIPlanInterpreter/ControlFunctions";

float sign(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// A NaN fails both comparisons and comes back as it is, whereas sign turns it into 0.
float clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

// The AI step's length; 0 when there is no clock, which the callers treat
// as "no step": a rate divided by it would not be finite.
float stepLength()
{
    const float step = IAITimer::instance ? IAITimer::instance->getTimeIncrease() : 0.0f;
    return step > 0.0f && std::isfinite(step) ? step : 0.0f;
}

// The factor of the band the value falls in: below the first edge, from it
// below the second, and so on; 0 means the channel is left alone. A value
// that is no number falls in the last band.
float factor(float value, const float (&edges)[4], const float (&factors)[5])
{
    int band = 0;
    // An edge belongs to the band above it: with edges 0.5, 1, 2 and 4 a value of 1 takes the
    // third factor, and 4 or more takes the fifth.
    while (band < 4 && !(value < edges[band]))
        ++band;
    return factors[band];
}

// The angle factors are 180/pi times 0.5, 1 and 1.5 for a growing error and
// 0.01, 0.2, 0.8 and 1 otherwise.
constexpr float c_growing[5] = {28.647888f, 28.647888f, 57.295776f, 85.943665f, 85.943665f};
// The leading 0 is the dead band: a small error that is not growing leaves the channel alone,
// while c_growing has no 0 and corrects even the smallest error.
constexpr float c_shrinking[5] = {0.0f, 0.57295775f, 11.459155f, 45.83662f, 57.295776f};

// With target 10, current 7, previous 6.9, a step of 0.1 and a look-ahead and tolerance of 1, the
// rate is 1 and the predicted error 2. That is 0.2 of the target, so the factor is 1, and a gain
// of -1 raises the channel by 1 x 2 x 0.1 = 0.2.
void linear(float target, float current, float previous, float& channel, float gain, float lookAhead, float t)
{
    const float step = stepLength();
    if (step == 0.0f)
        return;
    const float rate = (current - previous) / step;
    const float error = target - (current + rate * lookAhead);
    const float s = sign(error);
    const float magnitude = std::fabs(error);
    // A target of 0 has no relative error, so the bands then apply to the absolute one.
    const float relative = target == 0.0f ? magnitude : magnitude / std::fabs(target);
    const float edges[4] = {0.01f * t, 0.05f * t, 0.1f * t, 0.4f * t};
    static constexpr float towards[5] = {0.02f, 0.27f, 0.55f, 1.0f, 1.0f};
    static constexpr float away[5] = {0.0f, 0.02f, 0.27f, 0.55f, 1.0f};
    // A positive product means the value already moves towards the target. A value at rest uses
    // the other table, whose first factor is 0.
    const float k = factor(relative, edges, rate * s > 0.0f ? towards : away);
    if (k == 0.0f)
        return;
    channel = clamp1(channel - k * magnitude * (s * gain * step));
}

// An error of 0.1 that did not change, with gain and tolerance 1 and a step of 0.1, lies beyond
// the last edge. The channel drops by 0.1 x 0.1 x 57.3, about 0.57.
void angle(float error, float change, float& channel, float gain, float lookAhead, float t)
{
    const float step = stepLength();
    if (step == 0.0f)
        return;
    const float rate = change / step;
    const float predicted = error + rate * lookAhead;
    const float s = sign(predicted);
    const float magnitude = std::fabs(predicted);
    // The edges are 0.5, 1, 2 and 4 degrees in radians, scaled by the tolerance.
    const float edges[4] = {0.008726646f * t, 0.017453292f * t, 0.034906585f * t, 0.06981317f * t};
    // The change is that of the error, not of the value as in linear, so equal signs here mean
    // that the error grows.
    const float k = factor(magnitude, edges, rate * s > 0.0f ? c_growing : c_shrinking);
    if (k == 0.0f)
        return;
    channel = clamp1(channel - s * gain * step * magnitude * k);
}

// The limited regulators: the level from the error, raised by the limit term.
template <class Raise>
void limitedAngle(float error, float change, float& channel, float gain, float lookAhead, float toleranceDeg,
                  Raise raise)
{
    const float step = stepLength();
    if (step == 0.0f)
        return;
    const float rate = change / step;
    const float predicted = error + rate * lookAhead;
    const float s = sign(predicted);
    // The level counts the predicted error in tolerances; the degrees are turned into radians
    // first because the error is in radians.
    float level = std::fabs(predicted) / (toleranceDeg * 0.017453292f);
    const float forced = raise(rate);
    // The limit term can only raise the level, which selects a stronger factor; the size of the
    // error that is multiplied stays the same. A term that is NaN loses the comparison and has no
    // effect.
    if (forced > level)
        level = forced;
    internalAngle(predicted, level, gain * s * step, rate, channel);
}

} // namespace

void updateLinear(float target, float current, float previous, float& channel, float gain, float lookAhead,
                  float tolerance)
{
    checkpointPassed(c_file, __LINE__);
    linear(target, current, previous, channel, gain, lookAhead, tolerance);
}

void updateLinearDebug(float target, float current, float previous, float& channel, float gain, float lookAhead,
                       float tolerance)
{
    checkpointPassed(c_file, __LINE__);
    linear(target, current, previous, channel, gain, lookAhead, tolerance);
}

void updateAngle(float error, float change, float& channel, float gain, float lookAhead, float tolerance)
{
    checkpointPassed(c_file, __LINE__);
    angle(error, change, channel, gain, lookAhead, tolerance);
}

void updateAngleDebug(float error, float change, float& channel, float gain, float lookAhead, float tolerance)
{
    checkpointPassed(c_file, __LINE__);
    angle(error, change, channel, gain, lookAhead, tolerance);
}

// The correction already carries the error's sign, the gain and the step, so the sign worked out
// here only decides between the growing and the shrinking table.
void internalAngle(float predicted, float level, float correction, float rate, float& channel)
{
    checkpointPassed(c_file, __LINE__);
    const float s = sign(predicted);
    const float magnitude = std::fabs(predicted);
    // Measured in tolerances, these are the same bands that updateAngle uses for the same
    // tolerance.
    static constexpr float edges[4] = {0.5f, 1.0f, 2.0f, 4.0f};
    const float k = factor(level, edges, s * rate > 0.0f ? c_growing : c_shrinking);
    if (k == 0.0f)
        return;
    channel = clamp1(channel - correction * magnitude * k);
}

// An outer value of 6 with a limit of 2 forces the level to at least 3, so even an error inside
// the dead band is corrected with the fourth factor.
void updateAngleOuterLimit(float error, float change, float& channel, float gain, float lookAhead,
                           float toleranceDeg, float outerValue, float outerLimit)
{
    checkpointPassed(c_file, __LINE__);
    limitedAngle(error, change, channel, gain, lookAhead, toleranceDeg,
                 [&](float) { return std::fabs(outerValue) / outerLimit; });
}

void updateAngleOuterLimitDebug(float error, float change, float& channel, float gain, float lookAhead,
                                float toleranceDeg, float outerValue, float outerLimit)
{
    checkpointPassed(c_file, __LINE__);
    limitedAngle(error, change, channel, gain, lookAhead, toleranceDeg,
                 [&](float) { return std::fabs(outerValue) / outerLimit; });
}

// The rate is in radians per unit of the step's time, so the limit must be too, although the
// tolerance is in degrees.
void updateAngleAccelerationLimit(float error, float change, float& channel, float gain, float lookAhead,
                                  float toleranceDeg, float rateLimit)
{
    checkpointPassed(c_file, __LINE__);
    limitedAngle(error, change, channel, gain, lookAhead, toleranceDeg,
                 [&](float rate) { return std::fabs(rate) / rateLimit; });
}

void updateAngleAccelerationLimitDebug(float error, float change, float& channel, float gain, float lookAhead,
                                       float toleranceDeg, float rateLimit)
{
    checkpointPassed(c_file, __LINE__);
    limitedAngle(error, change, channel, gain, lookAhead, toleranceDeg,
                 [&](float rate) { return std::fabs(rate) / rateLimit; });
}

void regulator(float target, float current, float& lastValue, float& lastRate, float& lastCommandChange,
               float& response, float amplitude, float& command)
{
    const float step = stepLength();
    if (step == 0.0f)
        return;
    // Old minus new, so the rate is positive while the value falls. The stored command change is
    // also old minus new, and the two reversals cancel in the learned response.
    const float rate = (lastValue - current) / step;
    // Without an earlier command change there is nothing to learn from, and the sample would
    // divide by 0.
    if (lastCommandChange != 0.0f) {
        const float sample = ((rate - lastRate) / step) / lastCommandChange;
        // Samples of twice the current response or more are dropped as outliers unless the
        // response is still near 0 or negative. With a response of 1, a sample of 1.5 moves it to
        // 1.1 and a sample of 3 is ignored.
        if (std::fabs(sample) < 2.0f * std::fabs(response) || response < 0.000001f)
            response = 0.8f * response + 0.2f * sample;
    }
    const float error = target - current;
    const float s = sign(error);
    const float T = rate / std::fabs(response);
    const float rateT = rate * T;
    const float braking = -s * response * T * T + rateT;
    const float rest = target - (current + braking);
    const float s2 = sign(rest);
    if (rest != 0.0f) {
        float next;
        if (s == s2 && std::fabs(error) < 10.0f * std::fabs(braking)) {
            const float TT = T * T;
            next = ((std::fabs(error) + rateT) * -2.0f / TT) * amplitude * s;
        } else if (s == s2) {
            next = s * amplitude;
        } else {
            next = -s * amplitude;
        }
        lastCommandChange = command - next;
        command = next;
    }
    // Stored even when the command was kept, so that the next rate spans exactly one step.
    lastValue = current;
    lastRate = rate;
}

void simpleReg(float first, float second, float, float& channel) { channel = clamp1(first - second); }

bool getIntersection(const sarn::Pos2& min, const sarn::Pos2& max, const sarn::Vec2& direction,
                     const sarn::Pos2& point, sarn::Pos2& exit)
{
    if (point.x < min.x || point.x > max.x || point.y < min.y || point.y > max.y)
        return false;
    const float width = max.x - min.x;
    const float height = max.y - min.y;
    // A flat box would make the edge fractions below divide by 0.
    if (width == 0.0f || height == 0.0f) {
        exit = point;
        return true;
    }
    // The normal turns each crossing into a fraction of the edge's length. In a box from (0, 0) to
    // (10, 10), the point (5, 5) with direction (1, 2) gives d1 = 5 and u = 5 / 20 = 0.25, so the
    // exit is (7.5, 10). The direction's length cancels out, so it need not be a unit vector.
    const sarn::Vec2 n(direction.y, -direction.x);
    const float d0 = n.x * (min.x - point.x) + n.y * (min.y - point.y);
    const float d1 = n.x * (max.x - point.x) + n.y * (max.y - point.y);
    auto within = [](float u) { return u >= 0.0f && u <= 1.0f; };
    // Edges of constant second coordinate first, so a corner reports one of them.
    if (direction.y > 0.0f) {
        const float u = d1 / (direction.y * width);
        if (within(u)) {
            exit = sarn::Pos2(max.x - u * width, max.y);
            return true;
        }
    } else if (direction.y < 0.0f) {
        const float u = -d0 / (direction.y * width);
        if (within(u)) {
            exit = sarn::Pos2(min.x + u * width, min.y);
            return true;
        }
    }
    if (direction.x < 0.0f) {
        const float u = -d0 / (-direction.x * height);
        if (within(u)) {
            exit = sarn::Pos2(min.x, min.y + u * height);
            return true;
        }
    } else if (direction.x > 0.0f) {
        const float u = d1 / (-direction.x * height);
        if (within(u)) {
            exit = sarn::Pos2(max.x, max.y - u * height);
            return true;
        }
    }
    // A zero direction ends here, since it heads for no edge.
    return false;
}

// Both segments must run from the lower to the higher coordinate, as the range tests rely on it.
// Crossing ones fill only out0: a from (0, 2) to (10, 2) and b from (4, 0) to (4, 5) give (4, 2),
// and out1 stays as it was.
bool getLineIntersections(sarn::Pos2& a0, sarn::Pos2& a1, sarn::Pos2& b0, sarn::Pos2& b1, sarn::Pos2& out0,
                          sarn::Pos2& out1, bool& overlap, int axisA, int axisB)
{
    checkpointPassed(c_file, __LINE__);
    auto on = [](const sarn::Pos2& p, int axis) { return axis == 0 ? p.x : p.y; };
    const int a = axisA == 0 ? 0 : 1;
    const int b = axisB == 0 ? 0 : 1;
    if (a != b) {
        if (!(on(b0, b) <= on(a0, b) && on(a0, b) <= on(b1, b) && on(a0, a) <= on(b0, a) && on(b0, a) <= on(a1, a)))
            return false;
        (a == 0 ? out0.x : out0.y) = on(b0, a);
        (b == 0 ? out0.x : out0.y) = on(a0, b);
        overlap = false;
        return true;
    }
    const int c = (a + 1) % 2;
    if (on(b0, c) != on(b1, c) || on(b1, a) <= on(a0, a) || on(b0, a) > on(a1, a))
        return false;
    // The common stretch runs from the later start to the earlier end: 0 to 10 and 4 to 15 share 4
    // to 10.
    out0 = on(b0, a) > on(a0, a) ? b0 : a0;
    out1 = on(b1, a) > on(a1, a) ? a1 : b1;
    overlap = true;
    return true;
}

bool getBoxIntersections(sarn::Pos2& aMin, sarn::Pos2& aMax, sarn::Pos2& bMin, sarn::Pos2& bMax, sarn::Pos2& out0,
                         sarn::Pos2& out1)
{
    checkpointPassed(c_file, __LINE__);
    return sarn::getBoxIntersections(aMin, aMax, bMin, bMax, out0, out1);
}

bool isInBox(const sarn::Pos2& point, const sarn::Pos2& min, const sarn::Pos2& max)
{
    checkpointPassed(c_file, __LINE__);
    return sarn::insideCornerBox(point, min, max);
}

} // namespace kelv::vh::ai
