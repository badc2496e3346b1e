// The demo level's path maps as the install packs them (made by hosting the
// level in the program): they load, the spawn points lie in strategic areas
// joined to each other, and the level's objects block their cells.
#include <gtest/gtest.h>

#include "ai/pathfinding/AStarStrategicSearch.h"
#include "support/DemoPathMaps.h"

namespace vhtest {
namespace {

using namespace kelv::vh::ai;

TEST(DemoPathMapsTest, TheInstalledMapsLoadAndJoinTheSpawnPoints)
{
    DemoPathMaps maps;
    ASSERT_TRUE(maps.loaded());
    const MapPos north(128, 0, 200), south(128, 0, 56), hill(128, 0, 114);
    for (const MapPos& spawn : {north, south, hill}) {
        EXPECT_EQ(maps.land().getMinLevelMap()->getPixel(spawn), 0u);
        EXPECT_GE(maps.strategic().getStrategicCellInfoNo(spawn), 0);
    }
    MapPos from = north, to = south;
    from.y = maps.strategic().getStrategicCellInfoNo(north);
    to.y = maps.strategic().getStrategicCellInfoNo(south);
    AStarStrategicSearch search;
    search.init(&maps.infantry(), from, to, 1.0f, MapPos(), MapPos());
    AStar engine;
    EXPECT_TRUE(engine.search(&search)) << "the spawn points' areas are joined";
}

TEST(DemoPathMapsTest, TheInstalledMapsBlockTheLevelsObjectsAndLeaveTheGroundBesideThemOpen)
{
    DemoPathMaps maps;
    ASSERT_TRUE(maps.loaded());
    const CellMap& level0 = *maps.land().getLevelMap(0);
    struct Cell {
        const char* what;
        int x, z;
        bool blocked;
    };
    const Cell cells[] = {
        {"the wall's west end", 113, 140, true}, {"the wall's middle", 116, 140, true},
        {"the wall's east end", 119, 140, true}, {"a crate", 100, 100, true},
        {"the turned crate", 104, 100, true},    {"the fallen crate", 108, 100, true},
        {"the oak", 90, 120, true},              {"south of the wall", 116, 136, false},
        {"north of the wall", 116, 144, false},  {"between crates and oak", 96, 110, false},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(level0.getPixel(MapPos(c.x, 0, c.z)) != 0, c.blocked) << c.what << " at " << c.x << "/" << c.z;
}

} // namespace
} // namespace vhtest
