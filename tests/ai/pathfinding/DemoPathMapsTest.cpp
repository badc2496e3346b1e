// The demo level's path maps as the install builds them: the builder run on
// a copy of the level writes files that the maps load, and the spawn points
// lie in strategic areas joined to each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ai/pathfinding/AStarStrategicSearch.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/StrategicMap.h"
#include "ai/pathfinding/Vehicle.h"
#include "support/CurrentDir.h"
#include "support/DemoInstall.h"
#include "support/PathMapGrid.h"
#include "support/TempFileManager.h"

namespace vhtest {
namespace {

using namespace kelv::vh::ai;

TEST(DemoPathMapsTest, TheInstallsBuilderWritesMapsThatLoad)
{
    const std::string tool = (buildDirectory() / "vh_pathmaps").string();
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    TempFileManager files;
    std::filesystem::copy(std::string(VH_TESTS_DIR) + "/../content/mods/vh6620/level-src/demo", files.folder().path() + "/demo",
                          std::filesystem::copy_options::recursive);
    std::ifstream argumentFile(std::string(VH_TESTS_DIR) + "/../tools/demo-pathmaps.args");
    std::string arguments;
    ASSERT_TRUE(std::getline(argumentFile, arguments));
    const std::string command = tool + " " + files.folder().path() + "/demo " + arguments + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    GridSizeScope grid(8, 8);
    LocalMap map("land", nullptr, false, 1, 30, 0, 2, 8, 8);
    ASSERT_TRUE(map.loadRawFile("demo/Pathfinding/"));
    Vehicle vehicle(&map, 0, 0, nullptr);
    StrategicMap strategic("Infantry", &vehicle, 8, 8);
    vehicle.setStrategicMap(&strategic);
    ASSERT_TRUE(strategic.load("demo/Pathfinding/"));
    const MapPos north(128, 0, 200), south(128, 0, 56), hill(128, 0, 114);
    for (const MapPos& spawn : {north, south, hill}) {
        EXPECT_EQ(map.getMinLevelMap()->getPixel(spawn), 0u);
        EXPECT_GE(strategic.getStrategicCellInfoNo(spawn), 0);
    }
    MapPos from = north, to = south;
    from.y = strategic.getStrategicCellInfoNo(north);
    to.y = strategic.getStrategicCellInfoNo(south);
    AStarStrategicSearch search;
    search.init(&vehicle, from, to, 1.0f, MapPos(), MapPos());
    AStar engine;
    EXPECT_TRUE(engine.search(&search)) << "the spawn points' areas are joined";
}

} // namespace
} // namespace vhtest
