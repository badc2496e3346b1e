// Strategic maps: areas and their slots, points, links, the slot of a
// position, positions within a radius, the file and its checks, the
// strategic search over slots, and a search run as scheduler tasks.
#include "ai/pathfinding/StrategicMap.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/Scheduler.h"
#include "support/DebugRecorder.h"
#include "support/PathMapScene.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using kelv::vh::ai::AStar;
using kelv::vh::ai::AStarStrategicSearch;
using kelv::vh::ai::MapPos;
using kelv::vh::ai::StrategicMap;

// The scene asks this whether a position is blocked, so false everywhere means open ground.
bool open(int, int) { return false; }

TEST(StrategicMapTest, AnOpenCellHasOneSlotAtItsCoarsestCentre)
{
    // Seven bits give a map of 128 units a side. A strategic cell covers 64, so there are 2 x 2 of
    // them, found by the map position of their corner.
    PathMapScene scene(7, 0, 2, open);
    scene.buildStrategic();
    const StrategicMap::StrategicCell& cell = *scene.strategic.cellAt(0, 0);
    // The high four bits of byte 12 tell which of the four slots are in use, slot 0 being 0x10.
    // The low four bits are the visit marks.
    EXPECT_EQ(cell.bytes[12], 0x10);
    EXPECT_FALSE(cell.hasMoreAreas());
    // Free at level 2 everywhere: the level-2 pixel of (32, 32) has its centre at (34, 34).
    EXPECT_EQ(cell.getPositionX(0), 34);
    EXPECT_EQ(cell.getPositionZ(0), 34);
    EXPECT_EQ(scene.strategic.getStrategicCellInfoNo(MapPos(5, 0, 60)), 0);
    // Every slot 0 joins its neighbours; the last row and column link nowhere outside.
    EXPECT_EQ(cell.links(), (1u << 0) | (1u << 16));
    EXPECT_EQ(scene.strategic.cellAt(64, 0)->links(), 1u << 0) << "last column: no +x link";
    EXPECT_EQ(scene.strategic.cellAt(0, 64)->links(), 1u << 16) << "last row: no +z link";
    EXPECT_EQ(scene.strategic.cellAt(64, 64)->links(), 0u);
    // A head of 8 bytes and 16 bytes for each of the four cells.
    EXPECT_EQ(scene.strategic.fileBytes().size(), 8u + 16 * 4);
}

TEST(StrategicMapTest, OfTwoEqualAreasTheLaterFoundIsSlotZero)
{
    // The walls leave x 0 to 30 and x 32 to 62, both 31 wide and 64 deep, so the two areas tie
    // exactly. Slots are ordered by size, and this pins down what happens when size does not
    // decide.
    PathMapScene scene(6, 0, 1, [](int x, int) { return x == 31 || x == 63; });
    scene.strategic.createStrategicCell(MapPos(0, 0, 0));
    const StrategicMap::StrategicCell& cell = *scene.strategic.cellAt(0, 0);
    EXPECT_GE(cell.getPositionX(0), 32) << "the right area, found second";
    EXPECT_LT(cell.getPositionX(1), 31);
    EXPECT_EQ(cell.bytes[12], 0x30);
}

