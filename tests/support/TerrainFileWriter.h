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
// gentle round hill rises 12 m more in one corner.
constexpr int c_demoMapSide = 64;
constexpr float c_demoWorldSize = 256.0f;
constexpr float c_demoYScale = 2.56f;
constexpr float c_demoPlateauHeight = 12.0f;

// Squared distance in metres from the hill's centre (208, 208), radius 64,
// to sample (i, j) 4 m apart; in integers, so the files never depend on a
// floating-point library.
constexpr std::int64_t c_demoHillRadiusSqr = 64 * 64;
constexpr std::int64_t demoHillDistanceSqr(int i, int j)
{
    const std::int64_t dx = 4 * i - 208, dz = 4 * j - 208;
    return dx * dx + dz * dz;
}

inline std::string demoHeightMap()
{
    return heightMapFile(c_demoMapSide, [](int i, int j) {
        // 1200 steps of plateau, and a bump of 1200 steps more that meets
        // the plateau without a kink.
        const std::int64_t rest = std::max<std::int64_t>(c_demoHillRadiusSqr - demoHillDistanceSqr(i, j), 0);
        return 1200 + 1200 * rest * rest / (c_demoHillRadiusSqr * c_demoHillRadiusSqr);
    });
}

// Material 1 on the plateau, 2 on the hill.
inline std::string demoMaterialMap()
{
    return materialMapFile(c_demoMapSide,
                           [](int i, int j) { return demoHillDistanceSqr(i, j) < c_demoHillRadiusSqr ? 2 : 1; });
}

} // namespace vhtest
