#pragma once
// Axis-aligned box in an object's own frame with two cached radii.
#include "base/math/BaseVector3.h"

namespace kelv::sarn {

struct LocalBoundingBox {
    Vec3 m_min;
    Vec3 m_max;
    float m_radius = 0.0f;       // about the origin of the object's frame
    float m_centreRadius = 0.0f; // about the box centre
    bool m_radiusOutOfDate = true;

    LocalBoundingBox() = default;
    LocalBoundingBox(const Vec3& minimum, const Vec3& maximum) : m_min(minimum), m_max(maximum) {}

    // Grows the box to hold p; the radii go out of date.
    void expand(const Vec3& p);
    void expand(float x, float y, float z) { expand(Vec3(x, y, z)); }

    // Recomputes both radii from the eight corners.
    void calcRadius();

    Vec3 getCentre() const { return (m_min + m_max) * 0.5f; }
    Vec3 getCorner(int k) const;
};

} // namespace kelv::sarn
