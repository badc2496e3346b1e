// AI mesh files: the triangles of a well-formed file in file order, and a
// short or broken file refused whole, with one warning naming it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ai/knowledge/AIMeshFile.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "base/Debug.h"
#include "support/DebugRecorder.h"
#include "support/TempFileManager.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Vec3;

// A file of n triangles from the corners given (n is written as given).
std::string aimFile(unsigned n, const std::vector<float>& values)
{
    std::string bytes;
    // The count takes two bytes, low byte first: 2 becomes 02 00. Bits above the lowest 16 are
    // dropped, so 65535 is the largest count a file can state.
    bytes.push_back(static_cast<char>(n & 0xFF));
    bytes.push_back(static_cast<char>(n >> 8 & 0xFF));
    for (float f : values) {
        char b[4];
        std::memcpy(b, &f, 4); // the build machines are little-endian, as the files are
        bytes.append(b, 4);
    }
    return bytes;
}

// Three corners of three floats each. With the count in front, a file of this one triangle has 2 +
// 36 = 38 bytes.
const std::vector<float> c_triangle = {0, 0, 0, 1, 0, 0, 0, 2, 3};

TEST(AIMeshFileTest, ReadsTrianglesInFileOrder)
{
    std::vector<float> two = c_triangle;
    two.insert(two.end(), {4, 5, 6, 7, 8, 9, -1, -2, -3});
    std::vector<Vec3> corners;
    std::string why;
    // Bytes after the counted triangles are ignored. Six corners come back, three for each
    // triangle, so corners[2] ends the first and corners[5] the second.
    ASSERT_TRUE(kelv::vh::ai::parseAIMesh(aimFile(2, two) + "trailing bytes", corners, why)) << why;
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_EQ(corners[2], Vec3(0, 2, 3));
    EXPECT_EQ(corners[5], Vec3(-1, -2, -3));
    // A count of zero is a valid file. The call also empties the six corners left by the one
    // before.
    EXPECT_TRUE(kelv::vh::ai::parseAIMesh(aimFile(0, {}), corners, why));
    EXPECT_TRUE(corners.empty());
}

TEST(AIMeshFileTest, RefusesShortOrBrokenFilesWhole)
{
    std::vector<float> nan = c_triangle;
    // Index 4 is the y of the second corner, and index 8 below is the z of the third. One bad
    // number anywhere refuses the whole file.
    nan[4] = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> inf = c_triangle;
    inf[8] = -std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"half a count", std::string(1, '\1')},
        {"one byte short", aimFile(1, c_triangle).substr(0, 37)},
        {"count past the data", aimFile(65535, c_triangle)},
        {"no number", aimFile(1, nan)},
        {"infinite", aimFile(1, inf)},
    };
    for (const auto& c : cases) {
        // A corner is put in beforehand to show that a refusal clears the list and does not leave
        // old corners behind.
        std::vector<Vec3> corners{Vec3(1, 1, 1)};
        std::string why;
        EXPECT_FALSE(kelv::vh::ai::parseAIMesh(c.bytes, corners, why)) << c.name;
        EXPECT_TRUE(corners.empty()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(AIMeshFileTest, AFileThatFailsWarnsOnceAndAMissingOneSaysNothing)
{
    TempFileManager files;
    DebugRecorder debug;
    // The file system opens names in lower case.
    ASSERT_TRUE(files.folder().write("aimeshes/tank_a1.aim", aimFile(2, c_triangle)));
    std::vector<Vec3> corners;
    EXPECT_FALSE(kelv::vh::ai::readAIMeshFile("AIMeshes/tank_a1.aim", corners));
    EXPECT_TRUE(corners.empty());
    // A missing file also returns false, but it adds no warning. The single warning below belongs
    // to the broken file and names it as the caller spelled it.
    EXPECT_FALSE(kelv::vh::ai::readAIMeshFile("AIMeshes/none_a1.aim", corners));
    const auto warnings = debug.texts(kelv::sarn::c_DTWarning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("AIMeshes/tank_a1.aim"), std::string::npos);

    // The same path now holds a matching count. Reading it succeeds, so an earlier refusal is not
    // remembered.
    ASSERT_TRUE(files.folder().write("aimeshes/tank_a1.aim", aimFile(1, c_triangle)));
    EXPECT_TRUE(kelv::vh::ai::readAIMeshFile("AIMeshes/tank_a1.aim", corners));
    EXPECT_EQ(corners.size(), 3u);
}

TEST(AIMeshFileTest, TheFileIsNamedAfterTheStandardMesh)
{
    using kelv::vh::ai::AITemplateCover;
    // The ending _m1 is replaced by _a1, while a name without it, such as crate, gets _a1
    // appended.
    EXPECT_EQ(AITemplateCover::aiMeshPath("tank_hull_m1"), "AIMeshes/tank_hull_a1.aim");
    EXPECT_EQ(AITemplateCover::aiMeshPath("crate"), "AIMeshes/crate_a1.aim");
}

} // namespace
} // namespace vhtest::ai
