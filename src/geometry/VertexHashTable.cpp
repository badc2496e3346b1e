#include "geometry/VertexHashTable.h"

#include <cmath>

namespace kelv::sarn::geom {

namespace {

// Truncated toward zero and held to the 32-bit range; NaN counts as 0.
std::int64_t tenths(float v)
{
    const double t = std::trunc(static_cast<double>(v) * 10.0);
    if (!(t == t))
        return 0;
    if (t >= 2147483647.0)
        return 2147483647;
    if (t <= -2147483648.0)
        return -2147483648LL;
    return static_cast<std::int64_t>(t);
}

} // namespace

unsigned VertexHashTable::bucketOf(const Vec3& p)
{
    // The low twelve bits of the sum are those of its 32-bit wrap.
    const std::int64_t sum = tenths(p.x) + tenths(p.y) + tenths(p.z);
    return static_cast<unsigned>(static_cast<std::uint64_t>(sum) & (c_buckets - 1));
}

void VertexHashTable::add(std::uint32_t index, const Vec3& position)
{
    m_buckets[bucketOf(position)].push_back({index, position});
}

int VertexHashTable::findIndex(const Vec3& p, float tolerance) const
{
    const unsigned h = bucketOf(p);
    const float limit = tolerance * tolerance;
    for (unsigned bucket : {h, (h + c_buckets - 1) % c_buckets, (h + 1) % c_buckets})
        for (const ComboVtx& entry : m_buckets[bucket])
            if (distanceSqr(entry.position, p) < limit)
                return static_cast<int>(entry.index);
    return -1;
}

} // namespace kelv::sarn::geom
