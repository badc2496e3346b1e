#pragma once
// The sway settings a tree template shares with all its trees: the two
// waves a tree leans along and the push that follows a brush against it.
// The server keeps and answers them; nothing sways there.
#include "base/math/Vector.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

class SwayerTemplate {
public:
    // A random direction and wave; bush and collision sway off.
    SwayerTemplate();
    SwayerTemplate(bool bushSway, float forceRangeDegrees, float forceLengthSeconds, float forcePeriodSeconds,
                   float windFactor, float secondaryFrequency, float rangeDegrees, float periodSeconds,
                   Vec2& direction);
    virtual ~SwayerTemplate() = default;

    // Normalised in place; the cross axis follows it.
    SwayerTemplate& setSwayDirection(Vec2& direction);
    const Vec2& getSwayDirection() const { return m_direction; }
    const Vec2& getCrossAxis() const { return m_crossAxis; }
    SwayerTemplate& setSwayWindFactor(float factor);
    float getSwayWindFactor() const { return m_windFactor; }
    SwayerTemplate& setSwayRangeDegrees(float degrees);
    float getSwayRangeDegrees() const { return m_rangeDegrees; }
    // The three times are refused with a "Warning" unless positive and finite.
    // The period also draws a new secondary frequency.
    SwayerTemplate& setSwayPeriodSeconds(float seconds);
    float getSwayPeriodSeconds() const { return m_periodSeconds; }
    float getSecondaryFrequency() const { return m_secondaryFrequency; }
    SwayerTemplate& setSwayForceRangeDegrees(float degrees);
    float getSwayForceRangeDegrees() const { return m_forceRangeDegrees; }
    SwayerTemplate& setSwayForcePeriodSeconds(float seconds);
    float getSwayForcePeriodSeconds() const { return m_forcePeriodSeconds; }
    SwayerTemplate& setSwayForceLengthSeconds(float seconds);
    float getSwayForceLengthSeconds() const { return m_forceLengthSeconds; }
    SwayerTemplate& setSwayEnable(bool on);
    bool getSwayEnable() const { return m_swayEnable; }
    SwayerTemplate& setCollisionSwayEnable(bool on);
    bool getCollisionSwayEnable() const { return m_collisionSwayEnable; }
    SwayerTemplate& setBushSwayEnable(bool on);
    bool getBushSwayEnable() const { return m_bushSwayEnable; }

    // Little-endian floats and one-byte flags; false on a short stream.
    virtual bool load(io::IStream* stream);
    virtual bool save(io::IStream* stream) const;

private:
    bool m_bushSwayEnable = false;
    float m_secondaryFrequency = 0.0f;
    float m_rangeDegrees = 0.0f;
    float m_periodSeconds = 0.0f;
    float m_windFactor = 0.0f;
    Vec2 m_direction{1.0f, 0.0f};
    Vec2 m_crossAxis{0.0f, 0.0f};
    float m_forcePeriodSeconds = 0.0f;
    float m_forceRangeDegrees = 0.0f;
    float m_forceLengthSeconds = 0.0f;
    bool m_swayEnable = false;
    bool m_collisionSwayEnable = false;
};

} // namespace kelv::sarn::geom
