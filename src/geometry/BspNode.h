#pragma once
// One node of a collision BSP. Nodes live in their tree's node array and name
// their children by index there (0 is the root, so 0 also means "none"); a
// leaf's face list is a run of the tree's reference array.
#include <cstdint>

#include "base/math/Vector.h"

namespace kelv::sarn::geom {

class BspNode {
public:
    // The stored face record, read and written whole.
    struct Face {
        Vec3 normal;
        // The last query that looked at the face.
        std::uint32_t stamp = 0;
        std::uint32_t vertex[3] = {0, 0, 0};
        // The owner's value: a collision face's material, a portal face's portal.
        std::uint32_t user = 0;
    };

    static constexpr int c_front = 1;
    static constexpr int c_back = 2;
    static constexpr int c_both = 3;

    // 1 in front (on the plane and NaN included), 2 behind.
    int checkVertexSide(const Vec3& point) const
    {
        const float d = dot(planeNormal, point - planePoint);
        return d < 0.0f ? c_back : c_front;
    }

    bool isLeaf() const { return faceCount > 0; }

    std::uint32_t faceCount = 0;
    std::uint32_t firstReference = 0;
    Vec3 planePoint;
    Vec3 planeNormal;
    std::uint32_t front = 0;
    std::uint32_t back = 0;
};
static_assert(sizeof(BspNode::Face) == 32, "the file record is 32 bytes");

} // namespace kelv::sarn::geom
