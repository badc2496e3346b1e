/*
 * Tests the loading of square height maps and their intersection with rays. Loading judges a file
 * by its size, joins high and low bytes into 16-bit samples and leaves an empty map on failure;
 * reading a height wraps at the edges. The ray tests first compare hand-worked hits on simple
 * maps, then check the map's own walk over random terrain against a search of every cell.
 */
#include "geometry/HeightMap.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/DebugRecorder.h"
#include "support/TempFileManager.h"
#include "support/TerrainFileWriter.h"

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::HeightMap;

bool fromBytes(HeightMap& map, const std::string& raw, const std::string& low = "")
{
    return map.loadFromData(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size(),
                            low.empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(low.data()), low.size());
}

TEST(HeightMap, TheFileSizeAloneGivesTheSideAndTheSampleWidth)
{
    struct Case {
        std::uint64_t size;
        bool valid;
        int side, bits;
    };
    // A valid size is side * side for 8 bits or twice that for 16, the side being a power of two,
    // so no size fits both: 1048576 is 1024 * 1024 single bytes, 2097152 the same side with two
    // bytes each. 1000000 is the square of 1000 and is refused, as is 4096 * 4096 at either width.
    const Case cases[] = {
        {1, true, 1, 8},           {2, true, 1, 16},          {1048576, true, 1024, 8}, {2097152, true, 1024, 16},
        {8388608, true, 2048, 16}, {1000000, false, 0, 0},    {33554432, false, 0, 0},  {16777216, false, 0, 0},
        {0, false, 0, 0},          {3, false, 0, 0},
    };
    for (const Case& c : cases) {
        HeightMap map;
        int side = 0, bits = 0;
        EXPECT_EQ(map.checkFileSize(c.size, &side, &bits), c.valid) << c.size;
        EXPECT_EQ(side, c.side) << c.size;
        EXPECT_EQ(bits, c.bits) << c.size;
    }
}

TEST(HeightMap, EightBitMapsTakeTheirLowBytesOnlyFromAFileOfTheSameSide)
{
    TempFileManager files;
    DebugRecorder debug;
    // The smaller low file is filled with 0x55, so a low byte wrongly taken from it would read
    // 0x1255 instead of 0x1200.
    std::string high(256 * 256, '\0'), lowSame(256 * 256, '\0'), lowSmall(128 * 128, '\x55');
    high[0] = 0x12;
    // Samples are stored row by row, so index 255 is the last column of row 0 and index 256 the
    // first of row 1.
    high[255] = 0x34;
    high[256] = 0x56;
    lowSame[0] = 0x78;
    lowSame[255] = 0x01;
    ASSERT_TRUE(files.folder().write("a.raw", high) && files.folder().write("a_d.raw", lowSame));
    ASSERT_TRUE(files.folder().write("b.raw", high) && files.folder().write("b_d.raw", lowSmall));
    ASSERT_TRUE(files.folder().write("c.raw", high));
    HeightMap map;
    ASSERT_TRUE(map.load("a"));
    EXPECT_EQ(map.getSizeX(), 256);
    EXPECT_EQ(map.getSizeZ(), 256);
    EXPECT_EQ(map.getHeight(0, 0), 0x1278);
    EXPECT_EQ(map.getHeight(-1, 0), 0x3401); // wraps to column 255
    EXPECT_EQ(map.getHeight(0, 257), 0x5600);
    // The same map is loaded again, so these also show that the low bytes of a are gone. Column
    // 511 wraps to 255 and row -256 to 0.
    for (const char* base : {"b", "c"}) {
        ASSERT_TRUE(map.load(base)) << base;
        EXPECT_EQ(map.getHeight(0, 0), 0x1200) << base;
        EXPECT_EQ(map.getHeight(256 + 255, -256), 0x3400) << base; // still period 256
    }
    EXPECT_TRUE(debug.texts(c_DTError).empty());
    // Missing, of no valid size: error-type messages, an empty map.
    ASSERT_TRUE(files.folder().write("d.raw", std::string(1000, 'x')));
    EXPECT_FALSE(map.load("d"));
    EXPECT_EQ(map.getSizeX(), 0);
    EXPECT_EQ(map.getHeight(3, 3), 0);
    EXPECT_FALSE(map.load("none"));
    // Far larger than any map (a sparse file): refused by its size, before
    // a byte is read.
    {
        std::ofstream(files.folder().path() + "/huge.raw").close();
        // truncate needs the file to exist, hence the stream opened and closed first. The cast
        // keeps 3 << 30, that is 3221225472, from overflowing an int.
        ASSERT_EQ(truncate((files.folder().path() + "/huge.raw").c_str(), off_t(3) << 30), 0);
    }
    EXPECT_FALSE(map.load("huge"));
    const std::vector<std::string> errors = debug.texts(c_DTError);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("HeightMap::load, is not a valid heightmap", 0), 0u);
    EXPECT_EQ(errors[1], "HeightMap::load, none.raw does not exist\n");
    EXPECT_EQ(errors[2], "HeightMap::load, is not a valid heightmap 3221225472 0\n");
}

