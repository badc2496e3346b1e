/*
 * Cuts collision meshes into segments, marks them in a top-down byte grid and moves such grids to
 * and from files. The bounding box comes first: initMap sizes and clears the grid, and
 * createAndRender calls it before drawing. Triangles are then cut by horizontal planes or by
 * another mesh's faces, and the ends of each cut become cell indices for a Bresenham line. Cells
 * lie row by row along z, so the x and z sizes must match the grid's length at all times; the y
 * size is only carried along. Raw loads parse into locals first, so a refused file leaves the map
 * as it was.
 */
#include "ai/pathfinding/ObjectMap.h"

#include <algorithm>
#include <cmath>

#include "ai/core/MapPos.h"
#include "ai/pathfinding/CellMap.h"
#include "ai/pathfinding/MapPlane.h"
#include "ai/pathfinding/MapRaster.h"
#include "ai/pathfinding/PathMapFiles.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

using sarn::Vec3;

namespace {

constexpr std::uint8_t c_crossed = 192;
// Three sizes and the origin.
constexpr std::uint64_t c_headBytes = 24;

// The face records of a mesh as triangles whose normal is (a - b) x (a - c).
std::vector<Triangle> trianglesOf(const sarn::collision::ICollisionMesh* mesh)
{
    std::vector<Triangle> out;
    // A null mesh or missing arrays give an empty list, so callers simply draw nothing.
    if (mesh == nullptr)
        return out;
    const sarn::u32 vertexCount = mesh->getVertexCount(), faceCount = mesh->getFaceCount();
    const sarn::geom::CollisionVertex* v = mesh->getVertices();
    const sarn::geom::CollisionFace* f = mesh->getFaces();
    if (v == nullptr || f == nullptr)
        return out;
    for (sarn::u32 i = 0; i < faceCount; ++i) {
        // A face that names a vertex past the array is dropped, so positions in the result can
        // differ from the mesh's face numbers.
        if (f[i].v0 >= vertexCount || f[i].v1 >= vertexCount || f[i].v2 >= vertexCount)
            continue;
        const Vec3 a = v[f[i].v0].position, b = v[f[i].v1].position, c = v[f[i].v2].position;
        Vec3 n = sarn::cross(a - b, a - c);
        n.normalize();
        // The offset makes dot(p, n) + d zero on the plane: with n = (0, 1, 0) and a.y = 2 it is
        // -2.
        out.push_back(Triangle::withPlane(a, b, c, n, -sarn::dot(a, n)));
    }
    return out;
}

int gridCell(float v, std::int32_t size)
{
    // Adding a half before truncating rounds to the nearest cell, 2.6 to 3. From the last index on
    // the half is left out: with size 10, 9.7 stays in cell 9 instead of becoming 10, which is off
    // the grid.
    const float w = v >= static_cast<float>(size - 1) ? v : v + 0.5f;
    // Only NaN differs from itself; the -1 it gives lies outside every grid.
    if (!(w == w))
        return -1;
    // Converting a float beyond int's range is undefined, so huge and infinite values are clamped
    // first.
    return static_cast<int>(std::clamp(w, -1.0e9f, 1.0e9f));
}

} // namespace

void ObjectMap::plot(int x, int z)
{
    // Lines may run over the edge, and cells outside are dropped here. In a grid 10 wide, cell (3,
    // 2) is byte 2 * 10 + 3 = 23.
    if (x >= 0 && z >= 0 && x < mGridSizeX && z < mGridSizeZ)
        mGrid[std::size_t(z) * std::size_t(mGridSizeX) + std::size_t(x)] = c_crossed;
}

