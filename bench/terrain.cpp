// The patch terrain's ground queries beside plain references: 10^6 height
// and normal queries against the same triangle formula over a plain array,
// and near-horizontal segments on a 2048 field against a walk that tests
// every cell the segment passes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "PlainCellWalk.h"
#include "SideBySide.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "collision/PatchTerrain.h"
#include "collision/PatchTerrainTemplate.h"
#include "geometry/HeightMap.h"
#include "io/FileManager.h"
#include "support/MemFiles.h"
#include "support/TerrainFileWriter.h"

using namespace kelv::sarn;

namespace {

// Must stay a power of two, because Ground::at wraps indices with c_side - 1 as a bit mask.
constexpr int c_side = 2048;
constexpr float c_spacing = 2.0f;   // metres per sample
constexpr float c_heightScale = 0.01f; // metres per step

int sampleOf(int x, int z)
{
    // The product of sine and cosine stays within -1 to 1, so samples run from 12000 to 28000.
    // That fits 16 bits without wrapping and gives ground between 120 and 280 m.
    return static_cast<int>(20000 + 8000 * std::sin(x * 0.01) * std::cos(z * 0.007));
}

// One terrain for the whole program, over the height map singleton.
struct Ground {
    // Declared first so that it is destroyed last, after the template and the terrain made over
    // it.
    geom::HeightMap map;
    std::vector<float> plain; // the samples again, as floats in rows
    SmartPtr<collision::PatchTerrainTemplate> tmpl =
        SmartPtr<collision::PatchTerrainTemplate>::adopt(new collision::PatchTerrainTemplate);
    SmartPtr<geom::IGeometry> made;
    collision::PatchTerrain* terrain = nullptr;

    Ground()
    {
        Debug::setHookForAll(nullptr);
        geom::heightMap = &map;
        auto disk = SmartPtr<vhtest::MemDisk>::adopt(
            new vhtest::MemDisk({{"bench.raw", vhtest::heightMapFile(c_side, sampleOf)}}));
        auto files = SmartPtr<io::FileManager>::adopt(new io::FileManager);
        files->setBaseSystem(disk.get());
        // The global borrows the local manager just while the template makes its geometry. It is
        // cleared below, before files goes out of scope, or it would be left dangling.
        io::fileManager = files.get();
        tmpl->setFile("bench");
        tmpl->setWorldSize(c_side * c_spacing);
        // The scale is passed per 256 steps, here 2.56 m, while the plain reference multiplies by
        // 0.01 m for each step.
        tmpl->setYScale(c_heightScale * 256.0f);
        made = SmartPtr<geom::IGeometry>::adopt(tmpl->createGeometry());
        // A borrowed pointer: made holds the reference that keeps the terrain alive.
        terrain = static_cast<collision::PatchTerrain*>(made.get());
        io::fileManager = nullptr;
        plain.resize(static_cast<std::size_t>(c_side) * c_side);
        for (int z = 0; z < c_side; ++z)
            for (int x = 0; x < c_side; ++x)
                plain[static_cast<std::size_t>(z) * c_side + static_cast<std::size_t>(x)] =
                    static_cast<float>(static_cast<std::uint16_t>(sampleOf(x, z)));
    }
    // Indices wrap at the edges: 2048 reads sample 0 and -1 reads sample 2047. The cell in the
    // last row or column can therefore ask for its far corners without a bounds check.
    float at(int x, int z) const
    {
        return plain[static_cast<std::size_t>(z & (c_side - 1)) * c_side + static_cast<std::size_t>(x & (c_side - 1))];
    }
};

Ground& ground()
{
    // Built on the first call and then shared, so both benchmarks pay for the 2048 by 2048 field
    // once, outside their timed work.
    static Ground g;
    return g;
}

// The same triangles as the terrain's, over the float array.
float plainHeightAndNormal(const Ground& g, float x, float z, Vec3& normal)
{
    const float fx = x / c_spacing, fz = z / c_spacing;
    // The cast cuts towards zero, which is the cell's lower corner only for coordinates that are
    // not negative; u and v then lie from 0 up to 1.
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const float h00 = g.at(ix, iz), h10 = g.at(ix + 1, iz), h01 = g.at(ix, iz + 1), h11 = g.at(ix + 1, iz + 1);
    float height = 0, rx = 0, rz = 0;
    // The diagonal alternates like a chessboard: cells with an even ix + iz are split from h00 to
    // h11, odd ones from h10 to h01. For x = 3, z = 1 the cell is (1, 0), odd, with u = v = 0.5;
    // the last branch gives the mean of h10 and h01, as the point lies on that diagonal.
    if (((ix + iz) & 1) == 0) {
        if (v >= u)
            height = h01 + (h00 - h01) * (1 - v) + (h11 - h01) * u, rx = h11 - h01, rz = h01 - h00;
        else
            height = h10 + (h00 - h10) * (1 - u) + (h11 - h10) * v, rx = h10 - h00, rz = h11 - h10;
    } else if (1 - u > v) {
        height = h00 + (h10 - h00) * u + (h01 - h00) * v, rx = h10 - h00, rz = h01 - h00;
    } else {
        height = h11 + (h10 - h11) * (1 - v) + (h01 - h11) * (1 - u), rx = h11 - h01, rz = h11 - h10;
    }
    // The upward normal (-slope x, 1, -slope z) multiplied by the spacing squared, which saves the
    // divisions; rx and rz are still in steps, hence the height scale.
    normal = Vec3(-c_spacing * rx * c_heightScale, c_spacing * c_spacing, -c_spacing * rz * c_heightScale);
    normal.normalize();
    return height * c_heightScale;
}

void BM_HeightAndNormalAgainstAPlainArray(benchmark::State& state)
{
    Ground& g = ground();
    // A fixed seed repeats the same points in every run, and both sides read the one list, drawn
    // before the timing.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0, c_side * c_spacing);
    std::vector<std::pair<float, float>> points(1000000);
    for (auto& p : points)
        p = {across(random), across(random)};
    float ours = 0, reference = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            Vec3 n;
            for (const auto& [x, z] : points)
                ours += g.terrain->getHeightAndNormal(x, z, n) + n.y;
            benchmark::DoNotOptimize(ours);
        },
        [&] {
            Vec3 n;
            for (const auto& [x, z] : points)
                reference += plainHeightAndNormal(g, x, z, n) + n.y;
            benchmark::DoNotOptimize(reference);
        });
}
BENCHMARK(BM_HeightAndNormalAgainstAPlainArray)->Unit(benchmark::kMillisecond);

