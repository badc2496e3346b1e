/*
 * Leans a tree by two sine waves, one along the sway direction and one along the cross axis. The
 * constructor draws the phases and speed that set trees apart, and load and save carry those three
 * values. update leaves its result in statics shared by all swayers, so it must be read before the
 * next update.
 */
#include "geometry/Swayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Random.h"

namespace kelv::sarn::geom {

namespace {

constexpr float c_twoPi = 2.0f * std::numbers::pi_v<float>;

} // namespace

Swayer::Swayer()
    : m_phaseOne(c_twoPi * Rand.getUniform()), m_phaseTwo(c_twoPi * Rand.getUniform()),
      m_speed(1.0f + 0.4f * Rand.getUniform())
{
    m_swayMatrix.identity();
}

void Swayer::update(float time, SwayerTemplate& settings, float amount)
{
    m_swayMatrix.identity();
    m_angleDegreesX = m_angleDegreesZ = 0.0f;
    if (!settings.getSwayEnable())
        return;
    // Limited so that sin keeps its precision after a long run.
    const float a1 =
        std::clamp((m_phaseOne + c_twoPi * time) * settings.getSwayPeriodSeconds() * m_speed, -1000.0f, 1000.0f);
    const float a2 =
        std::clamp((m_phaseTwo + c_twoPi * time) * settings.getSecondaryFrequency() * m_speed, -1000.0f, 1000.0f);
    const float s1 = std::sin(a1), s2 = std::sin(a2);
    const Vec2& d = settings.getSwayDirection();
    const Vec2& cross = settings.getCrossAxis();
    const float wind = settings.getSwayWindFactor();
    const float range = amount * settings.getSwayRangeDegrees();
    // With direction (1, 0), cross axis (0, 1) and wind factor 0.5, X gets range * s1 and Z gets
    // range * 0.5 * s2.
    m_angleDegreesX = range * (d.x * s1 + wind * cross.x * s2);
    m_angleDegreesZ = range * (d.y * s1 + wind * cross.y * s2);
}

bool Swayer::load(io::IStream* stream)
{
    // A short stream returns false with the values already read left in place.
    return stream->read(&m_phaseOne, 4) == 4 && stream->read(&m_phaseTwo, 4) == 4 && stream->read(&m_speed, 4) == 4;
}

bool Swayer::save(io::IStream* stream) const
{
    return stream->write(&m_phaseOne, 4) == 4 && stream->write(&m_phaseTwo, 4) == 4 &&
           stream->write(&m_speed, 4) == 4;
}

} // namespace kelv::sarn::geom
