/*
 * Answers height, normal, slope, material and segment queries for a square height field whose
 * samples stay in the shared height map. init clears the old state, loads the map, checks the
 * settings, derives the scales and reads the materials, and installs the terrain only after all of
 * that succeeded. Queries scale world coordinates to grid units; sample picks the triangle under
 * the point, and normalOf and metres turn its rises and steps into world units. The height map can
 * be absent at query time, so sample and the segment test check for it.
 */
#include "collision/PatchTerrain.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <sstream>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/IHeightMap.h"
#include "geometry/IHeightMapDeformable.h"
#include "geometry/NullTerrain.h"
#include "io/File.h"

namespace kelv::sarn::collision {

namespace {

// Truncation toward zero, as the cell rule has it; far outside any map (or
// not a number) counts as cell 0, so no conversion overflows.
int cellOf(float f)
{
    // 3.9 gives 3 and -0.5 gives 0. The limit of 2^30 also keeps ix + iz and ix + 1 in sample
    // within an int.
    return f > -1073741824.0f && f < 1073741824.0f ? static_cast<int>(f) : 0;
}

// The height map's samples, row by row, read in place; both numbers wrap.
struct Samples {
    const std::uint16_t* data;
    unsigned side;
    float operator()(int x, int z) const
    {
        // The mask wraps only when the side is a power of two, which init insists on: with 512, x
        // -1 reads column 511 and x 512 reads column 0.
        const unsigned mask = side - 1;
        return static_cast<float>(data[(static_cast<unsigned>(z) & mask) * side + (static_cast<unsigned>(x) & mask)]);
    }
};

unsigned log2Of(unsigned powerOfTwo)
{
    // countr_zero of 0 would be the full bit width, so 0 is answered separately; init passes 0 for
    // a side below 16.
    return powerOfTwo ? static_cast<unsigned>(std::countr_zero(powerOfTwo)) : 0u;
}

bool isPowerOfTwoOrZero(unsigned x)
{
    return (x & (x - 1)) == 0;
}

} // namespace

PatchTerrain::PatchTerrain(PatchTerrainTemplate* t) : m_template(t) {}

PatchTerrain::~PatchTerrain()
{
    // Only this terrain is uninstalled: a newer one stays current.
    if (terrainBase == static_cast<ITerrain*>(this))
        geom::setTerrainBase(nullptr);
}

geom::IGeometryTemplate* PatchTerrain::getTemplate()
{
    return m_template;
}

void PatchTerrain::clear()
{
    geom::setTerrainBase(nullptr);
    m_worldSize = 0;
    m_heightScale = m_xzScale = m_invXZScale = 0.0f;
    m_materials.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    m_materials.shrink_to_fit();
    m_materialSize = 0;
}

bool PatchTerrain::checkSettings(int side)
{
    // Refused before anything divides by them.
    const float worldSize = m_template->getWorldSize();
    // The tests below are written so that a NaN fails them. A world at least as large as the side
    // keeps the whole-number cell size at 1 or more, and the upper limit of 2^32 keeps its
    // conversion to unsigned in range.
    const float yScale = m_template->getYScale();
    const int materialSize = m_template->getMaterialSize();
    std::ostringstream refused;
    if (!(worldSize >= static_cast<float>(side)) || !(worldSize < 4294967296.0f))
        refused << "worldSize " << worldSize << " does not cover the height map's side " << side;
    else if (!(yScale > 0.0f) || !std::isfinite(yScale))
        refused << "yScale " << yScale << " is not above 0";
    else if (materialSize <= 0 || (materialSize & 1) != 0)
        refused << "materialSize " << materialSize << " is not an even number above 0";
    else
        return true;
    Debug(c_DTWarning) << "PatchTerrain " << m_template->getName() << ": " << refused.str() << "\n";
    return false;
}

bool PatchTerrain::packMaterials(const std::uint8_t* bytes, std::uint64_t size, int n,
                                 std::vector<std::uint8_t>& packed)
{
    // An even side lets every row start on a whole byte, which getMaterial's index arithmetic
    // needs.
    if (n <= 0 || (n & 1) != 0 || size != static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n))
        return false;
    packed.assign(static_cast<std::size_t>(size / 2), 0);
    // Only the low four bits of a cell survive: the bytes 0x03 and 0x1A pack to 0x3A.
    for (std::size_t k = 0; k < packed.size(); ++k)
        packed[k] = static_cast<std::uint8_t>(((bytes[2 * k] & 15) << 4) | (bytes[2 * k + 1] & 15));
    return true;
}

