/*
 * Turns the bytes of a mesh file into a flat list of corners. readAIMeshFile opens and reads the
 * file, parseAIMesh checks the count against the length and decodes each corner, and floatAt
 * decodes one number. A caller gets either the complete list or an empty one, never part of it.
 */
#include "ai/knowledge/AIMeshFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "ai/pathfinding/PathMapFiles.h"
#include "base/Debug.h"
#include "io/File.h"

namespace kelv::vh::ai {

namespace {

constexpr std::size_t c_triangleBytes = 36;
// The largest file a count of 16 bits can ask for, and some slack after it.
constexpr std::uint64_t c_maxBytes = 2 + c_triangleBytes * 65535 + 65536;

// Builds the value from single bytes, so neither the host's byte order nor the alignment of the
// address matters. The caller makes sure that the four bytes from at lie inside the string.
float floatAt(const std::string& bytes, std::size_t at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

bool parseAIMesh(const std::string& bytes, std::vector<sarn::Vec3>& corners, std::string& why)
{
    corners.clear();
    if (bytes.size() < 2) {
        why = "no triangle count";
        return false;
    }
    const std::size_t n = static_cast<unsigned char>(bytes[0]) | static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) << 8;
    if (bytes.size() < 2 + c_triangleBytes * n) {
        why = "shorter than its " + std::to_string(n) + " triangles";
        return false;
    }
    std::vector<sarn::Vec3> read;
    read.reserve(n * 3);
    // Corner i starts at byte 2 + 12 * i, so corner 4, the second of triangle 1, starts at byte
    // 50. Bytes after the last triangle are ignored.
    for (std::size_t i = 0; i < n * 3; ++i) {
        const std::size_t at = 2 + i * 12;
        const sarn::Vec3 v(floatAt(bytes, at), floatAt(bytes, at + 4), floatAt(bytes, at + 8));
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            why = "corner " + std::to_string(i) + " is no finite number";
            return false;
        }
        read.push_back(v);
    }
    corners = std::move(read);
    return true;
}

bool readAIMeshFile(const std::string& path, std::vector<sarn::Vec3>& corners)
{
    std::string bytes;
    corners.clear();
    sarn::io::File probe;
    if (!probe.open(path, sarn::io::FMOpen, sarn::io::FARead, 0))
        return false;
    probe.close();
    // Stands for a failed bounded read; parseAIMesh replaces it when it refuses the bytes.
    std::string why = "too large";
    if (!readBoundedFile(path, bytes, c_maxBytes) || !parseAIMesh(bytes, corners, why)) {
        sarn::Debug(sarn::c_DTWarning) << "AI mesh file " << path << " refused: " << why;
        corners.clear();
        return false;
    }
    return true;
}

} // namespace kelv::vh::ai