TEST(HeightMap, RaysMeetTheSurfaceWhereItIs)
{
    HeightMap flat;
    ASSERT_TRUE(fromBytes(flat, heightMapFile(64, [](int, int) { return 3000; })));
    // A bump at column 50, row 10, past the end of a level segment.
    HeightMap bump;
    ASSERT_TRUE(fromBytes(bump, heightMapFile(64, [](int x, int z) { return x == 50 && z == 10 ? 5000 : 0; })));
    struct Case {
        const char* what;
        const HeightMap* map;
        Vec3 start, direction;
        bool hit;
        Vec3 at;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The slanting ray falls 100 of its 200 at half way, which gives x = 10.25 + 4 and z = 20.5 -
    // 2. The level ray ends at x = 42.5 but is followed on to the bump: between columns 49 and 50
    // the triangle it meets rises by 5000, so height 1000 is reached at 49.2.
    const Case cases[] = {
        {"straight down", &flat, {10.5f, 5000, 10.5f}, {0, -10000, 0}, true, {10.5f, 3000, 10.5f}},
        {"slanting down", &flat, {10.25f, 3100, 20.5f}, {8, -200, -4}, true, {14.25f, 3000, 18.5f}},
        {"up from below", &flat, {10.5f, 2000, 10.5f}, {0, 3000, 0}, false, {}},
        {"up from below, slanting", &flat, {10.5f, 2000, 10.5f}, {3, 3000, 2}, false, {}},
        {"down but above it throughout", &flat, {10.5f, 5000, 10.5f}, {20, -100, 3}, false, {}},
        {"level toward a bump past the end", &bump, {40.5f, 1000, 10.5f}, {2, 0, 0}, true, {49.2f, 1000, 10.5f}},
        {"level past the map's edge", &flat, {40.5f, 3500, 10.5f}, {2, 0, 1}, false, {}},
        {"not finite", &flat, {10.5f, inf, 10.5f}, {0, -1, 0}, false, {}},
    };
    for (const Case& c : cases) {
        Vec3 hit(-1, -1, -1);
        ASSERT_EQ(c.map->intersectRay(c.start, c.start + c.direction, c.direction, hit), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(hit.x, c.at.x, 0.01f) << c.what;
            EXPECT_NEAR(hit.y, c.at.y, 0.5f) << c.what;
            EXPECT_NEAR(hit.z, c.at.z, 0.01f) << c.what;
        }
    }
    HeightMap empty;
    Vec3 hit;
    EXPECT_FALSE(empty.intersectRay({1, 1, 1}, {1, -1, 1}, {0, -2, 0}, hit));
}

// Every cell's two triangles, for the earliest hit along the whole line.
bool bruteForce(const HeightMap& map, const Vec3& start, const Vec3& direction, Vec3& best)
{
    // Infinity stands for no hit so far and decides the return value; best is left alone if
    // nothing is hit.
    float bestT = std::numeric_limits<float>::infinity();
    for (int cz = 0; cz < map.getSizeZ() - 1; ++cz)
        for (int cx = 0; cx < map.getSizeX() - 1; ++cx) {
            Vec3 hit;
            if (!map.intersectRayWithCell(cx, cz, start, direction, hit))
                continue;
            // The fraction of the direction vector at which the hit lies, 0.5 being half way,
            // which makes hits from different cells comparable.
            const float t = dot(hit - start, direction) / dot(direction, direction);
            if (t < bestT) {
                bestT = t;
                best = hit;
            }
        }
    return std::isfinite(bestT);
}

TEST(HeightMap, TheWalkFindsWhatEveryCellFinds)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> sample(0, 4000);
    std::vector<int> heights(32 * 32);
    for (int& h : heights)
        h = sample(random);
    HeightMap map;
    ASSERT_TRUE(fromBytes(map, heightMapFile(32, [&](int x, int z) { return heights[static_cast<std::size_t>(z * 32 + x)]; })));
    // Starts lie above the highest possible sample, 4000, and x and z stay short of the last
    // sample at 31, so the rays come from above and within the map.
    std::uniform_real_distribution<float> across(0.01f, 30.99f), up(4500, 6000), down(-6000, -4600);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 start(across(random), up(random), across(random));
        const Vec3 end(across(random), start.y + down(random), across(random));
        const Vec3 direction = end - start;
        Vec3 walked, expected;
        const bool found = map.intersectRay(start, end, direction, walked);
        ASSERT_EQ(found, bruteForce(map, start, direction, expected)) << i;
        if (!found)
            continue;
        ++hits;
        EXPECT_NEAR(walked.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(walked.z, expected.z, 1e-3f) << i;
    }
    // Agreement on misses alone would prove little, so nearly all of the 2000 rays must hit.
    EXPECT_GT(hits, 1900);
}

} // namespace
} // namespace vhtest
