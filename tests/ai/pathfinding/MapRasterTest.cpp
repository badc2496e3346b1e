// The raster tools: both line stepping rules, the flood fill's order and
// shared marks, and filled triangles and spans on a cell map.
#include "ai/pathfinding/MapRaster.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ai/pathfinding/CellMap.h"
#include "support/PathMapGrid.h"

namespace vhtest {
namespace {

using kelv::vh::ai::Bresenham;
using kelv::vh::ai::CellMap;
using kelv::vh::ai::MapPos;
using Points = std::vector<std::pair<int, int>>;

// Bresenham calls plot on its target for the pixels of a line. Keeping them in call order lets a
// test notice a wrong order or a pixel plotted twice, not just a missing one.
struct Recorder {
    Points points;
    void plot(int x, int y) { points.push_back({x, y}); }
};

Points line(int mode, int x0, int y0, int x1, int y1)
{
    Recorder r;
    Bresenham<Recorder>(&r).calculateLine(x0, y0, x1, y1, mode);
    return r.points;
}

TEST(MapRasterTest, LinesStepAsTheirRuleSays)
{
    // Mode 0 gives one pixel per step along the longer axis. Its order need not run from the given
    // start: the line from (3,5) to (0,5) comes out from x 0 upwards. Mode 1 also gives side
    // cells, so the diagonal from (0,0) to (2,2) has seven pixels instead of three. Mode 2 plots
    // nothing.
    struct Case {
        int mode, x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {0, 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {0, 3, 5, 0, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}}},
        {0, 2, 0, 2, 3, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {0, 0, 0, 2, -4, {{0, 0}, {0, -1}, {1, -2}, {1, -3}, {2, -4}}},
        {0, 7, 7, 7, 7, {{7, 7}}},
        {1, 0, 0, 2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {1, 0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {2, 0, 0, 3, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.mode, c.x0, c.y0, c.x1, c.y1), c.expected)
            << "mode " << c.mode << " from " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
}

TEST(MapRasterTest, TheFloodIsBreadthFirstAndSharesItsMarks)
{
    // 3 x 3 with the centre blocked.
    const auto test = [](unsigned x, unsigned z) { return !(x == 1 && z == 1); };
    Points order;
    // The flood calls this for a cell as it is reached, so the recorded list is the visiting
    // order.
    auto notify = [&](unsigned x, unsigned z) {
        order.push_back({static_cast<int>(x), static_cast<int>(z)});
        return true;
    };
    // The result is the number of cells reached, here 9 less the blocked centre. Cells come by
    // their step distance from the start, and at equal distance the x neighbour goes before the z
    // neighbour: (1,0) before (0,1).
    EXPECT_EQ(kelv::vh::ai::flooder(0, 0, 3, 3, test, notify, nullptr), 8u);
    EXPECT_EQ(order, (Points{{0, 0}, {1, 0}, {0, 1}, {2, 0}, {0, 2}, {2, 1}, {1, 2}, {2, 2}}));

    kelv::vh::ai::BitBuffer marks;
    // The buffer needs one bit per cell, 3 x 3 = 9. Its marks outlast a call, so the order of the
    // floods below matters: the refused start leaves the other cells unmarked, the second flood
    // marks all eight, and the third finds its start taken.
    marks.setSize(9);
    order.clear();
    EXPECT_EQ(kelv::vh::ai::flooder(1, 1, 3, 3, test, notify, &marks), 0u) << "a start the test refuses";
    EXPECT_EQ(kelv::vh::ai::flooder(2, 2, 3, 3, test, notify, &marks), 8u);
    EXPECT_EQ(kelv::vh::ai::flooder(0, 0, 3, 3, test, notify, &marks), 0u) << "already reached";
    EXPECT_EQ(kelv::vh::ai::flooder(3, 0, 3, 3, test, notify, &marks), 0u) << "outside";
}

int countSet(const CellMap& map)
{
    // This adds up pixel values over the 64 x 64 cells of a 6-bit map. The sum is a pixel count
    // because the tests paint with the value 1.
    int n = 0;
    for (int z = 0; z < 64; ++z)
        for (int x = 0; x < 64; ++x)
            n += static_cast<int>(map.getPixel(MapPos(x, 0, z)));
    return n;
}

TEST(MapRasterTest, TrianglesAndSpansPaintTheirPixels)
{
    GridSizeScope grid(6, 6);
    CellMap map("m", 0, 0, 6, 6, 6);
    kelv::vh::ai::scanLine(5, 5, 3, &map, 1);
    kelv::vh::ai::scanLine(6, 2, 3, &map, 1);
    EXPECT_EQ(countSet(map), 0) << "empty and reversed spans";
    // A span leaves out its end and is clipped at the map's edge: of -3 up to 2, just x 0 and 1
    // remain.
    kelv::vh::ai::scanLine(-3, 2, 3, &map, 1);
    EXPECT_EQ(countSet(map), 2);

    CellMap flat("m", 0, 0, 6, 6, 6);
    // The z values 4.1, 4.5 and 4.9 all fall in row 4, so there is no height to step along. With
    // the end left out, the span from 5 to 9 paints x 5, 6, 7 and 8.
    kelv::vh::ai::drawFilledTriangle(kelv::sarn::Vec2(2.2f, 4.1f), kelv::sarn::Vec2(9.5f, 4.5f),
                                     kelv::sarn::Vec2(5.0f, 4.9f), &flat, 1);
    EXPECT_EQ(countSet(flat), 4) << "three corners in one row paint one span, from P.x 5 to Q.x 9 once P and Q swap";

    // A right triangle of legs 20: about half of 400 pixels.
    CellMap right("m", 0, 0, 6, 6, 6);
    kelv::vh::ai::drawFilledTriangle(kelv::sarn::Vec2(10, 10), kelv::sarn::Vec2(30, 10), kelv::sarn::Vec2(10, 30),
                                     &right, 1);
    // The exact area is 20 * 20 / 2 = 200. The bounds leave about 30 pixels either way for how the
    // edges are rounded.
    const int area = countSet(right);
    EXPECT_GT(area, 170);
    EXPECT_LT(area, 230);
    // The long side runs along x + z = 40, so (12,12) with sum 24 lies inside and (28,28) with sum
    // 56 lies beyond it.
    EXPECT_EQ(right.getPixel(MapPos(12, 0, 12)), 1u);
    EXPECT_EQ(right.getPixel(MapPos(28, 0, 28)), 0u);

    CellMap broken("m", 0, 0, 6, 6, 6);
    kelv::vh::ai::drawFilledTriangle(kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(NAN, 10), kelv::sarn::Vec2(10, 1e30f),
                                     &broken, 1);
    EXPECT_EQ(countSet(broken), 0) << "corners that are no map positions draw nothing";
}

} // namespace
} // namespace vhtest