bool ObjectMap::initMap(const sarn::collision::ICollisionMesh* mesh)
{
    const sarn::u32 count = mesh != nullptr ? mesh->getVertexCount() : 0;
    const sarn::geom::CollisionVertex* v = mesh != nullptr ? mesh->getVertices() : nullptr;
    // Sizes and grid are emptied together, so after a failure plot rejects every cell and no
    // earlier grid lingers.
    const auto none = [this] {
        mGridSizeX = mGridSizeY = mGridSizeZ = 0;
        mGrid.clear();
        return false;
    };
    if (count == 0 || v == nullptr)
        return none();
    Vec3 lo = v[0].position, hi = lo;
    for (sarn::u32 i = 0; i < count; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[i].position[k]);
            hi[k] = std::max(hi[k], v[i].position[k]);
        }
    // Kept in mesh units, because createAndRender subtracts it from mesh positions; the grid
    // origin below is scaled to cells instead.
    mMeshMinimum = lo;
    const float inverse[3] = {MapPos::mInvScaleX, MapPos::mInvScaleY, MapPos::mInvScaleZ};
    std::int64_t sizes[3];
    for (int k = 0; k < 3; ++k) {
        const float extent = (hi[k] - lo[k]) * inverse[k];
        // Written as a negated range so that NaN fails too, and done before the cast so that the
        // value fits.
        if (!(extent >= 0.0f && extent < static_cast<float>(c_maxCells)))
            return none();
        // The extent is truncated and one cell added: 7.3 gives 8 cells, and a mesh flat along an
        // axis still gets 1.
        sizes[k] = static_cast<std::int64_t>(extent) + 1;
        mGridOrigin[k] = lo[k] * inverse[k];
    }
    // Each size is at most c_maxCells, so the 64-bit product cannot overflow. Height takes no
    // cells and is left out.
    if (std::uint64_t(sizes[0]) * std::uint64_t(sizes[2]) > c_maxCells)
        return none();
    mGridSizeX = static_cast<std::int32_t>(sizes[0]);
    mGridSizeY = static_cast<std::int32_t>(sizes[1]);
    mGridSizeZ = static_cast<std::int32_t>(sizes[2]);
    mGrid.assign(std::size_t(mGridSizeX) * std::size_t(mGridSizeZ), 0);
    return true;
}

bool ObjectMap::clipLineToPlane(const Vec3& a, const Vec3& b, float height, Vec3& out) const
{
    // The namespace is needed: the bare name would find this method again and recurse without end.
    return ai::clipLineToPlane(a, b, height, out);
}

bool ObjectMap::clipFaceToPlane(const Vec3& a, const Vec3& b, const Vec3& c, float height, Vec3& p, Vec3& q) const
{
    return ai::clipFaceToPlane(a, b, c, height, p, q);
}

void ObjectMap::createAndRender(sarn::geom::IGeometry* geometry, const float* heights, int count, float,
                                const sarn::collision::ICollisionMesh* other)
{
    if (geometry == nullptr)
        return;
    auto* mesh = static_cast<sarn::collision::ICollisionMesh*>(geometry->queryInterface(sarn::world::IID_ICollisionMesh));
    if (mesh == nullptr || !initMap(mesh))
        return;
    const std::vector<Triangle> others = trianglesOf(other);
    for (const Triangle& face : trianglesOf(mesh)) {
        // A second mesh replaces the heights altogether, even when it yields no triangles; then
        // nothing is drawn.
        if (other != nullptr) {
            for (std::size_t k = 0; k < others.size() && k < 2; ++k) {
                Vec3 p, q;
                // Both faces are cut in mesh coordinates and only the segment is moved to the
                // box's corner. The height branch moves the triangle first, since its heights
                // count from the bottom of the box.
                if (clipFaceToFace(face, others[k], p, q))
                    renderLine(p - mMeshMinimum, q - mMeshMinimum);
            }
            continue;
        }
        // All heights mark the same grid, so the result is the union of the cuts and does not tell
        // which plane crossed a cell.
        for (int k = 0; k < count; ++k) {
            Vec3 p, q;
            if (clipFaceToPlane(face.P0 - mMeshMinimum, face.P1 - mMeshMinimum, face.P2 - mMeshMinimum, heights[k], p, q))
                renderLine(p, q);
        }
    }
}

