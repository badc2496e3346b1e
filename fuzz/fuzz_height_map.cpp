// Builds a height map from the input and walks segments over it: the first
// byte picks the side (1 to 64) and the sample width, the samples follow,
// and the rest gives segments, most of them near the map and some as raw
// floats of any value.
#include <cstring>
#include <vector>

#include "GeometryFuzz.h"
#include "geometry/HeightMap.h"

using namespace kelv::sarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzzing::inputStream(nullptr, 0); // silences the diagnostics
    const int side = 1 << (data[0] % 7);
    const bool wide = (data[0] & 0x80) != 0;
    const std::size_t bytes = static_cast<std::size_t>(side * side) * (wide ? 2 : 1);
    std::vector<std::uint8_t> raw(bytes, 0);
    std::size_t at = 1;
    const std::size_t taken = std::min(bytes, size - at);
    std::memcpy(raw.data(), data + at, taken);
    at += taken;
    geom::HeightMap map;
    if (!map.loadFromData(raw.data(), raw.size(), nullptr, 0))
        __builtin_trap();
    while (size - at >= 13) {
        const bool rawFloats = (data[at] & 1) != 0;
        Vec3 start, direction;
        if (rawFloats && size - at >= 25) {
            std::memcpy(&start, data + at + 1, 12);
            std::memcpy(&direction, data + at + 13, 12);
            at += 25;
        } else {
            std::int16_t v[6];
            std::memcpy(v, data + at + 1, 12);
            at += 13;
            start = Vec3(v[0] / 256.0f, static_cast<float>(v[1]) * 2.0f, v[2] / 256.0f);
            direction = Vec3(v[3] / 256.0f, static_cast<float>(v[4]) * 2.0f, v[5] / 256.0f);
        }
        Vec3 hit;
        map.intersectRay(start, start + direction, direction, hit);
    }
    return 0;
}
