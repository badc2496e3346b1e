/*
 * Finds the direction in which to fire so that a shot meets a moving target, with positions taken
 * relative to the firing point. Samples supply the target's position and velocity, which are
 * extended in a straight line. Both direction finders hand a flight model and a prediction to one
 * bracketing search over the elevation; getFiringDirection uses the stored sample and needs one
 * first, while aimAt takes everything as arguments. Both also overwrite m_verticalExtreme.
 */
#include "ai/core/Aimer.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ai/core/Checkpoints.h"
#include "geometry/Polynom.h"

namespace kelv::vh::ai {

namespace {

constexpr const char* c_label = "AIBotActionPlan/Aimer";
constexpr float c_pi = 3.1415927f;

// Every angle handed to sine or cosine stays within [-1000, 1000].
float clampAngle(float a)
{
    return a < -1000.0f ? -1000.0f : (a > 1000.0f ? 1000.0f : a);
}

float horizontal(const sarn::Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// One run of the bracketing search; flight gives the flight time and the
// shot's height at the range h for the elevation a, predict the target
// after that time.
template <class Flight, class Predict>
bool bracket(float precision, bool highArc, const sarn::Vec3& start, Flight flight, Predict predict, int maxIterations,
             float& verticalExtreme, sarn::Vec3& direction, sarn::Vec3& target, float& flightTime)
{
    target = start;
    float h = horizontal(target);
    float a = std::atan2(target.y, h);
    if (highArc)
        a = (a + Aimer::c_highArcElevation) / 2.0f;
    // Higher precision means a smaller first step and more halvings: at 1 the step is pi / 65,
    // about 0.048, with 10 halvings; at 0 it is pi / 5 with 2.
    float step = c_pi / (precision * 60.0f + 5.0f);
    const int required = static_cast<int>(precision * 8.0f + 2.0f);
    int sign = 0;
    bool bracketed = false;
    int count = 0;
    int settled = 0;
    float t = 0.0f;
    checkpointPassed(c_label, __LINE__);
    while (settled < required) {
        checkpointPassed(c_label, __LINE__);
        float y = 0.0f;
        flight(clampAngle(a), h, t, y);
        // Half the flight time of the latest trial, stored even if the search fails later.
        verticalExtreme = 0.5f * t;
        predict(t, target);
        // The target moves on with the flight time, so the distance is renewed each pass and lead
        // and elevation settle together.
        h = horizontal(target);
        // Also ends the search when the flight model has no solution, since an undefined time
        // makes the predicted target undefined.
        if (!std::isfinite(h) || !std::isfinite(target.y)) {
            checkpointPassed(c_label, __LINE__);
            return false;
        }
        // Too high, so aim lower. sign keeps the first direction taken; the first move the other
        // way proves the answer lies between, and from then on each step is halved.
        if (y >= target.y) {
            if (a <= -Aimer::c_elevationLimit)
                return false;
            if (sign == 0)
                sign = -1;
            else if (sign == 1)
                bracketed = true;
            if (bracketed)
                step *= 0.5f;
            a -= step;
            // The limit itself still gets one trial; needing to go beyond it then fails above.
            if (a < -Aimer::c_elevationLimit)
                a = -Aimer::c_elevationLimit;
        } else {
            if (a >= Aimer::c_elevationLimit)
                return false;
            if (sign == 0)
                sign = 1;
            else if (sign == -1)
                bracketed = true;
            if (bracketed)
                step *= 0.5f;
            a += step;
            if (a > Aimer::c_elevationLimit)
                a = Aimer::c_elevationLimit;
        }
        // Allows at most maxIterations passes; 0 means no cap, and the search then ends by
        // settling or at an elevation limit.
        if (maxIterations > 0 && ++count > maxIterations - 1)
            break;
        if (bracketed)
            ++settled;
    }
    checkpointPassed(c_label, __LINE__);
    if (!bracketed) {
        checkpointPassed(c_label, __LINE__);
        return false;
    }
    const float c = std::cos(clampAngle(a));
    // Dividing by h makes the horizontal part as long as the cosine, so the result has length 1.
    direction = sarn::Vec3(target.x * c / h, std::sin(clampAngle(a)), target.z * c / h);
    flightTime = t;
    // A target straight above or below gives h = 0 and an undefined direction, which fails this
    // test.
    return direction.lengthSqr() >= 0.9f;
}

} // namespace

bool Aimer::addTargetSample(const sarn::Vec3& position, const sarn::Vec3& velocity, float time)
{
    checkpointPassed(c_label, __LINE__);
    // Samples must be over 0.001 apart: after one at 2.0, 2.0005 is refused and 2.01 taken.
    if (m_nSamples != 0 && !(time > m_lastSampleTime + 0.001f))
        return false;
    m_position = position;
    m_velocity = velocity;
    m_sampleTime = time;
    m_lastSampleTime = time;
    ++m_nSamples;
    return true;
}

void Aimer::getPredictedTargetPosition(float time, sarn::Vec3& out) const
{
    checkpointPassed(c_label, __LINE__);
    out = m_position + m_velocity * (time - m_sampleTime);
}

void Aimer::getImpactPosition(sarn::Vec3& out, const sarn::Vec3& direction, float t) const
{
    const sarn::Vec3 v = direction * m_speed;
    const sarn::Vec3 g(0.0f, m_gravity, 0.0f);
    // m_gravity is added, so a downward pull is negative. The other branch requires m_drag to
    // differ from 1.
    if (m_drag == 0.0f)
        out = v * t + g * (0.5f * t * t);
    else
        out = v * t + (v * m_drag + g) * (t * t * 0.5f / (1.0f - m_drag));
}

bool Aimer::getNearestImpactPoint(const sarn::Vec3& direction, sarn::Vec3& impact, float& time) const
{
    const sarn::Vec3 v = direction * m_speed;
    const sarn::Vec3 A = (v * m_drag + sarn::Vec3(0.0f, m_gravity, 0.0f)) / (1.0f - m_drag);
    const sarn::Vec3 w = v - m_velocity;
    const sarn::Vec3& p = m_position;
    // Derivative of the squared distance between shot and target, constant term first; its roots
    // are the times where that distance can be smallest.
    const sarn::Polynom cubic({-2.0f * dot(w, p), 2.0f * (w.lengthSqr() - dot(A, p)), 3.0f * dot(A, w), A.lengthSqr()});
    std::vector<float> roots;
    cubic.findRoots(roots);
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (float t : roots) {
        // Roots before the sample's time are skipped. If none remains, impact and time stay
        // untouched.
        if (!(t >= 0.0f))
            continue;
        sarn::Vec3 shot;
        getImpactPosition(shot, direction, t);
        const sarn::Vec3 at = p + m_velocity * t;
        const float d = (shot - at).lengthSqr();
        if (d < best) {
            best = d;
            impact = shot;
            time = t;
            found = true;
        }
    }
    return found;
}

bool Aimer::getFiringDirection(float now, float precision, bool highArc, sarn::Vec3& direction, sarn::Vec3& target,
                               float* impactTime)
{
    checkpointPassed(c_label, __LINE__);
    sarn::Vec3 start;
    getPredictedTargetPosition(now, start);
    const float k = m_drag;
    auto flight = [&](float a, float h, float& t, float& y) {
        // Level fire at speed 100 over 200 takes 2; with gravity -10 and no drag the shot arrives
        // at -20.
        t = h / (std::cos(a) * m_speed);
        const float vy = std::sin(a) * m_speed;
        if (k != 0.0f) {
            t *= 1.0f - k;
            y = vy * t + t * t * (k * vy + m_gravity) * 0.5f / (1.0f - k);
        } else {
            y = vy * t + 0.5f * m_gravity * t * t;
        }
    };
    auto predict = [&](float t, sarn::Vec3& out) { getPredictedTargetPosition(now + t, out); };
    float t = 0.0f;
    if (!bracket(precision, highArc, start, flight, predict, c_maxIterations, m_verticalExtreme, direction, target, t))
        return false;
    // A point in time, whereas aimAt returns a duration.
    if (impactTime)
        *impactTime = now + t;
    return true;
}

bool Aimer::aimAt(const sarn::Vec3& targetPosition, const sarn::Vec3& targetVelocity, float drag, float gravity,
                  float speed, float precision, bool highArc, sarn::Vec3& direction, float* flightTime)
{
    checkpointPassed(c_label, __LINE__);
    auto flight = [&](float a, float h, float& t, float& y) {
        const float c = std::cos(a) * speed;
        const float vy = std::sin(a) * speed;
        // Small drag uses the plain parabola, which avoids dividing by a number near zero.
        if (drag <= 0.01f) {
            t = h / c;
            y = 0.5f * gravity * t * t + vy * t;
        } else {
            const float inv = 1.0f / drag;
            // Drag limits the reach to c / drag: with c 100 and drag 0.5 that is 200, and at 250
            // the logarithm is undefined, so the search fails.
            t = -std::log(1.0f - h * drag / c) * inv;
            y = ((vy - gravity * inv) * (1.0f - std::exp(-drag * t)) + gravity * t) * inv;
        }
    };
    auto predict = [&](float t, sarn::Vec3& out) { out = targetPosition + targetVelocity * t; };
    float t = 0.0f;
    sarn::Vec3 target;
    if (!bracket(precision, highArc, targetPosition, flight, predict, 0, m_verticalExtreme, direction, target, t))
        return false;
    if (flightTime)
        *flightTime = t;
    return true;
}

void Aimer::iterationTargeting(float angle, float x0, float y0, float xTarget, float dt, float& time, float& y) const
{
    float vx = std::cos(clampAngle(angle)) * m_speed;
    float vy = std::sin(clampAngle(angle)) * m_speed;
    const float g = m_gravity;
    const float k = m_drag;
    if (g == 0.0f && k == 0.0f) {
        time = (xTarget - x0) / vx;
        y += vy * time;
        return;
    }
    float x = x0;
    y = y0;
    float t = 0.0f;
    // Steps until the target distance is reached or passed, or 5 time units are over. At 100
    // without drag, dt 0.1 and distance 25, it stops after 3 steps at 30. A target not ahead gives
    // time 0 and y0.
    if (x0 < xTarget)
        while (x < xTarget && t < 5.0f) {
            // A step too small to move the clock on (or none) ends the walk.
            const float next = t + dt;
            if (!(next > t))
                break;
            t = next;
            if (g == 0.0f) {
                vx -= vx * k * dt;
                vy -= vy * k * dt;
            } else if (k == 0.0f) {
                vy += g * dt;
            } else {
                vx -= vx * k * dt;
                vy += (g - vy * k) * dt;
            }
            // Uses the velocity already updated in this step.
            x += vx * dt;
            y += vy * dt;
        }
    time = t;
}

} // namespace kelv::vh::ai