// The reference walk in grid units, its first hit scaled back as the
// terrain does.
bool plainCellWalk(const Ground& g, const Vec3& start, const Vec3& movement, Vec3& hit)
{
    // Each axis is divided by its own unit, so a point keeps its fraction along the segment: a
    // start at 290 m becomes 29000 steps, and 1200 m across becomes 600 cells.
    const Vec3 s(start.x / c_spacing, start.y / c_heightScale, start.z / c_spacing);
    const Vec3 d(movement.x / c_spacing, movement.y / c_heightScale, movement.z / c_spacing);
    if (!vhbench::plainCellWalk(g.map, s, d, hit))
        return false;
    // Reached only on a hit; after a miss the caller's point is not scaled back.
    hit = Vec3(hit.x * c_spacing, hit.y * c_heightScale, hit.z * c_spacing);
    return true;
}

void BM_NearHorizontalSegmentsAgainstAPlainCellWalk(benchmark::State& state)
{
    Ground& g = ground();
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(200, 3896), turn(0, 6.2831853f);
    std::vector<std::pair<Vec3, Vec3>> segments;
    for (int i = 0; i < 64; ++i) {
        // Starting at 290 m, above the highest ground of 280 m, and ending at 250 m, a segment can
        // meet only the upper slopes, so it may pass many cells before a hit or miss all of them.
        const float angle = turn(random);
        // 1200 m across while 40 m down: nearly level.
        segments.push_back({Vec3(across(random), 290.0f, across(random)),
                            Vec3(std::cos(angle) * 1200.0f, -40.0f, std::sin(angle) * 1200.0f)});
    }
    // Sized beforehand, so neither side allocates for its results while it is timed.
    std::vector<Vec3> ours(segments.size()), reference(segments.size());
    vhbench::runSideBySide(
        state,
        [&] {
            for (std::size_t i = 0; i < segments.size(); ++i) {
                Vec3 normal;
                float approach = 0, penetration = 0, distance = 0;
                // The identity matrix leaves the terrain unmoved, so both sides take the same
                // segment in the same coordinates.
                g.terrain->getDistanceToGeometry(false, Mat4::getIdentity(), segments[i].first, segments[i].second,
                                                 normal, ours[i], approach, penetration, distance, nullptr);
            }
        },
        [&] {
            for (std::size_t i = 0; i < segments.size(); ++i)
                plainCellWalk(g, segments[i].first, segments[i].second, reference[i]);
        });
}
BENCHMARK(BM_NearHorizontalSegmentsAgainstAPlainCellWalk);

} // namespace
