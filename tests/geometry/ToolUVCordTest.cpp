/*
 * Checks how triangles are grouped into clusters and packed into an n by n grid, and which texture
 * coordinates come out. generateUVCord does all the work in one call; the tests then read the
 * clusters and coordinates from the tool. Faces that share an edge and face the same way form one
 * cluster, and a cluster's block stays clear of the grid's last row and column. Most checks
 * therefore work in whole grid cells and turn to the final coordinates last.
 */
#include "geometry/ToolUVCord.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using namespace kelv::sarn;
using geom::poly;
using geom::ToolUVCord;
using geom::UVcord;

// The unit square at height z, split along its diagonal; up flips both windings.
std::vector<poly> square(float z, bool up)
{
    // Both triangles use the diagonal from a to c, so they share an edge whichever way they are
    // wound.
    const Vec3 a(0, 0, z), b(1, 0, z), c(1, 1, z), d(0, 1, z);
    if (up)
        return {{{a, b, c}}, {{a, c, d}}};
    return {{{a, c, b}}, {{a, d, c}}};
}

TEST(ToolUVCordTest, LoneSquareClusterFillsTheGridButItsLastRowAndColumn)
{
    const int n = 8;
    const std::vector<poly> faces = square(0, true);
    std::vector<UVcord> coords(faces.size());
    ToolUVCord tool;
    ASSERT_TRUE(tool.generateUVCord(n, faces, coords, 0));

    ASSERT_EQ(tool.getClusters().size(), 1u);
    const geom::Cluster& c = *tool.getClusters()[0];
    EXPECT_EQ(c.faces.size(), 2u);
    EXPECT_EQ(c.axis, 2);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.width, n - 1);
    EXPECT_EQ(c.height, n - 1);
    EXPECT_FALSE(c.rotated);

    // Corner (1, 1) of the square lands on the far edge of the block.
    const UVcord& uv = tool.getUVCord()[0];
    EXPECT_FLOAT_EQ(uv.u[0], 0.0f);
    EXPECT_FLOAT_EQ(uv.v[0], 0.0f);
    // With n = 8 the block is 7 cells wide, so the far corner lands at 7 / 8 = 0.875.
    EXPECT_FLOAT_EQ(uv.u[2], (n - 1) / float(n));
    EXPECT_FLOAT_EQ(uv.v[2], (n - 1) / float(n));
}

TEST(ToolUVCordTest, SharedEdgeJoinsOnlyTrianglesFacingTheSameWay)
{
    struct Case {
        const char* what;
        bool secondUp;
        std::size_t clusters;
    };
    for (const Case& k : {Case{"same facing", true, 1}, Case{"opposite facing", false, 2}}) {
        SCOPED_TRACE(k.what);
        const std::vector<poly> up = square(0, true);
        const std::vector<poly> other = square(0, k.secondUp);
        // Takes the first half of one square and the second half of the other; they meet along the
        // diagonal, and only the winding of the second differs between the cases.
        const std::vector<poly> faces = {up[0], other[1]};
        std::vector<UVcord> coords(faces.size());
        ToolUVCord tool;
        ASSERT_TRUE(tool.generateUVCord(16, faces, coords, 0));
        EXPECT_EQ(tool.getClusters().size(), k.clusters);
        if (k.clusters == 2) {
            EXPECT_EQ(tool.getClusters()[0]->axis % 3, 2);
            EXPECT_NE(tool.getClusters()[0]->axis, tool.getClusters()[1]->axis);
        }
    }
}

TEST(ToolUVCordTest, PackedClustersNeverOverlapAndFlatOnesStayFinite)
{
    // Four separate squares and a triangle with no area.
    std::vector<poly> faces;
    // The squares are 5 apart in x and 3 in z, so none of them touch and each must form its own
    // cluster.
    for (int i = 0; i < 4; ++i)
        for (const poly& p : square(float(i) * 3, true))
            faces.push_back({{p.p[0] + Vec3(float(i) * 5, 0, 0), p.p[1] + Vec3(float(i) * 5, 0, 0),
                              p.p[2] + Vec3(float(i) * 5, 0, 0)}});
    // Three points on one line give a normal of zero length, which would turn into NaN if it were
    // divided by its length.
    faces.push_back({{Vec3(0, 0, 9), Vec3(1, 0, 9), Vec3(2, 0, 9)}});
    std::vector<UVcord> coords(faces.size());
    ToolUVCord tool;
    const int n = 16;
    ASSERT_TRUE(tool.generateUVCord(n, faces, coords, 0));
    ASSERT_EQ(tool.getClusters().size(), 5u);

    std::vector<int> owner(std::size_t(n * n), -1);
    for (std::size_t k = 0; k < tool.getClusters().size(); ++k) {
        const geom::Cluster& c = *tool.getClusters()[k];
        // A rotated cluster keeps its own width and height, so the cells it covers in the grid
        // have the two swapped.
        const int w = c.rotated ? c.height : c.width, h = c.rotated ? c.width : c.height;
        ASSERT_LE(c.x + w, n - 1);
        ASSERT_LE(c.y + h, n - 1);
        for (int y = c.y; y < c.y + h; ++y)
            for (int x = c.x; x < c.x + w; ++x) {
                // A cell still at -1 is free; a different number here is the cluster that already
                // covers it.
                EXPECT_EQ(owner[std::size_t(y * n + x)], -1) << "cell " << x << "," << y;
                owner[std::size_t(y * n + x)] = int(k);
            }
    }
    for (const UVcord& uv : tool.getUVCord())
        for (int k = 0; k < 3; ++k) {
            // Comparisons with NaN are false, so the range check catches coordinates that are not
            // finite as well.
            EXPECT_TRUE(uv.u[k] >= 0.0f && uv.u[k] < 1.0f);
            EXPECT_TRUE(uv.v[k] >= 0.0f && uv.v[k] < 1.0f);
        }
}

TEST(ToolUVCordTest, RefusesACoordinateListOfAnotherLength)
{
    std::vector<UVcord> coords(1);
    ToolUVCord tool;
    // The square has two faces but the list has room for one, and the call fails instead of
    // resizing it.
    EXPECT_FALSE(tool.generateUVCord(8, square(0, true), coords, 0));
}

} // namespace
} // namespace vhtest
