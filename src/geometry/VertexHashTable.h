#pragma once
// Finds a stored vertex near a position, for merging the vertices of
// skinned blocks: 4096 buckets keyed by the position in tenths, a query
// looking in its own bucket and the two beside it.
#include <array>
#include <cstdint>
#include <vector>

#include "base/math/BaseVector3.h"

namespace kelv::sarn::geom {

struct ComboVtx {
    std::uint32_t index = 0;
    Vec3 position;
};

class VertexHashTable {
public:
    static constexpr unsigned c_buckets = 4096;

    static unsigned bucketOf(const Vec3& p);
    void add(std::uint32_t index, const Vec3& position);
    // The first entry strictly nearer than the tolerance; -1 when none.
    int findIndex(const Vec3& p, float tolerance) const;

private:
    std::array<std::vector<ComboVtx>, c_buckets> m_buckets;
};

} // namespace kelv::sarn::geom
