/*
 * Adds the effect of a push to the angles that Swayer::update leaves. applySwayForce sets a force
 * and an end time, and each update then either tilts by a fixed share of the force in bush mode or
 * swings along a sine whose strength falls until the end time. The sine's start and the
 * undiminished force are file-wide, so all swayers read and change the same values.
 */
#include "geometry/CollisionSwayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelv::sarn::geom {

namespace {

bool s_computeOffsetForce = true;
float s_originalSwayForce = 0.0f;
float s_offset = 0.0f;

} // namespace

void CollisionSwayer::update(float time, SwayerTemplate& settings, float amount)
{
    Swayer::update(time, settings, amount);
    if (settings.getBushSwayEnable()) {
        m_angleDegreesX += 90.0f * m_pushDirection.x * m_force;
        m_angleDegreesZ += 90.0f * m_pushDirection.y * m_force;
        return;
    }
    if (m_force == 0.0f || !settings.getCollisionSwayEnable())
        return;
    if (s_originalSwayForce == 0.0f)
        s_originalSwayForce = m_force;
    const float remaining = m_endTime - time;
    if (remaining < 0.0f) {
        m_force = 0.0f;
        s_computeOffsetForce = true;
        s_originalSwayForce = 0.0f;
        return;
    }
    float r = 2.0f * std::numbers::pi_v<float> / settings.getSwayForcePeriodSeconds() * time;
    // The phase at the first update of a push is subtracted from later ones, so the swing starts
    // at sin(0) and not mid-way.
    if (s_computeOffsetForce) {
        s_computeOffsetForce = false;
        s_offset = r;
    }
    const float s = std::sin(std::clamp(r - s_offset, -1000.0f, 1000.0f));
    const float range = settings.getSwayForceRangeDegrees();
    m_angleDegreesX += range * m_pushDirection.x * s * m_force;
    m_angleDegreesZ += range * m_pushDirection.y * s * m_force;
    // A straight-line fade, used by the next update: with length 4, original force 2 and 1 second
    // left, the force becomes 0.5.
    m_force = remaining / settings.getSwayForceLengthSeconds() * s_originalSwayForce;
}

void CollisionSwayer::applySwayForceDirection(const Vec2& direction, float force, Mat4 transformation, float time,
                                              SwayerTemplate& settings)
{
    if (m_force != 0.0f && !settings.getBushSwayEnable())
        return;
    Mat4 inverse;
    inverse.setInverse(transformation);
    // A direction: only the rotation part acts.
    const float x = direction.x * inverse[0][0] + direction.y * inverse[2][0];
    const float z = direction.x * inverse[0][2] + direction.y * inverse[2][2];
    // Stored as (z, x), because update uses the first component for the X angle and the second for
    // the Z angle.
    m_pushDirection = Vec2(z, x);
    m_pushDirection.normalize();
    applySwayForce(force, time, settings);
}

void CollisionSwayer::applySwayForce(float force, float time, SwayerTemplate& settings)
{
    m_force = force;
    m_endTime = time + settings.getSwayForceLengthSeconds();
}

} // namespace kelv::sarn::geom