// Walls at x = 5, 15, 30 and 48 cut five areas of widths 5, 9, 14, 17, 15.
TEST(StrategicMapTest, TheSmallestOfFiveAreasGetsNoSlot)
{
    PathMapScene scene(6, 0, 1, [](int x, int) { return x == 5 || x == 15 || x == 30 || x == 48; });
    scene.buildStrategic();
    // Four slots are given out from the largest area down, so the numbers follow the widths 17,
    // 15, 14 and 9, not the order along x. The fifth area is recorded just by the flag for more
    // areas.
    const StrategicMap::StrategicCell& cell = *scene.strategic.cellAt(0, 0);
    EXPECT_TRUE(cell.hasMoreAreas());
    // An offset inside a cell runs from 0 to 63 and needs six bits, so bit 0x40 is free for the
    // flag. Code that reads the z offset from this byte has to mask the flag off.
    EXPECT_NE(cell.bytes[5] & 0x40, 0) << "byte 5 carries the flag too";
    EXPECT_EQ(cell.bytes[12] & 0xF0, 0xF0);
    const StrategicMap& map = scene.strategic;
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(40, 0, 20)), 0) << "width 17";
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(55, 0, 20)), 1) << "width 15";
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(20, 0, 20)), 2) << "width 14";
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(10, 0, 20)), 3) << "width 9: info 3, and the flood reaches slot 3";
    // A result of -1 has several causes: the area got no slot, the position is blocked, or it is
    // off the map. The caller cannot tell them apart from the number.
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(2, 0, 20)), -1) << "width 5: in no slot";
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(15, 0, 20)), -1) << "blocked";
    EXPECT_EQ(map.getStrategicCellInfoNo(MapPos(-1, 0, 20)), -1) << "off the map";
    EXPECT_EQ(cell.getStrategicCellInfoId(1), 1u);
}

TEST(StrategicMapTest, PositionsWithinARadius)
{
    PathMapScene scene(7, 0, 2, open);
    scene.buildStrategic();
    StrategicMap& map = scene.strategic;
    std::vector<MapPos> out;
    // Even a start that lies exactly on a slot's point gives nothing when the radius is 0.
    map.getStrategicPositionWithInRadius(MapPos(34, 0, 34), out, 0.0f);
    EXPECT_TRUE(out.empty());
    // The start's own area is listed although its point is 24 units away on both axes. It lies
    // beyond the radius of 5, so its neighbours are not looked at.
    map.getStrategicPositionWithInRadius(MapPos(10, 0, 10), out, 5.0f);
    EXPECT_EQ(out, (std::vector<MapPos>{{34, 0, 34}})) << "beyond the radius: listed, not walked past";
    out.clear();
    // The start's point is within the radius, so its neighbours are listed, +z before +x. They are
    // 64 units away and beyond the radius, so the walk stops there and (98,98) is missing.
    map.getStrategicPositionWithInRadius(MapPos(34, 0, 34), out, 10.0f);
    EXPECT_EQ(out, (std::vector<MapPos>{{34, 0, 34}, {34, 0, 98}, {98, 0, 34}}));
    out.clear();
    map.getStrategicPositionWithInRadius(MapPos(34, 0, 34), out, 1000.0f);
    EXPECT_EQ(out.size(), 4u) << "every area once";
    // The walk marks areas in the cells themselves. A mark left behind would make a later walk
    // take that area for one it has already visited.
    for (int cz = 0; cz < 2; ++cz)
        for (int cx = 0; cx < 2; ++cx)
            EXPECT_EQ(map.cellAt(cx * 64, cz * 64)->bytes[12] & 0x0F, 0) << "no visit mark stays";
}

