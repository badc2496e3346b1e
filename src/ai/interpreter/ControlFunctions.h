#pragma once
// The small numeric library the vehicle controls share: regulators that
// nudge a channel value in [-1, 1] towards the value that removes an error,
// a self-tuning bang-bang regulator, and plane geometry on axis-aligned
// boxes and axis-parallel segments. Nothing here keeps state: the callers
// hold previous values and pass them in. Every time-dependent function reads
// the AI step's length once; without a positive step it changes nothing.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// Linear quantity (a speed): the channel moves by k x gain x step x error,
// with k from the relative error predicted one look-ahead on.
void updateLinear(float target, float current, float previous, float& channel, float gain, float lookAhead,
                  float tolerance);
void updateLinearDebug(float target, float current, float previous, float& channel, float gain, float lookAhead,
                       float tolerance);
// Angle error in radians; the change is the error's change since the last step.
void updateAngle(float error, float change, float& channel, float gain, float lookAhead, float tolerance);
void updateAngleDebug(float error, float change, float& channel, float gain, float lookAhead, float tolerance);
// As updateAngle with the tolerance in degrees, the dead band widened by an
// outer value beyond its limit, or by an error turning faster than the limit.
void updateAngleOuterLimit(float error, float change, float& channel, float gain, float lookAhead,
                           float toleranceDeg, float outerValue, float outerLimit);
void updateAngleOuterLimitDebug(float error, float change, float& channel, float gain, float lookAhead,
                                float toleranceDeg, float outerValue, float outerLimit);
void updateAngleAccelerationLimit(float error, float change, float& channel, float gain, float lookAhead,
                                  float toleranceDeg, float rateLimit);
void updateAngleAccelerationLimitDebug(float error, float change, float& channel, float gain, float lookAhead,
                                       float toleranceDeg, float rateLimit);
// The shared last step of the two limited regulators; level 1 is an error
// of one tolerance.
void internalAngle(float predicted, float level, float correction, float rate, float& channel);

// Learns how strongly the value answers a change of command and brakes in
// time; the command is not clamped.
void regulator(float target, float current, float& lastValue, float& lastRate, float& lastCommandChange,
               float& response, float amplitude, float& command);
// channel = first - second, clamped.
void simpleReg(float first, float second, float unused, float& channel);

// Where the ray from a point inside the box (edges included) leaves it;
// a flat box gives the point itself. False, exit untouched, for a point
// outside or no edge met.
bool getIntersection(const sarn::Pos2& min, const sarn::Pos2& max, const sarn::Vec2& direction,
                     const sarn::Pos2& point, sarn::Pos2& exit);
// Two axis-parallel segments, the first along axisA, the second along axisB
// (0 first coordinate, 1 second): their crossing point, or the common
// stretch of parallel ones (overlap true).
bool getLineIntersections(sarn::Pos2& a0, sarn::Pos2& a1, sarn::Pos2& b0, sarn::Pos2& b1, sarn::Pos2& out0,
                          sarn::Pos2& out1, bool& overlap, int axisA, int axisB);
// Where two boxes meet, as a segment; on false the first coordinates may
// already be written.
bool getBoxIntersections(sarn::Pos2& aMin, sarn::Pos2& aMax, sarn::Pos2& bMin, sarn::Pos2& bMax, sarn::Pos2& out0,
                         sarn::Pos2& out1);
// Edges and corners count as inside.
bool isInBox(const sarn::Pos2& point, const sarn::Pos2& min, const sarn::Pos2& max);

} // namespace kelv::vh::ai
