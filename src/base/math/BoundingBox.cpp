#include "base/math/BoundingBox.h"

#include <algorithm>

namespace kelv::sarn {

void BoundingBox::initWithLocalBoundingBox(const LocalBoundingBox& box)
{
    for (int k = 0; k < 8; ++k)
        m_corners[k] = box.getCorner(k);
}

Vec3 BoundingBox::getMin() const
{
    Vec3 r = m_corners[0];
    for (const Vec3& c : m_corners)
        for (int i = 0; i < 3; ++i)
            r[i] = std::min(r[i], c[i]);
    return r;
}

Vec3 BoundingBox::getMax() const
{
    Vec3 r = m_corners[0];
    for (const Vec3& c : m_corners)
        for (int i = 0; i < 3; ++i)
            r[i] = std::max(r[i], c[i]);
    return r;
}

void BoundingBox::transform(const Mat4& m)
{
    for (Vec3& c : m_corners)
        c = m.transformPoint(c);
}

} // namespace kelv::sarn
