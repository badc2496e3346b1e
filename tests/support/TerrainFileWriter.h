#pragma once
// Terrain files as a level holds them: a height map of 16-bit little-endian
// samples and a material map of one byte per cell, both row by row with one
// row per z and no header. Also the demo level's terrain, which
// vh_terrainwriter writes into the mod's content.
#include <algorithm>
#include <cstdint>
#include <string>

namespace vhtest {

// sample(i, j) for column i (along x) of row j (along z).
template <class Sample>
std::string heightMapFile(int side, Sample sample)
{
    std::string bytes;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const auto v = static_cast<std::uint16_t>(sample(i, j));
            bytes += static_cast<char>(v & 0xff);
            bytes += static_cast<char>(v >> 8);
        }
    return bytes;
}

template <class Material>
std::string materialMapFile(int side, Material material)
{
    std::string bytes;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            bytes += static_cast<char>(material(i, j));
    return bytes;
}

// The demo level: 256 m square, a sample every 4 m, a hundredth of a metre
// per height step. A plateau at 12 m holds every object of the level; a
// gentle round hill rises 12 m more in one corner, and a round pool west of
// the middle sinks to 8 m, under the level's water at 10.5 m.
constexpr int c_demoMapSide = 64;
constexpr float c_demoWorldSize = 256.0f;
constexpr float c_demoYScale = 2.56f;
constexpr float c_demoPlateauHeight = 12.0f;
constexpr float c_demoWaterLevel = 10.5f;
constexpr float c_demoPoolX = 48.0f;
constexpr float c_demoPoolZ = 128.0f;

// The ground's materials: grass and rock hold a soldier up, water does not.
constexpr int c_demoWater = 1;
constexpr int c_demoGrass = 2;
constexpr int c_demoRock = 4;

// Squared distance in metres from a centre, at (cx, cz), to sample (i, j)
// 4 m apart; in integers, so the files never depend on a floating-point
// library.
constexpr std::int64_t demoDistanceSqr(int i, int j, int cx, int cz)
{
    const std::int64_t dx = 4 * i - cx, dz = 4 * j - cz;
    return dx * dx + dz * dz;
}

// The hill's centre (208, 208), radius 64.
constexpr std::int64_t c_demoHillRadiusSqr = 64 * 64;
constexpr std::int64_t demoHillDistanceSqr(int i, int j) { return demoDistanceSqr(i, j, 208, 208); }

// The pool's centre (48, 128), radius 24.
constexpr std::int64_t c_demoPoolRadiusSqr = 24 * 24;
constexpr std::int64_t demoPoolDistanceSqr(int i, int j) { return demoDistanceSqr(i, j, 48, 128); }

inline std::string demoHeightMap()
{
    return heightMapFile(c_demoMapSide, [](int i, int j) {
        // 1200 steps of plateau, and a bump of 1200 steps more that meets
        // the plateau without a kink; the pool is a bowl 400 steps deep.
        const std::int64_t rest = std::max<std::int64_t>(c_demoHillRadiusSqr - demoHillDistanceSqr(i, j), 0);
        const std::int64_t bowl = std::max<std::int64_t>(c_demoPoolRadiusSqr - demoPoolDistanceSqr(i, j), 0);
        return 1200 + 1200 * rest * rest / (c_demoHillRadiusSqr * c_demoHillRadiusSqr) -
               400 * bowl / c_demoPoolRadiusSqr;
    });
}

// Grass on the plateau, rock on the hill, water in the pool.
inline std::string demoMaterialMap()
{
    return materialMapFile(c_demoMapSide, [](int i, int j) {
        if (demoPoolDistanceSqr(i, j) < c_demoPoolRadiusSqr)
            return c_demoWater;
        return demoHillDistanceSqr(i, j) < c_demoHillRadiusSqr ? c_demoRock : c_demoGrass;
    });
}

} // namespace vhtest
