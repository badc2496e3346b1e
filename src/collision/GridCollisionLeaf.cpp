/*
 * Finds the first triangle that a movement hits within one rectangular leaf of a collision mesh.
 * The leaf holds a square grid whose cells point to runs of triangle numbers, each closed by an
 * end marker; the corners, normals and materials come from the mesh passed in. A query clips the
 * movement to the leaf, walks the cells below it and tests each run. Those runs are read without a
 * bounds check, so load must have returned true first.
 */
#include "collision/GridCollisionLeaf.h"

#include "collision/BlockIo.h"
#include "collision/Bresenham.h"
#include "collision/CohenSutherland.h"
#include "collision/GridCollisionMesh.h"
#include "geometry/GeomUtil.h"

namespace kelv::sarn::collision {

namespace {

// Movements shorter than this on the x-z plane count as vertical.
constexpr float c_verticalSquared = 0.0025f;

// Solves for the barycentric weights u of c1 and v of c2 where the line meets the triangle, from
// either side. The distance along the line is not computed, so a crossing behind origin counts
// too.
bool intersect(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& origin, const Vec3& direction, float& u,
               float& v)
{
    const Vec3 e1 = c1 - c0, e2 = c2 - c0;
    const Vec3 p = cross(direction, e2);
    const float det = dot(e1, p);
    if (!(det < -0.00001f || det > 0.00001f))
        return false;
    const Vec3 o = origin - c0;
    u = dot(o, p) / det;
    if (u < 0.0f || u > 1.0f)
        return false;
    const Vec3 q = cross(o, e1);
    v = dot(direction, q) / det;
    return !(v < 0.0f || u + v > 1.0f);
}

} // namespace

// Truncates to a cell number and clamps it to the grid; NaN gives 0. With factor 0.5 and 4 cells,
// offset 7.5 gives 3, and 9 gives 4.5, clamped to 3. The count must not be 0, or the last cell
// would be -1.
std::int64_t gridCell(float offset, float factor, std::uint32_t cells)
{
    const double at = double(offset) * double(factor);
    if (!(at > 0.0))
        return 0;
    const double last = double(cells) - 1.0;
    return at >= last ? static_cast<std::int64_t>(last) : static_cast<std::int64_t>(at);
}

// The read order must match save. On false the members read so far keep their new values, so the
// leaf must not be queried.
bool GridCollisionLeaf::load(io::IStream* stream, std::uint64_t triangleCount)
{
    std::uint8_t flag = 0;
    if (!readValue(stream, m_minX) || !readValue(stream, m_minZ) || !readValue(stream, m_maxX) ||
        !readValue(stream, m_maxZ) || !readValue(stream, m_cellsPerUnit) || !readValue(stream, m_side) ||
        !readValue(stream, flag) || !readArray(stream, m_cells) || !readArray(stream, m_shortTriangles) ||
        !readArray(stream, m_longTriangles))
        return false;
    m_shortList = flag != 0;
    // checkCollisions indexes by x * side + z, so the table needs exactly side * side entries; the
    // product is formed in 64 bits to avoid wrapping.
    if (m_cells.size() != std::uint64_t(m_side) * m_side)
        return false;
    return m_shortList ? runsFit(m_cells, m_shortTriangles, c_shortEnd, triangleCount)
                       : runsFit(m_cells, m_longTriangles, c_longEnd, triangleCount);
}

// Both lists are written although the flag selects one, because load reads both.
bool GridCollisionLeaf::save(io::IStream* stream) const
{
    const std::uint8_t flag = m_shortList ? 1 : 0;
    return writeValue(stream, m_minX) && writeValue(stream, m_minZ) && writeValue(stream, m_maxX) &&
           writeValue(stream, m_maxZ) && writeValue(stream, m_cellsPerUnit) && writeValue(stream, m_side) &&
           writeValue(stream, flag) && writeArray(stream, m_cells) && writeArray(stream, m_shortTriangles) &&
           writeArray(stream, m_longTriangles);
}

bool GridCollisionLeaf::checkCollisions(const GridCollisionMesh& mesh, const Vec3& start, const Vec3& movement,
                                        Vec3& normal, Vec3& point, float& approach, float& penetration,
                                        float& distance, int* material) const
{
    Vec3 clippedStart = start, clippedMovement = movement;
    // A movement of at most 0.05 on the plane skips clipping and searches the start's cell alone.
    // Its bounds test leaves out the maximum, so of two leaves sharing a border just one accepts a
    // start on it.
    const bool clipped = movement.x * movement.x + movement.z * movement.z > c_verticalSquared;
    if (clipped) {
        if (!CohenSutherland(m_minX, m_maxX, m_minZ, m_maxZ).clipPosDir(clippedStart, clippedMovement))
            return false;
    } else if (!(start.x >= m_minX && start.x < m_maxX && start.z >= m_minZ && start.z < m_maxZ)) {
        return false;
    }
    if (m_side == 0)
        return false;
    Vec3 direction = movement;
    direction.normalize();
    const Vec3 clippedEnd = clippedStart + clippedMovement;
    const std::int64_t x0 = gridCell(clippedStart.x - m_minX, m_cellsPerUnit, m_side);
    const std::int64_t z0 = gridCell(clippedStart.z - m_minZ, m_cellsPerUnit, m_side);
    const std::int64_t x1 = clipped ? gridCell(clippedEnd.x - m_minX, m_cellsPerUnit, m_side) : x0;
    const std::int64_t z1 = clipped ? gridCell(clippedEnd.z - m_minZ, m_cellsPerUnit, m_side) : z0;
    // Triangles are tested against the full movement: clipping changes x and z but not y, so the
    // clipped ends can lie off the real path and serve to choose cells.
    const Vec3 end = start + movement;
    for (Bresenham walk(x0, z0, x1, z1); walk.step();) {
        std::uint64_t at = std::uint64_t(walk.x()) * m_side + std::uint64_t(walk.z());
        // Loading saw to it that every run ends inside its list.
        if (m_shortList) {
            // The cell holds the index of its run's first entry. The first hit in walk order ends
            // the search, without comparing later triangles.
            for (std::size_t i = m_cells[at]; m_shortTriangles[i] != c_shortEnd; ++i)
                if (checkTriangle(mesh, m_shortTriangles[i], start, movement, end, direction, normal, point, approach,
                                  penetration, distance, material))
                    return true;
        } else {
            for (std::size_t i = m_cells[at]; m_longTriangles[i] != c_longEnd; ++i)
                if (checkTriangle(mesh, m_longTriangles[i], start, movement, end, direction, normal, point, approach,
                                  penetration, distance, material))
                    return true;
        }
    }
    return false;
}

// The outputs count only on true: normal is overwritten before the test is made.
bool GridCollisionLeaf::checkTriangle(const GridCollisionMesh& mesh, std::uint32_t triangle, const Vec3& start,
                                      const Vec3& movement, const Vec3& end, const Vec3& direction, Vec3& normal,
                                      Vec3& point, float& approach, float& penetration, float& distance,
                                      int* material) const
{
    const Vec3& c0 = mesh.getCorner(triangle, 0);
    const Vec3& c1 = mesh.getCorner(triangle, 1);
    const Vec3& c2 = mesh.getCorner(triangle, 2);
    normal = mesh.getFaceNormal(triangle);
    if (!geom::checkFaceAndEdgeCollision(c0, c1, c2, normal, start, end, point, penetration, distance, false))
        return false;
    float u = 0.0f, v = 0.0f;
    // Smoothing changes just the reported normal, after the hit is settled with the face normal.
    // If the line misses the triangle's interior, as it can for an edge hit, the face normal
    // stays.
    if (mesh.usesPhong() && intersect(c0, c1, c2, start, direction, u, v)) {
        Vec3 corners[3];
        mesh.getTriangleNormals(triangle, corners);
        // The weights sum to 1: u = v = 0.25 leaves 0.5 for corner 0. Blending unit normals that
        // differ shortens them, hence the normalising.
        normal = corners[0] * (1.0f - u - v) + corners[1] * u + corners[2] * v;
        normal.normalize();
    }
    if (material)
        *material = mesh.getMaterial(triangle);
    // Negative when moving against the normal, which may be the smoothed one: movement (0, -2, 0)
    // on normal (0, 1, 0) gives -2.
    approach = dot(movement, normal);
    return true;
}

} // namespace kelv::sarn::collision