void ObjectMap::renderLine(const Vec3& a, const Vec3& b)
{
    // The y coordinate is dropped here, which makes the picture top-down.
    renderLine(gridCell(a.x, mGridSizeX), gridCell(a.z, mGridSizeZ), gridCell(b.x, mGridSizeX),
               gridCell(b.z, mGridSizeZ));
}

void ObjectMap::renderLine(int x0, int z0, int x1, int z1)
{
    Bresenham<ObjectMap>(this).originalLine(x0, z0, x1, z1);
}

std::string ObjectMap::rawFileBytes() const
{
    // The field order must stay that of parseRawFile. Six fields of four bytes make the 24 of
    // c_headBytes, then comes one byte per cell: a 10 by 4 grid takes 64 bytes.
    std::string out;
    putI32(out, mGridSizeX);
    putI32(out, mGridSizeY);
    putI32(out, mGridSizeZ);
    for (int k = 0; k < 3; ++k)
        putF32(out, mGridOrigin[k]);
    out.append(mGrid.begin(), mGrid.end());
    return out;
}

bool ObjectMap::parseRawFile(const std::string& bytes, std::int32_t size[3], Vec3& origin,
                             std::vector<std::uint8_t>& grid, std::string* why)
{
    const auto refuse = [why](const char* text) {
        if (why != nullptr)
            *why = text;
        return false;
    };
    // Size and origin are filled while the checks still run, so they may have changed when this
    // fails; the grid is touched only after the last check.
    FieldReader in(bytes);
    for (int k = 0; k < 3; ++k)
        if (!in.i32(size[k]))
            return refuse("it ends inside its header");
    for (int k = 0; k < 3; ++k)
        if (!in.f32(origin[k]))
            return refuse("it ends inside its header");
    if (size[0] <= 0 || size[1] <= 0 || size[2] <= 0)
        return refuse("a size is not above 0");
    // Both sizes are known to be positive here, so the casts keep their values and the product
    // fits 64 bits.
    const std::uint64_t cells = std::uint64_t(size[0]) * std::uint64_t(size[2]);
    if (cells > c_maxCells)
        return refuse("its grid is too large");
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return refuse("its origin is not a number");
    // The length must match exactly, so trailing bytes are refused as well as missing ones.
    if (in.left() != cells)
        return refuse("its length is not its grid's");
    grid.resize(static_cast<std::size_t>(cells));
    in.bytes(grid.data(), cells);
    return true;
}

bool ObjectMap::loadRawBytes(const std::string& bytes, std::string* why)
{
    std::int32_t size[3];
    Vec3 origin;
    std::vector<std::uint8_t> grid;
    // Parsing into locals keeps the present grid and its sizes consistent when the bytes are
    // refused.
    if (!parseRawFile(bytes, size, origin, grid, why))
        return false;
    mGridSizeX = size[0];
    mGridSizeY = size[1];
    mGridSizeZ = size[2];
    mGridOrigin = origin;
    mGrid = std::move(grid);
    return true;
}

bool ObjectMap::loadRawFile(const std::string& dir)
{
    const std::string path = dir + mName + ".raw";
    // Judges the cell limit from the head alone, before the body is read. Least and most are equal
    // because the grid's length is fixed: 10 by 4 allows only 24 + 40 = 64 bytes.
    const PathMapLength ofGrid = [](const std::string& head, std::uint64_t& least, std::uint64_t& most,
                                    std::string& why) {
        FieldReader in(head);
        std::int32_t size[3] = {0, 0, 0};
        for (std::int32_t& s : size)
            in.i32(s);
        if (size[0] <= 0 || size[2] <= 0 || std::uint64_t(size[0]) * std::uint64_t(size[2]) > c_maxCells) {
            why = "its grid size is not above 0 or too large";
            return false;
        }
        least = most = c_headBytes + std::uint64_t(size[0]) * std::uint64_t(size[2]);
        return true;
    };
    std::string bytes, why;
    if (!readPathMapFile(path, c_headBytes, ofGrid, bytes))
        return false;
    // readPathMapFile gives its own warning, so only a refusal by the parser is reported here.
    if (!loadRawBytes(bytes, &why)) {
        warnRefusedFile(path, why);
        return false;
    }
    return true;
}

