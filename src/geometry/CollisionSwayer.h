#pragma once
// A tree's swayer with a push: after something brushes the tree it
// oscillates with the template's force period and dies away over its force
// length. The oscillation offset and the starting force are shared by every
// collision swayer, so trees pushed together swing together.
#include "base/math/BaseMatrix4.h"
#include "geometry/Swayer.h"

namespace kelv::sarn::geom {

class CollisionSwayer : public Swayer {
public:
    void update(float time, SwayerTemplate& settings, float amount) override;
    // A running push is kept unless the template is in bush mode.
    void applySwayForceDirection(const Vec2& direction, float force, Mat4 transformation, float time,
                                 SwayerTemplate& settings);
    void applySwayForce(float force, float time, SwayerTemplate& settings);

    float getForce() const { return m_force; }
    float getEndTime() const { return m_endTime; }
    const Vec2& getPushDirection() const { return m_pushDirection; }

private:
    float m_force = 0.0f;
    float m_endTime = 0.0f;
    Vec2 m_pushDirection{1.0f, 0.0f};
};

} // namespace kelv::sarn::geom
