/*
 * Loads a square height field from raw bytes and finds where a segment first meets its surface.
 * Loading derives side and sample width from the byte count alone, and sets the shift and mask by
 * which getHeight wraps coordinates. A query walks the grid cells under the segment, skips those
 * whose corners all lie below it, and tests the two triangles of the others. Only hits against the
 * upper side of a triangle count.
 */
#include "geometry/HeightMap.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "io/File.h"

namespace kelv::sarn::geom {

namespace {

constexpr float c_epsilon = 0.00000011920929f;

// A NaN must not reach cellOf, since clamp lets it through and its conversion to int is undefined.
bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The whole file, or false when it does not open, holds more than limit
// bytes (nothing is allocated then) or reads short. size is what the file
// holds.
bool readFile(const std::string& name, std::vector<std::uint8_t>& bytes, bool& opened, std::uint64_t limit,
              std::uint64_t& size)
{
    io::File file;
    opened = file.open(name, io::FMOpen, io::FARead, 0);
    if (!opened)
        return false;
    size = file.exceedsPositionRange() ? ~std::uint64_t(0) : file.getSize();
    if (size > limit)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    return bytes.empty() || file.read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) == bytes.size();
}

// The largest map: side 2048 at 16 bits.
constexpr std::uint64_t c_largestFile = 2ull * 2048 * 2048;

// Floor, not truncation: -0.5 belongs to cell -1, not to cell 0.
int cellOf(float v)
{
    // Far outside every map; the walk stops after its first cell there.
    return static_cast<int>(std::clamp(std::floor(v), -16777216.0f, 16777216.0f));
}

} // namespace

void HeightMap::clear()
{
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_sizeX = m_sizeZ = 0;
}

// Tries the sides 1 to 2048. No size fits twice, as twice a power of four is not a power of four:
// 65536 bytes give side 256 at 8 bits, 131072 give side 256 at 16. On failure the outputs, shift
// and mask stay as they were.
bool HeightMap::checkFileSize(std::uint64_t size, int* side, int* bits)
{
    for (int k = 0; k <= 11; ++k) {
        const std::uint64_t cells = std::uint64_t(1) << (2 * k);
        if (size != cells && size != 2 * cells)
            continue;
        *side = 1 << k;
        *bits = size == cells ? 8 : 16;
        m_shift = k;
        m_mask = (1 << k) - 1;
        return true;
    }
    return false;
}