void PatchTerrain::readMaterialMap(bool& failed)
{
    // A map that cannot be opened is no failure; one of the wrong size is.
    failed = false;
    const std::string name = m_template->getMaterialMap() + ".raw";
    io::File file;
    if (!file.open(name, io::FMOpen, io::FARead, 0))
        return; // no map: every material is 0
    const int n = m_template->getMaterialSize();
    const std::uint64_t expected = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n);
    // A file too large to measure takes the highest value, so it cannot match the expected size.
    const std::uint64_t size = file.exceedsPositionRange() ? ~std::uint64_t(0) : file.getSize();
    if (size != expected) {
        Debug(c_DTWarning) << "PatchTerrain " << m_template->getName() << ": material map " << name << " holds "
                           << size << " bytes, not " << expected << "\n";
        failed = true;
        return;
    }
    // Row by row; a short read leaves the rest material 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expected), 0);
    for (int row = 0; row < n; ++row)
        if (file.read(bytes.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(n),
                      static_cast<u32>(n)) != static_cast<u32>(n))
            break;
    // The result needs no check: checkSettings has already refused an odd or non-positive size,
    // and the buffer holds exactly n x n bytes.
    packMaterials(bytes.data(), expected, n, m_materials);
    m_materialSize = n;
}

bool PatchTerrain::init()
{
    // Clearing first means every early return below leaves the null terrain current.
    clear();
    if (geom::heightMap == nullptr)
        classManager.setSingletonClass("HeightMap", geom::CID_GenericHeightMap);
    auto* deformable = geom::heightMap ? static_cast<geom::IHeightMapDeformable*>(
                                             geom::heightMap->queryInterface(geom::IID_IHeightMapDeformable))
                                       : nullptr;
    if (deformable == nullptr || !deformable->load(m_template->getFile()))
        return false;
    const int side = geom::heightMap->getSizeX();
    // Samples and log2Of both depend on a power of two. checkSettings comes last because it
    // compares the world size with a side known to be valid.
    if (side <= 0 || !isPowerOfTwoOrZero(static_cast<unsigned>(side)) ||
        !isPowerOfTwoOrZero(static_cast<unsigned>(side) / 64) || !checkSettings(side))
        return false;
    const unsigned n = static_cast<unsigned>(side);

    // The factor is 1/256, so 256 steps make one yScale: with a yScale of 0.5, a sample of 512 is
    // 1 unit high.
    m_heightScale = m_template->getYScale() * 0.00390625f;
    m_worldSize = static_cast<unsigned>(m_template->getWorldSize());
    // Both operands are whole numbers and the remainder is dropped: 2048 over a side of 1024 gives
    // 2, and 1500 gives 1.
    m_xzScale = static_cast<float>(m_worldSize / n);
    m_invXZScale = 1.0f / m_xzScale;
    const float materialCellSize =
        static_cast<float>(m_worldSize / static_cast<unsigned>(m_template->getMaterialSize()));
    // A material size above the world size makes cells of 0: every point
    // then reads the last byte (cellOf keeps the conversion in range).
    m_invMaterialCellSize = materialCellSize > 0.0f ? 1.0f / materialCellSize : HUGE_VALF;

    m_textureLodFactor = c_textureLodFactor;
    const float w = static_cast<float>(m_worldSize);
    m_boundingBox = LocalBoundingBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(w, m_heightScale * 65535.0f, w));

    // Only opened, as a level expects; nothing of it serves the server.
    std::string folder = m_template->getTexBaseName();
    // The name is cut at its last slash; a backslash is looked for only when there is no forward
    // slash, and a name with neither stays whole.
    std::size_t cut = folder.rfind('/');
    if (cut == std::string::npos)
        cut = folder.rfind('\\');
    if (cut != std::string::npos)
        folder.resize(cut);
    io::File(folder + "\\LightmapShadowBits.lsb", io::FMOpen, io::FARead, 0);

    bool materialFailed = false;
    readMaterialMap(materialFailed);
    if (materialFailed)
        return false;

    m_transformation.identity();
    m_transformation[0][0] = m_xzScale;
    m_transformation[1][1] = m_heightScale;
    m_transformation[2][2] = m_xzScale;

    // Installed only now that nothing can fail any more, so no half-built terrain becomes current.
    geom::setTerrainBase(this);
    m_water.init(m_template, m_template->getWaterLevel(), m_template->getWaveHeight(), n / 16, log2Of(n / 16));
    return true;
}