TEST(StrategicMapTest, TheFileRoundTripsAndDamageIsRefused)
{
    TempFileManager files;
    // The wall splits the cell at (64,0) into strips 6 and 57 wide, so the saved map has a cell
    // with more than one slot to carry over.
    PathMapScene scene(7, 0, 2, [](int x, int z) { return x == 70 && z < 64; });
    scene.buildStrategic();
    ASSERT_TRUE(scene.strategic.save("pf/"));
    const std::string bytes = files.folder().read("pf/landstrategic.raw");
    ASSERT_EQ(bytes.size(), 8u + 16 * 4);
    EXPECT_FALSE(files.folder().read("pf/landstrategicinfo.raw").empty());

    StrategicMap copy("landStrategic", &scene.vehicle, 7, 7);
    ASSERT_TRUE(copy.load("pf/"));
    EXPECT_EQ(copy.fileBytes(), scene.strategic.fileBytes());
    EXPECT_EQ(copy.getStrategicCellInfoNo(MapPos(100, 0, 10)), scene.strategic.getStrategicCellInfoNo(MapPos(100, 0, 10)));

    // Links that lead off the map or to unused slots, and visit marks, are
    // taken out on the way in.
    std::string forged = bytes;
    // The fourth cell in the file is the one at (64,64), starting at byte 56. It lies in the last
    // row and column, so no link of it can lead anywhere and whatever is forged into its link
    // bytes has to go.
    const std::size_t lastCell = 8 + 16 * 3;
    forged[lastCell + 0] = static_cast<char>(0xFF);
    forged[lastCell + 2] = static_cast<char>(0xFF);
    forged[lastCell + 12] = static_cast<char>(forged[lastCell + 12] | 0x0F);
    ASSERT_TRUE(files.folder().write("pf/landstrategic.raw", forged));
    ASSERT_TRUE(copy.load("pf/"));
    EXPECT_EQ(copy.cellAt(64, 64)->links(), 0u);
    EXPECT_EQ(copy.cellAt(64, 64)->bytes[12] & 0x0F, 0);

    // Eight bits a side would need 4 x 4 strategic cells, while the file holds 2 x 2.
    StrategicMap other("landStrategic", &scene.vehicle, 8, 8);
    DebugRecorder debug;
    EXPECT_FALSE(other.load("pf/")) << "a map of another size";
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
    // Thirty bytes are the head, one whole cell and 6 bytes of the next. The load has to find this
    // out before it changes any cell, or the map would be left half replaced.
    ASSERT_TRUE(files.folder().write("pf/landstrategic.raw", bytes.substr(0, 30)));
    EXPECT_FALSE(copy.load("pf/"));
    EXPECT_EQ(copy.cellAt(64, 64)->links(), 0u) << "the map keeps what it had";
}

TEST(StrategicSearchTest, SlotsJoinAlongTheirLinks)
{
    PathMapScene scene(7, 0, 2, open);
    scene.buildStrategic();
    AStarStrategicSearch search;
    AStar engine;
    search.init(&scene.vehicle, MapPos(10, 0, 10), MapPos(30, 0, 20), 0.0f, MapPos(), MapPos());
    ASSERT_TRUE(engine.search(&search));
    MapPos path[8];
    // The path is made of slot points, not of the positions asked for: start and goal share one
    // slot, so its point (34,34) is the whole path.
    EXPECT_EQ(engine.makePath(path, 8, nullptr), 1) << "same slot of the same cell";
    EXPECT_EQ(path[0], MapPos(34, 0, 34));

    // The same search and engine serve again after a new init, so nothing of the first search may
    // linger in them.
    search.init(&scene.vehicle, MapPos(10, 0, 10), MapPos(100, 0, 100), 0.0f, MapPos(), MapPos());
    ASSERT_TRUE(engine.search(&search));
    // Links run along x and z but not diagonally, so from (34,34) to (98,98) the path needs one
    // cell in between.
    ASSERT_EQ(engine.makePath(path, 8, nullptr), 3);
    EXPECT_EQ(path[2], MapPos(98, 0, 98));
    search.init(&scene.vehicle, MapPos(10, 0, 10), MapPos(100, 0, 100), -0.2f, MapPos(), MapPos());
    EXPECT_FALSE(engine.search(&search)) << "a radius of -0.2 accepts nothing";
}

