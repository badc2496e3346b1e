/*
 * Keeps the settings that shape a tree's sway and moves them to and from a stream. Setters return
 * the template so that calls can be chained, and those for times keep the old value when they
 * refuse the new one. setSwayDirection updates the direction and cross axis together, and load
 * goes through it because the stream holds only the direction. load and save must list the fields
 * in the same order, since the stream carries no names or tags.
 */
#include "geometry/SwayerTemplate.h"

#include <cmath>
#include <numbers>

#include "base/Debug.h"
#include "base/Random.h"

namespace kelv::sarn::geom {

namespace {

template <class T>
bool get(io::IStream* stream, T& value)
{
    return stream->read(&value, sizeof(T)) == sizeof(T);
}

// Times divide or scale the waves: a script may not make them zero.
bool acceptSeconds(float seconds, const char* setting)
{
    // NaN fails the first comparison, infinity the second.
    if (seconds > 0.0f && std::isfinite(seconds))
        return true;
    Debug(c_DTWarning) << "GeometryTemplate." << setting << " " << seconds
                       << " refused: it must be positive and finite";
    return false;
}

template <class T>
bool put(io::IStream* stream, const T& value)
{
    return stream->write(&value, sizeof(T)) == sizeof(T);
}

} // namespace

SwayerTemplate::SwayerTemplate()
{
    // Cosine and sine of one angle already give a unit vector, so nothing needs normalising.
    const float angle = 2.0f * std::numbers::pi_v<float> * Rand.getUniform();
    m_direction = Vec2(std::cos(angle), std::sin(angle));
    m_periodSeconds = 0.2f;
    m_secondaryFrequency = 0.1f * Rand.getUniform();
}

SwayerTemplate::SwayerTemplate(bool bushSway, float forceRangeDegrees, float forceLengthSeconds,
                               float forcePeriodSeconds, float windFactor, float secondaryFrequency,
                               float rangeDegrees, float periodSeconds, Vec2& direction)
    : m_bushSwayEnable(bushSway), m_secondaryFrequency(secondaryFrequency), m_rangeDegrees(rangeDegrees),
      m_periodSeconds(periodSeconds), m_windFactor(windFactor), m_forcePeriodSeconds(forcePeriodSeconds),
      m_forceRangeDegrees(forceRangeDegrees), m_forceLengthSeconds(forceLengthSeconds)
{
    setSwayDirection(direction);
}

// Given (3, 4), the caller's vector becomes (0.6, 0.8) and the cross axis (-0.8, 0.6).
SwayerTemplate& SwayerTemplate::setSwayDirection(Vec2& direction)
{
    direction.normalize();
    m_direction = direction;
    m_crossAxis = Vec2(-std::fabs(direction.y), std::fabs(direction.x));
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayWindFactor(float factor)
{
    m_windFactor = factor;
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayRangeDegrees(float degrees)
{
    m_rangeDegrees = degrees;
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayPeriodSeconds(float seconds)
{
    if (!acceptSeconds(seconds, "swayPeriodSeconds"))
        return *this;
    m_periodSeconds = seconds;
    // A draw of 0.5 with a period of 0.2 gives 0.05. Each accepted call draws again, so setting
    // the same period twice can change the second wave.
    m_secondaryFrequency = seconds * 0.5f * Rand.getUniform();
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayForceRangeDegrees(float degrees)
{
    m_forceRangeDegrees = degrees;
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayForcePeriodSeconds(float seconds)
{
    if (!acceptSeconds(seconds, "swayForcePeriodSeconds"))
        return *this;
    m_forcePeriodSeconds = seconds;
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayForceLengthSeconds(float seconds)
{
    if (!acceptSeconds(seconds, "swayForceLengthSeconds"))
        return *this;
    m_forceLengthSeconds = seconds;
    return *this;
}

SwayerTemplate& SwayerTemplate::setSwayEnable(bool on)
{
    m_swayEnable = on;
    return *this;
}

SwayerTemplate& SwayerTemplate::setCollisionSwayEnable(bool on)
{
    m_collisionSwayEnable = on;
    return *this;
}

SwayerTemplate& SwayerTemplate::setBushSwayEnable(bool on)
{
    m_bushSwayEnable = on;
    return *this;
}

// Most fields go straight into the members, so a short stream returns false with the earlier ones
// already replaced; the direction waits in a local and is set only after a full read. The
// secondary frequency is read back, not drawn anew, and so keeps its saved value.
bool SwayerTemplate::load(io::IStream* stream)
{
    Vec2 direction;
    if (!get(stream, m_secondaryFrequency) || !get(stream, m_rangeDegrees) || !get(stream, m_periodSeconds) ||
        !get(stream, m_windFactor) || !get(stream, direction.x) || !get(stream, direction.y) ||
        !get(stream, m_forcePeriodSeconds) || !get(stream, m_forceRangeDegrees) ||
        !get(stream, m_forceLengthSeconds) || !get(stream, m_swayEnable) || !get(stream, m_collisionSwayEnable) ||
        !get(stream, m_bushSwayEnable))
        return false;
    setSwayDirection(direction);
    return true;
}

// Nine 4-byte floats and three one-byte flags make 39 bytes; the first failed write stops the
// rest.
bool SwayerTemplate::save(io::IStream* stream) const
{
    return put(stream, m_secondaryFrequency) && put(stream, m_rangeDegrees) && put(stream, m_periodSeconds) &&
           put(stream, m_windFactor) && put(stream, m_direction.x) && put(stream, m_direction.y) &&
           put(stream, m_forcePeriodSeconds) && put(stream, m_forceRangeDegrees) &&
           put(stream, m_forceLengthSeconds) && put(stream, m_swayEnable) && put(stream, m_collisionSwayEnable) &&
           put(stream, m_bushSwayEnable);
}

} // namespace kelv::sarn::geom
