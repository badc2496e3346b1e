#pragma once
// The terrain's height field: a square grid of 16-bit samples, side a power
// of two up to 2048, read from a level's ".raw" (and "_d.raw") files. Grid
// coordinates wrap, and segments given in grid units are walked cell by cell
// to where they first meet the two triangles of a cell.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "geometry/GeometryIds.h"
#include "geometry/IHeightMap.h"
#include "geometry/IHeightMapDeformable.h"

namespace kelv::sarn::geom {

class HeightMap : public Component<Bases<IHeightMap, IHeightMapDeformable>,
                                   Answers<Itf<IHeightMap, IID_IHeightMap>,
                                           Itf<IHeightMapDeformable, IID_IHeightMapDeformable>>> {
public:
    HeightMap() = default;
    HeightMap(const HeightMap&) = delete;
    HeightMap& operator=(const HeightMap&) = delete;

    void clear() override;
    int getSizeX() const override { return m_sizeX; }
    int getSizeZ() const override { return m_sizeZ; }
    // Coordinates wrap with the side length; 0 when nothing is loaded.
    int getHeight(int x, int z) const override
    {
        return m_samples.empty() ? 0 : m_samples[static_cast<unsigned>(((z & m_mask) << m_shift) + (x & m_mask))];
    }
    const std::uint16_t* getDataPtr() const override { return m_samples.empty() ? nullptr : m_samples.data(); }

    // Reads base + ".raw" and, for an 8-bit map, the low bytes of base + "_d.raw".
    bool load(const std::string& base) override;
    // The same from bytes in hand; low may be null.
    bool loadFromData(const std::uint8_t* raw, std::size_t rawSize, const std::uint8_t* low, std::size_t lowSize);

    // The side and bit depth (8 or 16) of a ".raw" file of size bytes; false
    // for any other size. Sets the shift and mask on success.
    bool checkFileSize(std::uint64_t size, int* side, int* bits);

    // The first point where the segment meets the surface; end is start +
    // direction. A level segment may hit beyond its end.
    bool intersectRay(const Vec3& start, const Vec3& end, const Vec3& direction, Vec3& hit) const override;
    bool intersectRayWithCell(int cx, int cz, const Vec3& start, const Vec3& direction, Vec3& hit) const;
    static bool intersectRayWithPlane(const Vec3& start, const Vec3& direction, const Vec3& a, const Vec3& b,
                                      const Vec3& c, Vec3& hit);

private:
    bool cornerReaches(int cx, int cz, float low) const;

    int m_sizeX = 0;
    int m_sizeZ = 0;
    int m_shift = 0;
    int m_mask = 0;
    std::vector<std::uint16_t> m_samples;
};

} // namespace kelv::sarn::geom
