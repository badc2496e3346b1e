/*
 * Loads, checks and saves the tables of a two-level grid of triangles and answers segment queries
 * against them. load fills the arrays in stream order and validate then ties them to each other;
 * the query and the accessors index without bounds checks, so they rely on that having passed.
 * getDistanceToGeometry moves the segment into the mesh's space, walks the coarse cells under it
 * and hands each listed leaf the segment until one reports a hit.
 */
#include "collision/GridCollisionMesh.h"

#include <cmath>

#include "collision/BlockIo.h"
#include "collision/Bresenham.h"
#include "collision/CohenSutherland.h"
#include "geometry/GeometryIds.h"

namespace kelv::sarn::collision {

namespace {

// Square of 0.05 units: a movement shorter than that on the x-z plane is not clipped and counts as
// vertical.
constexpr float c_verticalSquared = 0.0025f;

// An empty index list fits any table, even an empty one.
template <class T>
bool indexesFit(const std::vector<std::uint32_t>& indexes, const std::vector<T>& table)
{
    for (std::uint32_t i : indexes)
        if (i >= table.size())
            return false;
    return true;
}

} // namespace

u32 GridCollisionMesh::getClassID() const
{
    return geom::CID_GridCollisionMesh;
}

bool GridCollisionMesh::load(io::IStream* stream)
{
    std::uint32_t version = 0, leafCount = 0;
    if (!readValue(stream, version) || version != c_version)
        return false;
    // The chain stops at the first failed read, and its order is the record's layout, which save
    // repeats. The leaf count is held against the bytes left before anything is allocated: at 37
    // bytes for the smallest leaf, 1000 leaves need 37000.
    bool ok = readValue(stream, m_minX) && readValue(stream, m_minZ) && readValue(stream, m_maxX) &&
              readValue(stream, m_maxZ) && readValue(stream, m_side) && readArray(stream, m_cells) &&
              readArray(stream, m_leafList) && readArray(stream, m_positions) &&
              readArray(stream, m_positionIndexes) && readArray(stream, m_normals) &&
              readArray(stream, m_normalIndexes) && readArray(stream, m_materials) &&
              readArray(stream, m_faceNormals) && readValue(stream, leafCount) &&
              std::uint64_t(leafCount) * GridCollisionLeaf::c_smallestRecord <= stream->getAvailableBytes();
    if (ok) {
        m_leaves.assign(leafCount, GridCollisionLeaf());
        const std::uint64_t triangles = m_positionIndexes.size() / 3;
        // Each leaf checks its own triangle numbers against this count, which rounds down;
        // validate refuses a leftover index afterwards.
        for (GridCollisionLeaf& leaf : m_leaves)
            if (!(ok = leaf.load(stream, triangles)))
                break;
    }
    // A failed load puts the members back to their defaults, so m_side is 0 and every query
    // misses.
    if (ok && validate())
        return true;
    *this = GridCollisionMesh();
    return false;
}

bool GridCollisionMesh::validate() const
{
    // Cells are square, sized by the x extent; both extents must be there.
    if (!(std::isfinite(m_minX) && std::isfinite(m_maxX) && std::isfinite(m_minZ) && std::isfinite(m_maxZ) &&
          m_maxX > m_minX && m_maxZ > m_minZ))
        return false;
    const std::uint64_t triangles = m_positionIndexes.size() / 3;
    // The square is taken in 64 bits, since a side of 65536 would wrap to 0 in 32 and match an
    // empty table.
    return m_cells.size() == std::uint64_t(m_side) * m_side && m_positionIndexes.size() % 3 == 0 &&
           m_normalIndexes.size() == m_positionIndexes.size() && m_materials.size() == triangles &&
           m_faceNormals.size() == triangles && indexesFit(m_positionIndexes, m_positions) &&
           indexesFit(m_normalIndexes, m_normals) && runsFit(m_cells, m_leafList, c_leafEnd, m_leaves.size());
}

bool GridCollisionMesh::save(io::IStream* stream)
{
    const auto leafCount = static_cast<std::uint32_t>(m_leaves.size());
    if (!(writeValue(stream, c_version) && writeValue(stream, m_minX) && writeValue(stream, m_minZ) &&
          writeValue(stream, m_maxX) && writeValue(stream, m_maxZ) && writeValue(stream, m_side) &&
          writeArray(stream, m_cells) && writeArray(stream, m_leafList) && writeArray(stream, m_positions) &&
          writeArray(stream, m_positionIndexes) && writeArray(stream, m_normals) &&
          writeArray(stream, m_normalIndexes) && writeArray(stream, m_materials) &&
          writeArray(stream, m_faceNormals) && writeValue(stream, leafCount)))
        return false;
    for (const GridCollisionLeaf& leaf : m_leaves)
        if (!leaf.save(stream))
            return false;
    return true;
}

bool GridCollisionMesh::getTriangleNormals(std::uint32_t triangle, Vec3 normals[3]) const
{
    // Corners lie three in a row, so triangle 5 uses entries 15 to 17. The triangle must be below
    // the mesh's count.
    for (std::size_t k = 0; k < 3; ++k)
        normals[k] = m_normals[m_normalIndexes[std::size_t(triangle) * 3 + k]];
    return true;
}

bool GridCollisionMesh::getDistanceToGeometry(bool /*twoSided*/, const Mat4& transformation, const Vec3& start,
                                              const Vec3& movement, Vec3& normal, Vec3& point, float& approach,
                                              float& penetration, float& distance, int* material)
{
    // Without cells there is nothing to walk, and a default mesh has no extent to divide by.
    if (m_side == 0)
        return false;
    const float factor = static_cast<float>(m_side) / (m_maxX - m_minX);
    const Vec3 translation = transformation.getTranslation();
    const Vec3 local = start - translation;
    Vec3 first = local, last = local;
    // A near-vertical segment skips the clipping, which leaves first and last equal; gridCell
    // clamps a start outside the rectangle into a border cell.
    if (movement.x * movement.x + movement.z * movement.z > c_verticalSquared) {
        Vec3 clippedMovement = movement;
        if (!CohenSutherland(m_minX, m_maxX, m_minZ, m_maxZ).clipPosDir(first, clippedMovement))
            return false;
        last = first + clippedMovement;
    }
    for (Bresenham walk(gridCell(first.x - m_minX, factor, m_side), gridCell(first.z - m_minZ, factor, m_side),
                        gridCell(last.x - m_minX, factor, m_side), gridCell(last.z - m_minZ, factor, m_side));
         walk.step();) {
        // Cells are stored x first: with a side of 64, x 2 and z 5 give 133.
        const std::uint64_t at = std::uint64_t(walk.x()) * m_side + std::uint64_t(walk.z());
        // Loading saw to it that every run ends inside the list.
        for (std::size_t i = m_cells[at]; m_leafList[i] != c_leafEnd; ++i)
            if (m_leaves[m_leafList[i]].checkCollisions(*this, local, movement, normal, point, approach, penetration,
                                                         distance, material)) {
                // Only the translation was taken off, so adding it back is enough and the normal
                // stays as it is.
                point += translation;
                return true;
            }
    }
    return false;
}

} // namespace kelv::sarn::collision