TEST(StrategicSearchTest, AStepCostsTheManhattanDistanceBetweenSlotPoints)
{
    PathMapScene scene(7, 0, 2, open);
    // The two cells are filled by hand instead of by buildStrategic, so the cost depends on known
    // points: a's slot 0 at (0,0), and b's at offset (63,63), which is (127,63) on the map.
    StrategicMap::StrategicCell& a = *scene.strategic.cellAt(0, 0);
    StrategicMap::StrategicCell& b = *scene.strategic.cellAt(64, 0);
    a.bytes[12] = b.bytes[12] = 0x10;
    b.bytes[4] = 63;
    b.bytes[5] = 63;
    // Of the two cells only a stores the link, as its +x bit.
    a.setLinks(1u << 16);
    AStarStrategicSearch search;
    search.init(&scene.vehicle, MapPos(0, 0, 0), MapPos(127, 0, 63), 0.0f, MapPos(), MapPos());
    MapPos out;
    std::int32_t h = -1;
    // The number of a step holds both direction and target slot: 0 is slot 0 towards +z, 4 is slot
    // 0 towards +x and 12 is slot 0 towards -x. The cost is 127 + 63 = 190, and the estimate is 0
    // because the step ends on the goal.
    EXPECT_EQ(search.newPositionAndCost(MapPos(0, 0, 0), 4, out, h), 190);
    EXPECT_EQ(out, MapPos(127, 0, 63));
    EXPECT_EQ(h, 0);
    EXPECT_EQ(search.newPositionAndCost(MapPos(0, 0, 0), 0, out, h), search.mNoPathCost) << "no +z link";
    // From b back to a: a's +x bit is b's -x link.
    EXPECT_EQ(search.newPositionAndCost(MapPos(127, 0, 63), 12, out, h), 190);
    DebugRecorder debug;
    // Four directions of four slots use up 0 to 15, so 16 is the first number without a meaning.
    EXPECT_EQ(search.newPositionAndCost(MapPos(0, 0, 0), 16, out, h), search.mNoPathCost);
    EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "AStarStrategicSearch::newPositionAndCost switch default"));
}

// Two slots of one cell joined only through the cell above: the path leaves
// and comes back.
TEST(StrategicSearchTest, SlotsOfOneCellMayJoinThroughANeighbour)
{
    // The wall splits the cell at (0,0) into x 0 to 30 and x 32 to 63. The right part is one unit
    // wider and so gets slot 0, the left slot 1, while the cell above stays whole.
    PathMapScene scene(7, 0, 1, [](int x, int z) { return x == 31 && z < 64; });
    scene.buildStrategic();
    const MapPos right = scene.strategic.getPosition(MapPos(40, 0, 10), 0);
    const MapPos left = scene.strategic.getPosition(MapPos(10, 0, 10), 1);
    AStarStrategicSearch search;
    search.init(&scene.vehicle, left, right, 0.0f, MapPos(), MapPos());
    AStar engine;
    ASSERT_TRUE(engine.search(&search));
    MapPos path[8];
    ASSERT_EQ(engine.makePath(path, 8, nullptr), 3);
    // Slots of one cell have no direct link, so the middle point has to lie in the cell above,
    // where z is 64 or more.
    EXPECT_GE(path[1].z, 64);
}

TEST(SearchTasksTest, AStrategicSearchRunsAsTasks)
{
    PathMapScene scene(7, 0, 2, open);
    scene.buildStrategic();
    std::ostringstream log;
    kelv::vh::ai::Scheduler scheduler(log);
    // The task is given pointers to the path and the result and fills them during later runs, so
    // both must live until it has finished. The start value -2 shows whether the result was
    // written at all.
    MapPos path[8];
    int result = -2;
    kelv::vh::ai::TaskStrategicSearch& task = scene.vehicle.getStrategicSearchTask();
    task.init(&scene.vehicle, MapPos(10, 0, 10), MapPos(100, 0, 100), 0.0f, path, 8, &result, -1, -1);
    ASSERT_TRUE(scheduler.scheduleRootTask(&task, 0));
    // The loop ends when run returns false. The limit of 200 keeps a search that never finishes
    // from hanging the test.
    for (int frame = 0; frame < 200 && scheduler.run(); ++frame) {
    }
    EXPECT_EQ(result, 3);
    EXPECT_EQ(path[2], MapPos(98, 0, 98));
    EXPECT_FALSE(task.isScheduled());
    EXPECT_NE(log.str().find("Scheduler EXECUTE Task["), std::string::npos);
    EXPECT_NE(log.str().find("TaskGetStrategicCellInfoNo"), std::string::npos);
    // This pointer is static while the task belongs to the scene's vehicle, so a value left here
    // would outlive the task it points to.
    EXPECT_EQ(kelv::vh::ai::Task::firstStrategicTask, nullptr);
}

} // namespace
} // namespace vhtest