// The old map is dropped first, so refused data leaves an empty one. Wide samples are stored low
// byte first: 0x34, 0x12 gives 0x1234. An 8-bit sample becomes the high byte, so 0x12 without a
// low file gives 0x1200.
bool HeightMap::loadFromData(const std::uint8_t* raw, std::size_t rawSize, const std::uint8_t* low,
                             std::size_t lowSize)
{
    clear();
    int side = 0, bits = 0;
    if (!raw || !checkFileSize(rawSize, &side, &bits)) {
        Debug(c_DTError) << "HeightMap::load, is not a valid heightmap " << rawSize << " " << 0 << "\n";
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    m_samples.resize(count);
    if (bits == 16) {
        for (std::size_t i = 0; i < count; ++i)
            m_samples[i] = static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
    } else {
        // The low bytes count only when their file has the same side at 8 bits.
        const bool lowFits = low && lowSize == count;
        for (std::size_t i = 0; i < count; ++i)
            m_samples[i] = static_cast<std::uint16_t>((raw[i] << 8) | (lowFits ? low[i] : 0));
    }
    m_sizeX = m_sizeZ = side;
    return true;
}

bool HeightMap::load(const std::string& base)
{
    const std::string rawName = base + ".raw";
    std::vector<std::uint8_t> raw, low;
    bool opened = false;
    std::uint64_t size = 0;
    const bool read = readFile(rawName, raw, opened, c_largestFile, size);
    if (!opened) {
        Debug(c_DTError) << "HeightMap::load, " << rawName << " does not exist\n";
        m_sizeX = m_sizeZ = 0;
        return false;
    }
    if (!read) {
        // Too large for any map, or shorter than it said.
        Debug(c_DTError) << "HeightMap::load, is not a valid heightmap " << size << " " << raw.size() << "\n";
        clear();
        return false;
    }
    int side = 0, bits = 0;
    // checkFileSize writes the shift and mask, so a throwaway map asks the question and this one
    // stays intact. An unreadable low file is no error; the low bytes are then zero.
    if (HeightMap probe; probe.checkFileSize(raw.size(), &side, &bits) && bits == 8)
        if (bool lowOpened = false; !readFile(base + "_d.raw", low, lowOpened, raw.size(), size))
            low.clear();
    return loadFromData(raw.data(), raw.size(), low.empty() ? nullptr : low.data(), low.size());
}

// The surface in a cell is never higher than its highest corner, so a segment whose lowest point
// there is above all four cannot hit.
bool HeightMap::cornerReaches(int cx, int cz, float low) const
{
    return getHeight(cx, cz) >= low || getHeight(cx + 1, cz) >= low || getHeight(cx, cz + 1) >= low ||
           getHeight(cx + 1, cz + 1) >= low;
}

// One-sided: the ray must run against the normal of a, b, c, whose order therefore matters. With
// the plane at height 10, start at 30 and a direction of -40 downwards, denom is -40 and t is 0.5.
// The negated comparisons also turn away NaN, as from a degenerate triangle.
bool HeightMap::intersectRayWithPlane(const Vec3& start, const Vec3& direction, const Vec3& a, const Vec3& b,
                                      const Vec3& c, Vec3& hit)
{
    Vec3 n = cross(b - a, c - a);
    n.normalize();
    const float denom = dot(n, direction);
    if (!(denom < 0.0f))
        return false;
    const float t = -(dot(n, start) - dot(n, a)) / denom;
    if (!(t > 0.0f))
        return false;
    hit = start + direction * t;
    return true;
}

// Corners are ordered so that both normals point up. A point on the diagonal passes for either
// triangle, so no gap opens between them. hit may be overwritten even when the result is false.
bool HeightMap::intersectRayWithCell(int cx, int cz, const Vec3& start, const Vec3& direction, Vec3& hit) const
{
    const auto corner = [&](int x, int z) {
        return Vec3(static_cast<float>(x), static_cast<float>(getHeight(x, z)), static_cast<float>(z));
    };
    const Vec3 p00 = corner(cx, cz), p01 = corner(cx, cz + 1), p10 = corner(cx + 1, cz), p11 = corner(cx + 1, cz + 1);
    const auto inside = [&](const Vec3& h, bool lower, bool mainDiagonal) {
        const float u = h.x - static_cast<float>(cx), v = h.z - static_cast<float>(cz);
        if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
            return false;
        if (mainDiagonal)
            return lower ? u <= v : u >= v;
        return lower ? u <= 1.0f - v : u >= 1.0f - v;
    };
    // The diagonal alternates like a chessboard.
    const bool mainDiagonal = ((cx ^ cz) & 1) == 0;
    if (mainDiagonal) {
        if (intersectRayWithPlane(start, direction, p00, p01, p11, hit) && inside(hit, true, true))
            return true;
        return intersectRayWithPlane(start, direction, p00, p11, p10, hit) && inside(hit, false, true);
    }
    if (intersectRayWithPlane(start, direction, p00, p01, p10, hit) && inside(hit, true, false))
        return true;
    return intersectRayWithPlane(start, direction, p10, p01, p11, hit) && inside(hit, false, false);
}

bool HeightMap::intersectRay(const Vec3& start, const Vec3& end, const Vec3& direction, Vec3& hit) const
{
    if (m_samples.empty() || !finite(start) || !finite(end) || !finite(direction))
        return false;
    const float maxCell[2] = {static_cast<float>(m_sizeX - 1), static_cast<float>(m_sizeZ - 1)};
    const float yMin = std::max(std::min(start.y, start.y + direction.y), 0.0f);
    const float yMax = std::min(std::max(start.y, start.y + direction.y), 65535.0f);
    const float d[2] = {end.x - start.x, end.z - start.z};
    const int s[2] = {d[0] >= 0.0f ? 1 : -1, d[1] < 0.0f ? -1 : 1};
    int c[2] = {cellOf(start.x), cellOf(start.z)};
    const float f[2] = {start.x - std::floor(start.x), start.z - std::floor(start.z)};
    // A vertical ray stays in one cell, and the slope below would divide by zero.
    if (std::fabs(d[0]) == 0.0f && std::fabs(d[1]) == 0.0f)
        return intersectRayWithCell(c[0], c[1], start, direction, hit);
    // Walk one row (or column) of the major axis per step; the error term
    // tells when the segment crosses into the next cell of the minor axis.
    const int major = std::fabs(d[0]) <= std::fabs(d[1]) ? 1 : 0;
    const int minor = 1 - major;
    const float slope = std::fabs(d[minor] / d[major]);
    const float r = d[major] < 0.0f ? f[major] : 1.0f - f[major];
    // e is how far past the next minor grid line the segment is when it leaves the current row.
    // From (0.5, 0.5) along (4, 2), slope and r are 0.5, so e starts at -0.25, and 0.25 in the
    // next column means a crossing there. The slope is at most 1, so a row has at most one
    // crossing.
    float e = d[minor] >= 0.0f ? slope * r + f[minor] - 1.0f : slope * r - f[minor];
    const float dyPerRow = (end.y - start.y) / std::fabs(d[major]);
    // Height at the row's near border, traced back from the start, so that yIn and yOut span a
    // whole row.
    float yIn = start.y - (1.0f - r) * dyPerRow;
    float yOut = yIn + dyPerRow;
    const auto outside = [&](int axis) { return c[axis] < 0 || static_cast<float>(c[axis]) > maxCell[axis]; };
    const auto test = [&](float low) { return cornerReaches(c[0], c[1], low) && intersectRayWithCell(c[0], c[1], start, direction, hit); };
    for (;;) {
        const float low = std::min(yIn, yOut);
        if (test(low))
            return true;
        if (e > c_epsilon) {
            c[minor] += s[minor];
            if (outside(minor))
                return false;
            if (test(low))
                return true;
            e -= 1.0f;
        } else if (e > -c_epsilon) {
            // Through a grid corner: the side cell is not entered.
            e -= 1.0f;
            c[minor] += s[minor];
        }
        e += slope;
        c[major] += s[major];
        // A sloping segment ends here once it has passed its end height; a level one goes on to
        // the map's edge.
        if (yOut < yMin || yOut > yMax || outside(0) || outside(1))
            return false;
        yIn = yOut;
        yOut += dyPerRow;
    }
}

} // namespace kelv::sarn::geom