bool ObjectMap::saveRawFile(const std::string& dir) const { return writePathMapFile(dir + mName + ".raw", rawFileBytes()); }

bool ObjectMap::load8BitRawFile(const std::string& dir)
{
    // This format has no header, so the expected length comes from the present grid; initMap or a
    // raw load has to run first.
    if (mGrid.empty())
        return false;
    std::string bytes;
    if (!readPathMapFile(dir + mName + "8Bit.raw", mGrid.size(), bytes))
        return false;
    std::copy(bytes.begin(), bytes.end(), mGrid.begin());
    return true;
}

bool ObjectMap::save8BitRawFile(const std::string& dir) const
{
    return writePathMapFile(dir + mName + "8Bit.raw", std::string(mGrid.begin(), mGrid.end()));
}

std::string ObjectMap::pow2FileBytes() const
{
    // Takes the whole part of the base-2 logarithm plus one: 10 gives 4, a side of 16. A size of 1
    // gives 1, a side of 2, and 0 is treated as 1.
    const auto bits = [](std::int32_t size) {
        return static_cast<int>(std::log10(static_cast<float>(std::max(size, 1))) / std::log10(2.0f) + 1.0f);
    };
    int k = std::clamp(std::max(bits(mGridSizeX), bits(mGridSizeZ)), 0, 24);
    // The logarithms are single precision; the square still holds the grid.
    while ((std::size_t(1) << k) < std::size_t(std::max(mGridSizeX, mGridSizeZ)))
        ++k;
    const std::size_t n = std::size_t(1) << k;
    std::string out;
    out.reserve(n * n);
    for (std::int32_t z = 0; z < mGridSizeZ; ++z) {
        // Each row is padded on the right to the square's side, and the missing rows follow as
        // zeros. A 10 by 4 grid becomes 4 rows of 10 + 6 bytes and 12 empty rows, 256 bytes in
        // all.
        out.append(mGrid.begin() + std::ptrdiff_t(z) * mGridSizeX, mGrid.begin() + std::ptrdiff_t(z + 1) * mGridSizeX);
        out.append(n - std::size_t(mGridSizeX), '\0');
    }
    out.append((n - std::size_t(mGridSizeZ)) * n, '\0');
    return out;
}

bool ObjectMap::save8BitPow2RawFile(const std::string& dir, const std::string* name) const
{
    return writePathMapFile(dir + (name != nullptr ? *name : mName) + "8BitPow2.raw", pow2FileBytes());
}

bool createObjectMap(const std::string& dir, const std::string& name, int pixelLog2, sarn::world::IObjectManager* objects)
{
    ObjectMap scratch("scratch");
    CellMap map(name, pixelLog2, 0, 6, MapPos::mSizeXInBits, MapPos::mSizeZInBits);
    map.unPack(MapPos(0, 0, 0), MapPos(0, 0, 0));
    sarn::world::IObjectManager* manager = objects != nullptr ? objects : sarn::world::objectManager;
    if (manager != nullptr) {
        const float heights[2] = {0.5f, 1.5f};
        const sarn::world::ObjectMap all = manager->getAllObjectsFromGrid();
        for (const auto& [key, object] : all) {
            if (object == nullptr || !(object->m_flags & sarn::world::OFCollision))
                continue;
            auto* geometry = static_cast<sarn::geom::IGeometry*>(
                object->queryComponent(sarn::world::IID_IGeometry, sarn::world::IID_IGeometry));
            if (geometry != nullptr)
                scratch.createAndRender(geometry, heights, 2, 0.0f, nullptr);
        }
    }
    map.saveRawFile(dir);
    return map.save8BitRawFile(dir);
}

} // namespace kelv::vh::ai
