// Reads arbitrary bytes as an AI mesh file: a refused file yields no
// corners, an accepted one three finite corners a triangle its count asks for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/knowledge/AIMeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<kelv::sarn::Vec3> corners;
    std::string why;
    if (!kelv::vh::ai::parseAIMesh(bytes, corners, why)) {
        if (!corners.empty() || why.empty())
            std::abort();
        return 0;
    }
    const std::size_t n = size >= 2 ? (data[0] | static_cast<std::size_t>(data[1]) << 8) : 0;
    if (corners.size() != 3 * n || size < 2 + 36 * n)
        std::abort();
    for (const kelv::sarn::Vec3& v : corners)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            std::abort();
    return 0;
}
