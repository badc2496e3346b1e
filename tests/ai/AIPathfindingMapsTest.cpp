// The pathfinding front end over the program's own path maps: a 256 x 256
// level whose deep water cuts the map in two but for one ford is built,
// written, loaded again and searched whole, by budget and strategically, and
// lines are traced over it.
#include <gtest/gtest.h>

#include <filesystem>

#include "ai/framework/AIPathfinding.h"
#include "ai/framework/PathfindingMaps.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/PathMapGrid.h"
#include "support/PathMapWorld.h"
#include "support/TempFileManager.h"
#include "world/ITerrain.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Vec3;

namespace {

// Receives a budgeted search's path and keeps the points in the order they are pushed.
class Path : public IPathBuffer {
public:
    void push_back(const MapPos& p) override { points.push_back(p); }
    std::vector<MapPos> points;
};

// Deep water over 100 <= x < 110 except where 200 <= z < 230.
bool inRiver(float x, float z) { return x >= 100 && x < 110 && !(z >= 200 && z < 230); }

class AIPathfindingMapsTest : public ::testing::Test {
protected:
    AIPathfindingMapsTest()
    {
        // A height of 5 stands for deep water and -5 for dry ground, well to either side of the
        // 0.5 the land map allows.
        terrain.waterAt = [](float x, float z) { return inRiver(x, z) ? 5.0f : -5.0f; };
        // The terrain is a global shared with other tests, so the old pointer is kept and put
        // back. The destructor's body runs before the members go, so the global does not point at
        // a destroyed terrain.
        previousTerrain = kelv::sarn::collision::terrainBase;
        kelv::sarn::collision::terrainBase = &terrain;
        game.levelPath = "level/";
        services.game = &game;
        services.pathMaps = maker.get();
    }
    ~AIPathfindingMapsTest() override { kelv::sarn::collision::terrainBase = previousTerrain; }

    // A land map of levels 0 to 2 with a one-unit brush and a vehicle at level 0.
    std::unique_ptr<AIPathfinding> landVehicle()
    {
        auto made = std::make_unique<AIPathfinding>(services);
        // The numbers are the water depth 0.5, the slope in degrees, the brush radius 1 and the
        // clip heights 0.4 and 1.5; the last two are the lowest and highest level.
        EXPECT_TRUE(made->addSearchMap("land", false, 0.5f, 45.0f, 1.0f, 0.4f, 1.5f, false, 0, 2));
        EXPECT_TRUE(made->addSearchType("tank", 0, 0));
        made->setNAStarResources(2);
        return made;
    }
    // The maps built and written, then read back by a front end of their own.
    std::unique_ptr<AIPathfinding> builtAndLoaded()
    {
        // The builder only serves to write the files. The tests get the second front end, so what
        // they check has gone through writing and reading.
        auto builder = landVehicle();
        builder->createAllMaps();
        auto loaded = landVehicle();
        EXPECT_TRUE(loaded->loadMaps());
        EXPECT_EQ(loaded->validateMaps(), "");
        return loaded;
    }
    // Every point on land and the last one at the goal.
    void expectPathOnLand(AIPathfinding& pathfinding, const std::vector<MapPos>& points, const MapPos& goal)
    {
        // The check also guards points.back() below. An assertion here leaves only this helper,
        // and the calling test goes on.
        ASSERT_FALSE(points.empty());
        bool forded = false;
        for (const MapPos& p : points) {
            EXPECT_TRUE(pathfinding.isValidPosition(0, MapPos(p.x, 0, p.z), 0)) << p.x << "/" << p.z;
            // A valid point with x from 100 to 109 can only lie in the ford, since the rest of
            // that strip is water.
            forded = forded || (p.x >= 100 && p.x < 110);
        }
        EXPECT_TRUE(forded) << "the way crosses at the ford";
        // The distance is the sum of both axes, so for the goal (200, 50) an end at (198, 52) is
        // just close enough.
        EXPECT_LE(std::abs(points.back().x - goal.x) + std::abs(points.back().z - goal.z), 4);
    }

