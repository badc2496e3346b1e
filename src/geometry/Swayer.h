#pragma once
// One tree's random sway phases, and the two angles (degrees about X and Z)
// its template's waves give at a time. The angles are shared statics for the
// drawing side to turn into a rotation; the server never updates a swayer.
#include "base/math/BaseMatrix4.h"
#include "geometry/SwayerTemplate.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

class Swayer {
public:
    Swayer();
    virtual ~Swayer() = default;

    virtual void update(float time, SwayerTemplate& settings, float amount);
    virtual bool load(io::IStream* stream);
    virtual bool save(io::IStream* stream) const;

    float getPhaseOne() const { return m_phaseOne; }
    float getPhaseTwo() const { return m_phaseTwo; }
    float getSpeed() const { return m_speed; }

    static inline Mat4 m_swayMatrix;
    static inline float m_angleDegreesX = 0.0f;
    static inline float m_angleDegreesZ = 0.0f;

private:
    float m_phaseOne;
    float m_phaseTwo;
    float m_speed;
};

} // namespace kelv::sarn::geom
