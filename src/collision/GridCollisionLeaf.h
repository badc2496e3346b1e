#pragma once
// One leaf of a grid collision mesh: a rectangle on the x-z plane with a
// fine grid of its own, each fine cell listing the triangles that touch it
// as a run in one of two triangle lists (16- or 32-bit numbers).
#include <cstdint>
#include <vector>

#include "base/math/Vector.h"
#include "io/IStream.h"

namespace kelv::sarn::collision {

class GridCollisionMesh;

// True when every start begins a run inside the list that ends with the
// terminator and names only values below the limit. Linear in the list.
template <class T>
bool runsFit(const std::vector<std::uint32_t>& starts, const std::vector<T>& list, T terminator, std::uint64_t limit)
{
    std::vector<char> good(list.size() + 1, 0);
    for (std::size_t i = list.size(); i-- > 0;)
        good[i] = list[i] == terminator || (list[i] < limit && good[i + 1]);
    for (std::uint32_t start : starts)
        if (start >= list.size() || !good[start])
            return false;
    return true;
}

// The cell of a coordinate: truncated toward zero and clamped into the grid.
std::int64_t gridCell(float offset, float factor, std::uint32_t cells);

class GridCollisionLeaf {
public:
    static constexpr std::uint16_t c_shortEnd = 0xFFFF;
    static constexpr std::uint32_t c_longEnd = 0xFFFFFFFF;
    // Rectangle, cells per unit, side, flag and three empty arrays.
    static constexpr std::uint64_t c_smallestRecord = 16 + 4 + 4 + 1 + 3 * 4;

    // Reads one leaf record; its runs must fit its lists and name
    // triangles below the count.
    bool load(io::IStream* stream, std::uint64_t triangleCount);
    bool save(io::IStream* stream) const;

    // The first triangle of the mesh that the segment hits within this leaf,
    // in cell order from the start.
    bool checkCollisions(const GridCollisionMesh& mesh, const Vec3& start, const Vec3& movement, Vec3& normal,
                         Vec3& point, float& approach, float& penetration, float& distance, int* material) const;

private:
    bool checkTriangle(const GridCollisionMesh& mesh, std::uint32_t triangle, const Vec3& start, const Vec3& movement,
                       const Vec3& end, const Vec3& direction, Vec3& normal, Vec3& point, float& approach,
                       float& penetration, float& distance, int* material) const;

    float m_minX = 0, m_minZ = 0, m_maxX = 0, m_maxZ = 0;
    float m_cellsPerUnit = 0;
    std::uint32_t m_side = 0;
    bool m_shortList = false;
    std::vector<std::uint32_t> m_cells;
    std::vector<std::uint16_t> m_shortTriangles;
    std::vector<std::uint32_t> m_longTriangles;
};

} // namespace kelv::sarn::collision
