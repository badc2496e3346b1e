#pragma once
// A top-down byte grid of one object's collision mesh over its bounding box:
// a cell holds 192 where the mesh's surface crosses one of a set of
// horizontal planes (or the faces of a second mesh). An offline tool kept
// with the pathfinding; nothing in the server draws one.
#include <cstdint>
#include <string>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn::collision {
class ICollisionMesh;
}

namespace kelv::sarn::geom {
class IGeometry;
}

namespace kelv::sarn::world {
class IObjectManager;
}

namespace kelv::vh::ai {

class ObjectMap {
public:
    // Larger grids are refused, in files and from meshes.
    static constexpr std::uint64_t c_maxCells = std::uint64_t(1) << 24;

    explicit ObjectMap(std::string name) : mName(std::move(name)) {}

    // Sizes and clears the grid for the mesh's bounding box; false for a
    // mesh without vertices or one too large for a grid.
    bool initMap(const sarn::collision::ICollisionMesh* mesh);
    // Renders the geometry's collision mesh, cut at the heights (from the
    // bottom of its box) or by the first two faces of the other mesh.
    void createAndRender(sarn::geom::IGeometry* geometry, const float* heights, int count, float,
                         const sarn::collision::ICollisionMesh* other);
    bool clipLineToPlane(const sarn::Vec3& a, const sarn::Vec3& b, float height, sarn::Vec3& out) const;
    bool clipFaceToPlane(const sarn::Vec3& a, const sarn::Vec3& b, const sarn::Vec3& c, float height, sarn::Vec3& p,
                         sarn::Vec3& q) const;
    void renderLine(const sarn::Vec3& a, const sarn::Vec3& b);
    void renderLine(int x0, int z0, int x1, int z1);

    bool loadRawFile(const std::string& dir);
    // The same from the file's bytes.
    bool loadRawBytes(const std::string& bytes, std::string* why);
    bool saveRawFile(const std::string& dir) const;
    bool load8BitRawFile(const std::string& dir);
    bool save8BitRawFile(const std::string& dir) const;
    // name (or the alternative) + "8BitPow2.raw": the grid in a square of a power of two.
    bool save8BitPow2RawFile(const std::string& dir, const std::string* name) const;

    std::string rawFileBytes() const;
    std::string pow2FileBytes() const;
    // Checks a raw file; on success the parts go to the outputs.
    static bool parseRawFile(const std::string& bytes, std::int32_t size[3], sarn::Vec3& origin,
                             std::vector<std::uint8_t>& grid, std::string* why);

    std::int32_t getGridSizeX() const { return mGridSizeX; }
    std::int32_t getGridSizeY() const { return mGridSizeY; }
    std::int32_t getGridSizeZ() const { return mGridSizeZ; }
    const sarn::Vec3& getGridOrigin() const { return mGridOrigin; }
    std::uint8_t at(int x, int z) const { return mGrid[std::size_t(z) * std::size_t(mGridSizeX) + std::size_t(x)]; }
    void plot(int x, int z);

private:
    std::string mName;
    std::vector<std::uint8_t> mGrid;
    std::int32_t mGridSizeX = 0;
    std::int32_t mGridSizeY = 0;
    std::int32_t mGridSizeZ = 0;
    sarn::Vec3 mGridOrigin{0.0f, 0.0f, 0.0f};
    sarn::Vec3 mMeshMinimum{0.0f, 0.0f, 0.0f};
};

// Renders every collision object of the world's grid into a scratch object
// map and writes a cell map named name of the given pixel size; answers
// whether its 8-bit image was written. The objects are the manager's (null:
// the world's).
bool createObjectMap(const std::string& dir, const std::string& name, int pixelLog2,
                     sarn::world::IObjectManager* objects = nullptr);

} // namespace kelv::vh::ai