float PatchTerrain::sample(float x, float z, float& riseX, float& riseZ) const
{
    const float fx = x * m_invXZScale, fz = z * m_invXZScale;
    const int ix = cellOf(fx), iz = cellOf(fz);
    // The position inside the cell, from 0 up to but not including 1 for coordinates at or above 0
    // within cellOf's range.
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const std::uint16_t* data = geom::heightMap ? geom::heightMap->getDataPtr() : nullptr;
    const int side = data ? geom::heightMap->getSizeX() : 0;
    // Without samples the ground is flat at 0 steps, which metres turns into the sea floor level.
    if (side <= 0) {
        riseX = riseZ = 0.0f;
        return 0.0f;
    }
    const Samples sampleAt{data, static_cast<unsigned>(side)};
    const float h00 = sampleAt(ix, iz);
    // Cells with an even ix + iz are split from h00 to h11, and v >= u is the half holding h01.
    // With h00 100, h01 140, h11 120, u 0.25 and v 0.75 the height is 140 - 10 - 5 = 125.
    if (((ix + iz) & 1) == 0) {
        const float h11 = sampleAt(ix + 1, iz + 1);
        if (v >= u) {
            const float h01 = sampleAt(ix, iz + 1);
            riseX = h11 - h01;
            riseZ = h01 - h00;
            return h01 + (h00 - h01) * (1.0f - v) + (h11 - h01) * u;
        }
        const float h10 = sampleAt(ix + 1, iz);
        riseX = h10 - h00;
        riseZ = h11 - h10;
        return h10 + (h00 - h10) * (1.0f - u) + (h11 - h10) * v;
    }
    // Odd cells are split from h10 to h01 instead. Points on the diagonal go to the h11 half,
    // which gives the same height there because both halves share that edge.
    const float h10 = sampleAt(ix + 1, iz), h01 = sampleAt(ix, iz + 1);
    if (1.0f - u > v) {
        riseX = h10 - h00;
        riseZ = h01 - h00;
        return h00 + (h10 - h00) * u + (h01 - h00) * v;
    }
    const float h11 = sampleAt(ix + 1, iz + 1);
    // The rises come from the two edges meeting at h11, and the height is measured back from that
    // corner: h10 10, h01 20, h11 40 and u = v = 0.75 give 40 - 7.5 - 5 = 27.5.
    riseX = h11 - h01;
    riseZ = h11 - h10;
    return h11 + (h10 - h11) * (1.0f - v) + (h01 - h11) * (1.0f - u);
}

Vec3 PatchTerrain::normalOf(float riseX, float riseZ) const
{
    const float s = m_xzScale;
    // This is the cross product of the triangle's slopes along z and x, with y positive so that it
    // points up. A cell size of 2 and a rise of 2 units along x give (-4, 4, 0), a slope of 45
    // degrees.
    Vec3 n(-s * riseX * m_heightScale, s * s, -s * riseZ * m_heightScale);
    n.normalize();
    return n;
}

