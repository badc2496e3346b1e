#include "base/math/LocalBoundingBox.h"

#include <algorithm>
#include <cmath>

namespace kelv::sarn {

void LocalBoundingBox::expand(const Vec3& p)
{
    for (int i = 0; i < 3; ++i) {
        if (p[i] < m_min[i])
            m_min[i] = p[i];
        if (p[i] > m_max[i])
            m_max[i] = p[i];
    }
    m_radiusOutOfDate = true;
}

// Corner k takes the maximum x when bit 2 is set, y for bit 1, z for bit 0.
Vec3 LocalBoundingBox::getCorner(int k) const
{
    return Vec3((k & 4) ? m_max.x : m_min.x, (k & 2) ? m_max.y : m_min.y, (k & 1) ? m_max.z : m_min.z);
}

void LocalBoundingBox::calcRadius()
{
    const Vec3 centre = getCentre();
    float origin = 0.0f;
    float centred = 0.0f;
    for (int k = 0; k < 8; ++k) {
        const Vec3 c = getCorner(k);
        origin = std::max(origin, c.lengthSqr());
        centred = std::max(centred, distanceSqr(c, centre));
    }
    m_radius = std::sqrt(origin);
    m_centreRadius = std::sqrt(centred);
    m_radiusOutOfDate = false;
}

} // namespace kelv::sarn
