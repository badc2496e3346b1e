#pragma once
// A box as its eight corner points, so it stays exact under any transformation.
#include "base/math/BaseMatrix4.h"
#include "base/math/LocalBoundingBox.h"

namespace kelv::sarn {

class BoundingBox {
public:
    // Corner k has the maximum x when bit 2 of k is set, the maximum y for
    // bit 1 and the maximum z for bit 0.
    void initWithLocalBoundingBox(const LocalBoundingBox& box);

    // Per-axis extremes over the corners.
    Vec3 getMin() const;
    Vec3 getMax() const;

    // Moves every corner by m (p * M).
    void transform(const Mat4& m);

    const Vec3& getCorner(int k) const { return m_corners[k]; }

private:
    Vec3 m_corners[8];
};

} // namespace kelv::sarn