float PatchTerrain::metres(float steps) const
{
    // A height of 0 in the field stands for the sea floor.
    const float height = steps * m_heightScale;
    // Only an exact 0 is replaced; an interpolated height just above it is kept.
    return height == 0.0f ? m_template->getSeaFloorLevel() : height;
}

float PatchTerrain::getHeight(float x, float z)
{
    float riseX = 0.0f, riseZ = 0.0f;
    return metres(sample(x, z, riseX, riseZ));
}

void PatchTerrain::getNormal(float x, float z, Vec3& normal)
{
    float riseX = 0.0f, riseZ = 0.0f;
    sample(x, z, riseX, riseZ);
    normal = normalOf(riseX, riseZ);
}

float PatchTerrain::getHeightAndNormal(float x, float z, Vec3& normal)
{
    float riseX = 0.0f, riseZ = 0.0f;
    // One sample serves both answers, so height and normal come from the same triangle.
    const float steps = sample(x, z, riseX, riseZ);
    normal = normalOf(riseX, riseZ);
    return metres(steps);
}

float PatchTerrain::getSlope(float x, float z)
{
    Vec3 normal;
    getNormal(x, z, normal);
    // The angle between the normal and straight up, in radians: 0 on flat ground. Rounding in
    // normalize can push y slightly past 1, where acos would give NaN, hence the clamp.
    return std::acos(std::clamp(normal.y, -1.0f, 1.0f));
}

int PatchTerrain::getMaterial(float x, float z)
{
    const float w = static_cast<float>(m_worldSize);
    // A NaN coordinate fails the range test too, and gets material 0 like a point outside the
    // world or a terrain with no map.
    if (!(x >= 0.0f && x <= w && z >= 0.0f && z <= w) || m_materials.empty())
        return 0;
    const std::int64_t mx = cellOf(x * m_invMaterialCellSize), mz = cellOf(z * m_invMaterialCellSize);
    // Two cells share a byte: with a material size of 512, mx 5 and mz 2 give 2 + 2 * 256 = 514,
    // and the odd mx takes the low half. A point on the far z edge has mz past the last row, which
    // the clamp brings back into the array.
    const std::int64_t index = (mx >> 1) + mz * (m_materialSize >> 1);
    const std::uint8_t byte = m_materials[static_cast<std::size_t>(
        std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(m_materials.size()) - 1))];
    return (mx & 1) ? (byte & 15) : (byte >> 4);
}

bool PatchTerrain::getDistanceToGeometry(bool, const Mat4& transformation, const Vec3& start, const Vec3& movement,
                                         Vec3& normal, Vec3& point, float& approach, float& penetration,
                                         float& distance, int*)
{
    // A height scale of 0 means init has not set the terrain up, and grid divides by it.
    if (geom::heightMap == nullptr || m_heightScale <= 0.0f)
        return false;
    const Vec3 end = start + movement;
    // The height map works in cells along x and z and in steps along y, so the ray goes in scaled
    // and the hit is scaled back.
    const auto grid = [&](const Vec3& v) {
        return Vec3(v.x * m_invXZScale, v.y / m_heightScale, v.z * m_invXZScale);
    };
    Vec3 hit;
    if (!geom::heightMap->intersectRay(grid(start), grid(end), grid(movement), hit))
        return false;
    point = Vec3(hit.x * m_xzScale, hit.y * m_heightScale, hit.z * m_xzScale);
    getNormal(point.x, point.z, normal);
    const Vec3 t(transformation[3][0], transformation[3][1], transformation[3][2]);
    // Signed distance of the segment's end from the ground plane at the hit, negative below it.
    // Ending 0.5 under flat ground after a movement of (0, -2, 0), with no translation, gives -0.5
    // and an approach of -2: a hit.
    penetration = distance = dot(end - point - t, normal);
    approach = dot(normal, movement);
    // The small margin keeps movement along the surface from counting as a hit. The outputs are
    // already written by now, so they mean a hit only when this returns true.
    return approach < -0.00001f && penetration <= 0.0f;
}

} // namespace kelv::sarn::collision
