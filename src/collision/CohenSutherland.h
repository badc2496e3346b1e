#pragma once
// Clips segments on the x-z plane to a rectangle; y is carried along the
// segment's x or z and never clipped itself.
#include "base/math/Vector.h"

namespace kelv::sarn::collision {

class CohenSutherland {
public:
    static constexpr int c_top = 1;    // z above the maximum
    static constexpr int c_left = 2;   // x below the minimum
    static constexpr int c_right = 4;  // x above the maximum
    static constexpr int c_bottom = 8; // z below the minimum

    CohenSutherland(float minX, float maxX, float minZ, float maxZ)
        : m_minX(minX), m_maxX(maxX), m_minZ(minZ), m_maxZ(maxZ)
    {
    }

    // Points on the border are inside.
    int compOutCode(float x, float z) const;
    // Moves both ends onto the rectangle; false when the segment misses it.
    bool clipStartEnd(Vec3& start, Vec3& end) const;
    // The same for a start and a movement; on false both are unchanged.
    bool clipPosDir(Vec3& start, Vec3& movement) const;

private:
    float m_minX, m_maxX, m_minZ, m_maxZ;
};

} // namespace kelv::sarn::collision