    vhtest::TempFileManager files;
    // Eight bits on each axis give the 256 x 256 units of the level.
    vhtest::GridSizeScope grid{8, 8};
    vhtest::FieldTerrain terrain;
    kelv::sarn::collision::ITerrain* previousTerrain = nullptr;
    vhtest::FakeGameLink game;
    std::unique_ptr<IPathMapMaker> maker = makePathfindingMaps();
    AIServices services;
};

TEST_F(AIPathfindingMapsTest, BuiltMapsAreWrittenReadBackAndAnswerWhereTheWaterIs)
{
    auto pathfinding = builtAndLoaded();
    EXPECT_TRUE(std::filesystem::exists("level/pathfinding/landlevel0map.raw"));
    EXPECT_TRUE(pathfinding->isValidPosition(0, MapPos(50, 0, 50)));
    // x = 105 is inside the river. At z = 50 it is water; at z = 215, between 200 and 230, it is
    // the ford.
    EXPECT_FALSE(pathfinding->isValidPosition(0, MapPos(105, 0, 50)));
    EXPECT_TRUE(pathfinding->isValidPosition(0, MapPos(105, 0, 215)));
    EXPECT_FALSE(pathfinding->isValidPosition(0, MapPos(99, 0, 50))) << "the brush widens the water by a unit";
    MapPos p(50, 0, 50);
    EXPECT_EQ(pathfinding->getLevel(0, p), 2) << "open country is free on the coarsest level";

    // Without the files a fresh front end loads nothing.
    std::filesystem::remove_all("level/pathfinding");
    EXPECT_FALSE(landVehicle()->loadMaps());
}

TEST_F(AIPathfindingMapsTest, WholeAndBudgetedSearchesFindTheFord)
{
    auto pathfinding = builtAndLoaded();
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    // Straight across the river from the start, so a way must go up to z = 200 or more and come
    // back.
    const MapPos to(200, 0, 50);

    MapPos whole[512];
    unsigned short count = 0;
    ASSERT_TRUE(pathfinding->localSearch(id, 0, MapPos(50, 0, 50), to, 0.0f, 512, whole, count));
    expectPathOnLand(*pathfinding, std::vector<MapPos>(whole, whole + count), to);

    vhtest::FakeClock clock;
    vhtest::FakeAITimer timer(&clock);
    MapPos from(50, 0, 50);
    Path path;
    bool outOfTime = false;
    // With a budget of zero the call still succeeds: the search is set up and reported as out of
    // time, ready to be resumed.
    ASSERT_TRUE(pathfinding->localSearch(id, 0, from, to, 0.0f, 0.0, path, outOfTime, false, nullptr));
    ASSERT_TRUE(outOfTime) << "no time, no search";
    // Each reading of the clock now costs 0.1 ms, so a budget of 2 ms lasts for about twenty
    // readings and the slices are the same on every machine.
    clock.setStepPerRead(0.0001);
    int slices = 1;
    // The limit only keeps a search that makes no progress from hanging the test.
    while (outOfTime && slices < 10000) {
        ASSERT_TRUE(pathfinding->localSearch(id, 0, from, to, 0.0f, 0.002, path, outOfTime, true, nullptr));
        ++slices;
    }
    EXPECT_FALSE(outOfTime);
    // The count starts at 1 for the call without time, so more than 2 means that at least two
    // resumed calls were needed.
    EXPECT_GT(slices, 2) << "the search took several slices";
    expectPathOnLand(*pathfinding, path.points, to);

    EXPECT_FALSE(pathfinding->localSearch(id, 0, from, MapPos(105, 0, 50), 0.0f, 1.0, path, outOfTime, false, nullptr))
        << "a goal in the water";
}

TEST_F(AIPathfindingMapsTest, StrategicSearchesJoinTheBanksAndLinesStopAtTheWater)
{
    auto pathfinding = builtAndLoaded();
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    MapPos path[64];
    unsigned short count = 0;
    ASSERT_TRUE(pathfinding->strategicSearch(id, 0, Vec3(50, 0, 50), Vec3(200, 0, 50), 64, path, count, 1.0f));
    EXPECT_GE(count, 2);
    bool forded = false;
    for (int i = 0; i < count; ++i)
        forded = forded || path[i].z >= 128;
    EXPECT_TRUE(forded) << "the way goes north to the ford's cells";
    EXPECT_TRUE(pathfinding->isInSameStrategicArea(0, MapPos(10, 0, 10), MapPos(20, 0, 20)));

    Pos2 reached;
    EXPECT_FALSE(pathfinding->trace(0, Pos2(50, 50), Pos2(200, 50), &reached));
    // The trace gives the last free cell before the water. The river starts at 100 and the brush
    // takes 99 as well, so the answer lies a little below that.
    EXPECT_GT(reached.x, 90.0f);
    EXPECT_LT(reached.x, 100.0f);
    EXPECT_TRUE(pathfinding->trace(0, Pos2(50, 215), Pos2(200, 215), &reached));
    Pos2 found;
    // The line starts in the water and runs west, so the first valid point must lie on the near
    // bank.
    EXPECT_TRUE(pathfinding->traceValidPoint(0, Pos2(105, 50), Pos2(50, 50), found));
    EXPECT_LT(found.x, 100.0f);
}

} // namespace
