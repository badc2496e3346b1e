// The pathfinding front end over fake path maps of 256 x 256 units: its
// search maps, search types and vehicles, their generation and loading, the
// pool of A* searches, whole and time-budgeted searches, line tracing and
// the position and strategic area queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ai/pathfinding/MapRaster.h"
#include "ai/core/IAIMeshLoader.h"
#include "ai/framework/AIPathfinding.h"
#include "ai/pathfinding/LocalMap.h"
#include "support/DebugRecorder.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePathMaps.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;
using vhtest::FakeLocalSearch;
using vhtest::FakePathMaps;
using vhtest::FakeStrategicSearch;

namespace {

// Stands in for the caller's path storage, so a test can look at the points in the order they were
// pushed.
class Path : public IPathBuffer {
public:
    void push_back(const MapPos& p) override { points.push_back(p); }
    std::vector<MapPos> points;
};

class AIPathfindingTest : public ::testing::Test {
protected:
    AIPathfindingTest()
    {
        // The map size is a static of MapPos shared by every test: eight bits make x and z run
        // from 0 to 255. It is set before the front end is built and taken back in the destructor.
        MapPos::setSizeInBits(8, 32, 8);
        MapPos::setScale(1.0f, 1.0f, 1.0f);
        game.levelPath = "levels/demo/";
        services.game = &game;
        services.pathMaps = &maps;
        pathfinding = std::make_unique<AIPathfinding>(services);
    }
    ~AIPathfindingTest() override { MapPos::setSizeInBits(0, 0, 0); }

    // One land map of levels 0 to 2 and a vehicle at level 0 on it.
    void landVehicle()
    {
        // After the name come the water switch, water depth, slope in degrees, brush radius, the
        // two clip heights, whether obstacles are drawn, and the lowest and highest level.
        ASSERT_TRUE(pathfinding->addSearchMap("land", false, 0.5f, 45.0f, 1.0f, 0.4f, 1.5f, true, 0, 2));
        // The arguments are the vehicle's name, the index of its search map and its level on it.
        ASSERT_TRUE(pathfinding->addSearchType("tank", 0, 0));
    }
    // Maps are found by the order in which the front end asked for them; at() throws if it has not
    // made that many.
    vhtest::FakeLocalMap& local(std::size_t i = 0) { return *maps.localMaps.at(i); }
    vhtest::FakeStrategicMap& strategic(std::size_t i = 0) { return *maps.strategicMaps.at(i); }

    vhtest::FakeGameLink game;
    FakePathMaps maps;
    AIServices services;
    // Declared last and so destroyed first, while the fake maps and the services it was given
    // still exist.
    std::unique_ptr<AIPathfinding> pathfinding;
};

// ---- definitions --------------------------------------------------------------------

TEST_F(AIPathfindingTest, SearchTypesArePairsOfMapAndLevelThatVehiclesShare)
{
    ASSERT_TRUE(pathfinding->addSearchMap("land", false, 0.5f, 45.0f, 1.0f, 0.4f, 1.5f, true, 1, 2));
    ASSERT_TRUE(pathfinding->addSearchMap("sea", true, 2.0f, 10.0f, 0.5f, 0.0f, 0.0f, false, 0, 2));
    // addSearchMap takes degrees and stores radians: 45 degrees is 0.7853982. The setter below
    // takes radians directly, as 0.25 comes back unchanged.
    EXPECT_EQ(pathfinding->getSearchMapMaxSlope(0), 0.7853982f);
    pathfinding->setSearchMapMaxSlope(0, 0.25f);
    EXPECT_EQ(pathfinding->getSearchMapMaxSlope(0), 0.25f);
    EXPECT_EQ(pathfinding->getWaterDepth(1), 2.0f);
    EXPECT_EQ(pathfinding->getWaterCutOffDepth(1), 1e9f);
    // There is no map 5; an index out of range answers 0 and is not an error.
    EXPECT_EQ(pathfinding->getBrush(5), 0.0f);

    EXPECT_FALSE(pathfinding->addSearchType("low", 0, 0)) << "below the map's lowest level";
    EXPECT_TRUE(pathfinding->addSearchType("tank", 0, 1));
    // False means that no new search type was made, not that nothing happened: a second vehicle
    // named "tank" now shares the type of the first.
    EXPECT_FALSE(pathfinding->addSearchType("tank", 0, 1)) << "the same pair makes a second vehicle only";
    // ~0u stands for no search map. The vehicle is added without a search type, so it counts as a
    // vehicle but not as a used one.
    EXPECT_FALSE(pathfinding->addSearchType("walker", ~0u, 0));
    // Map 5 does not exist, so here neither a type nor a vehicle is added.
    EXPECT_FALSE(pathfinding->addSearchType("ghost", 5, 0));
    EXPECT_EQ(pathfinding->getNSearchTypes(), 1);
    // The two tanks and the walker; "low" and "ghost" were refused outright.
    EXPECT_EQ(pathfinding->getNVehicles(), 3);
    // Names are compared with their case, and of two vehicles with one name the first is found.
    EXPECT_EQ(pathfinding->getVehicleIndex("tank"), 0);
    EXPECT_EQ(pathfinding->getVehicleIndex("Tank"), -1);
    // An index of -1 counts as used, while the walker at index 2 does not because it has no maps.
    EXPECT_TRUE(pathfinding->isVehicleUsed(-1));
    EXPECT_TRUE(pathfinding->isVehicleUsed(1));
    EXPECT_FALSE(pathfinding->isVehicleUsed(2));
    EXPECT_EQ(pathfinding->getVehicle(0), pathfinding->getVehicle(1));
    EXPECT_EQ(pathfinding->getVehicleLocalMapName(1), "land");
    EXPECT_EQ(pathfinding->getVehicleStrategicMapName(1), "tank");
    EXPECT_EQ(pathfinding->getVehicleMinLevel(0), 1u);
    EXPECT_EQ(pathfinding->getVehicleMaxLevel(0), 2u);
    EXPECT_EQ(maps.vehicles.at(0)->id, 0) << "the first vehicle's id";
}

TEST_F(AIPathfindingTest, ScriptValuesThatDoNotFitAreRefusedWithAWarning)
{
    vhtest::DebugRecorder debug;
    // The name becomes part of the map's file names, so one that could lead out of the folder is
    // refused.
    EXPECT_FALSE(pathfinding->addSearchMap("../up", false, 0, 0, 1, 0, 0, false, 0, 2));
    EXPECT_FALSE(pathfinding->addSearchMap("wide", false, 0, 0, 65.0f, 0, 0, false, 0, 2));
    // The highest level plus 6 must fit the eight bits of the map's size: the 2 used elsewhere
    // gives exactly 8, while 7 gives 13.
    EXPECT_FALSE(pathfinding->addSearchMap("deep", false, 0, 0, 1, 0, 0, false, 0, 7)) << "7 + 6 above 8 bits";
    EXPECT_FALSE(pathfinding->addSearchMap("nan", false, std::nanf(""), 0, 1, 0, 0, false, 0, 2));
    EXPECT_EQ(pathfinding->getNSearchMaps(), 0);
    landVehicle();
    EXPECT_FALSE(pathfinding->addSearchType("high", 0, 3)) << "above the map's highest level";
    EXPECT_FALSE(pathfinding->addSearchType("a b", 0, 0));
    // The sign of a radius does not matter, so -70 is judged as 70 and refused; the old radius 1
    // stays.
    pathfinding->setBrush(0, -70.0f);
    EXPECT_EQ(pathfinding->getBrush(0), 1.0f);
    // One cost that does not fit spoils the whole list: the valid 1 before it is not taken either
    // and the costs stay as they were.
    pathfinding->setLocalLevelCost(0, {1, 70000});
    EXPECT_EQ(maps.vehicles.at(0)->costs, (std::vector<std::uint32_t>{2, 1, 0}));
    // One warning for each refusal: four search maps, two search types, the brush and the level
    // costs.
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 8u);
}

TEST_F(AIPathfindingTest, VehiclesWithoutMapsAnswerTheNeutralValues)
{
    landVehicle();
    // Although the answer is false, this adds vehicle 1, which has no maps.
    ASSERT_FALSE(pathfinding->addSearchType("walker", ~0u, 0));
    // Both kinds of vehicle without maps: -1, 2 and 99 are outside the list, while 1 exists but
    // has nothing to search on. Callers get the same neutral answers for each.
    for (int v : {-1, 1, 2, 99}) {
        EXPECT_EQ(pathfinding->getSmoothing(v), 5) << v;
        EXPECT_EQ(pathfinding->getSmoothingLevel(v), 0) << v;
        // With no map to ask, even a position far off the map counts as valid, so a true answer
        // alone does not prove that a vehicle can drive there.
        EXPECT_TRUE(pathfinding->isValidPosition(v, MapPos(-5, 0, 1000))) << v;
        EXPECT_EQ(pathfinding->getVehicle(v), nullptr) << v;
        EXPECT_EQ(pathfinding->getVehicleMinLevel(v), 0u) << v;
        MapPos out;
        EXPECT_FALSE(pathfinding->getEncodedMapPos(v, MapPos(1, 0, 1), out)) << v;
    }
    pathfinding->setNAStarResources(1);
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    MapPos path[4];
    // Starts at 9 to show that a failed search sets the count to 0.
    unsigned short count = 9;
    EXPECT_FALSE(pathfinding->localSearch(id, -1, MapPos(1, 0, 1), MapPos(2, 0, 2), 0.0f, 4, path, count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(pathfinding->getVehicleName(99), "");
}

TEST_F(AIPathfindingTest, SmoothingLevelsStayInTheVehiclesRangeAndLevelCostsBelongToTheSearchType)
{
    ASSERT_TRUE(pathfinding->addSearchMap("land", false, 0, 0, 1, 0, 0, false, 0, 2));
    ASSERT_TRUE(pathfinding->addSearchType("tank", 0, 1));
    // The same pair of map and level as the tank, so the truck becomes vehicle 1 on the tank's
    // search type.
    ASSERT_FALSE(pathfinding->addSearchType("truck", 0, 1));
    EXPECT_EQ(pathfinding->getSmoothingLevel(0), 1);
    // The level is clamped to the vehicle's range of 1 to 2: 0 becomes 1 and 9 becomes 2. It
    // starts at the vehicle's own level.
    pathfinding->setSmoothingLevel(0, 0);
    EXPECT_EQ(pathfinding->getSmoothingLevel(0), 1);
    pathfinding->setSmoothingLevel(0, 9);
    EXPECT_EQ(pathfinding->getSmoothingLevel(0), 2);
    // Smoothing belongs to the single vehicle: the truck's 7 leaves the tank at 5 although both
    // share a search type.
    pathfinding->setSmoothing(1, 7);
    EXPECT_EQ(pathfinding->getSmoothing(1), 7);
    EXPECT_EQ(pathfinding->getSmoothing(0), 5);

    EXPECT_EQ(maps.vehicles.at(0)->costs, (std::vector<std::uint32_t>{2, 1, 0}));
    // Two values replace the costs of levels 0 and 1; level 2 is not mentioned and keeps its 0.
    pathfinding->setLocalLevelCost(0, {9, 8});
    EXPECT_EQ(maps.vehicles.at(0)->costs, (std::vector<std::uint32_t>{9, 8, 0}));
    // Only the first three of the six values have a level to go to. They are set through the truck
    // but land in the one object it shares with the tank.
    pathfinding->setLocalLevelCost(1, {4, 4, 4, 4, 4, 4});
    EXPECT_EQ(maps.vehicles.at(0)->costs, (std::vector<std::uint32_t>{4, 4, 4})) << "the truck shares them";
}

TEST(AIBrush, ADiscOfTheRadiusFillsTheCellsWhoseCentresItCovers)
{
    struct Case {
        float radius;
        std::uint32_t side;
        std::vector<int> cells; // row by row
    };
    // With radius 1 the four neighbours, whose centres are 1 away, are covered, but the corners at
    // about 1.414 are not; 1.5 reaches those too. The side is always odd, so the brush has a
    // middle cell.
    const Case cases[] = {
        {0.5f, 1, {1}},
        {0.0f, 1, {1}},
        {-0.5f, 1, {1}},
        {1.0f, 3, {0, 1, 0, 1, 1, 1, 0, 1, 0}},
        {1.5f, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Brush brush = LocalMap::makeDiscBrush(c.radius);
        ASSERT_EQ(brush.width, c.side) << c.radius;
        ASSERT_EQ(brush.height, c.side) << c.radius;
        for (std::uint32_t i = 0; i < c.side * c.side; ++i)
            EXPECT_EQ(brush.cells.get(i), c.cells[i] != 0) << c.radius << " cell " << i;
    }
    // A negative radius gives the same disc as a positive one; radius 2 makes a side of 5, so 25
    // cells are compared.
    const Brush minus = LocalMap::makeDiscBrush(-2.0f), plus = LocalMap::makeDiscBrush(2.0f);
    ASSERT_EQ(minus.width, 5u);
    for (std::uint32_t i = 0; i < 25; ++i)
        EXPECT_EQ(minus.cells.get(i), plus.cells.get(i)) << i;
}

// ---- generating, loading, checking, clearing ------------------------------------------------

TEST_F(AIPathfindingTest, BuildingASearchMapDrawsItWithItsBrushAndAnAIMeshLoaderAndWritesItsFiles)
{
    landVehicle();
    pathfinding->setMapSpawnPoints(0, {Vec2(10, 20)});
    pathfinding->setFloodingRendering(false);
    pathfinding->setObjectLocalRendering(true);
    // Runs inside the map's update and notes whether a mesh loader exists at that moment, since it
    // is gone again once the build returns.
    local().onUpdate = [] { return IAIMeshLoader::instance != nullptr; };
    EXPECT_EQ(pathfinding->createSearchMaps(0), "Local search map for tank:land created");
    EXPECT_EQ(IAIMeshLoader::instance, nullptr) << "the loader went with the build";
    EXPECT_TRUE(local().meshLoaderDuringUpdate);
    // The build loads first, then updates and only then saves, in both formats. The order matters,
    // because a save before the update would write the old contents.
    EXPECT_EQ(local().calls, (std::vector<std::string>{"load levels/demo/Pathfinding/", "update",
                                                      "save levels/demo/Pathfinding/",
                                                      "save8 levels/demo/Pathfinding/"}));
    EXPECT_EQ(local().brush.width, 3u) << "the brush of radius 1";
    // The two rendering switches set above arrive here as bits of a single number.
    EXPECT_EQ(local().passFlags, 29u);
    EXPECT_TRUE(local().obstacles);
    EXPECT_EQ(local().clipHeights, (std::vector<float>{0.4f, 1.5f}));
    ASSERT_EQ(local().spawnPoints.size(), 1u);

    EXPECT_EQ(pathfinding->createSearchTypes(0), "Strategic search map created for tank:tank\n");
    EXPECT_EQ(strategic().calls, (std::vector<std::string>{"load levels/demo/Pathfinding/", "update",
                                                          "save levels/demo/Pathfinding/"}));
    EXPECT_EQ(pathfinding->createMaps(0), "Loading maps for tank\nLocal search map for tank:land created\n"
                                          "Strategic search map created for tank:tank\n");
    // The strategic map is drawn from the search map, so without the search map's files it cannot
    // be made and the answer names the map that is missing.
    local().filesPresent = false;
    EXPECT_EQ(pathfinding->createSearchTypes(0), "Unable to load local map tank:land");
}

TEST_F(AIPathfindingTest, StrategicMapsAreBuiltOnlyWhenEveryLocalMapLoads)
{
    landVehicle();
    ASSERT_TRUE(pathfinding->addSearchMap("sea", true, 1, 0, 1, 0, 0, false, 0, 2));
    ASSERT_TRUE(pathfinding->addSearchType("boat", 1, 0));
    EXPECT_EQ(pathfinding->createAllSearchMaps(), "Local search map land created \nLocal search map sea created \n");
    EXPECT_EQ(pathfinding->createAllSearchTypes(),
              "Strategic search map created for tank.\nStrategic search map created for boat.\n");
    // Only the boat's search map is missing now. The tank's calls are emptied so that whatever the
    // next build does to it would show.
    local(1).filesPresent = false;
    strategic(0).calls.clear();
    EXPECT_EQ(pathfinding->createAllSearchTypes(),
              "Unable to load local map sea that is necessary for the generation of the strategic map.");
    // The search maps are all tried before the first strategic map is touched, so one failure
    // leaves the tank's map alone too, though its own search map is there.
    EXPECT_TRUE(strategic(0).calls.empty());
    EXPECT_FALSE(pathfinding->loadMaps());
    EXPECT_FALSE(pathfinding->loadSearchMaps());
    // Loading was tried on the missing map and failed there, which is why both load calls above
    // answer false.
    EXPECT_EQ(local(1).calls.back(), "load levels/demo/Pathfinding/");
}

// A read serves a level archive's copy before the files the build writes, so
// a build that read its search map back would use the older map.
TEST_F(AIPathfindingTest, ABuildOfBothMapsGivesTheStrategicMapTheSearchMapItJustBuilt)
{
    landVehicle();
    const std::vector<std::string> built{"load levels/demo/Pathfinding/", "update", "save levels/demo/Pathfinding/",
                                         "save8 levels/demo/Pathfinding/"};
    // One build goes through a single vehicle and the other through the whole list; both must hand
    // the new map over in memory.
    const std::function<std::string()> builds[] = {[this] { return pathfinding->createMaps(0); },
                                                   [this] { return pathfinding->createAllMaps(); }};
    for (const auto& build : builds) {
        local().calls.clear();
        strategic().calls.clear();
        // The load at the start of the build finds nothing, and the build goes on regardless,
        // since it draws the map anew.
        local().filesPresent = false;
        EXPECT_NE(build().find("Strategic search map created for tank"), std::string::npos);
        EXPECT_EQ(local().calls, built) << "not read back after it was written";
        // A load, an update and a save: the strategic map was really built in this round.
        EXPECT_EQ(strategic().calls.size(), 3u);
    }
}

TEST_F(AIPathfindingTest, LoadingWithoutMapsSucceedsAndValidationNamesTheIncompatibleSearchTypes)
{
    // With empty lists there is nothing that can fail, so both loads answer true.
    EXPECT_TRUE(pathfinding->loadSearchMaps());
    EXPECT_TRUE(pathfinding->loadMaps());
    landVehicle();
    auto& cell = strategic().cell(0, 0);
    // Each bit of used stands for one area, so 1 marks area 0 alone. Its point is the cell's
    // corner plus the offsets, here (5, 5).
    cell.used = 1;
    cell.offsetX[0] = 5;
    cell.offsetZ[0] = 5;
    cell.areaOfPositions = 0;
    EXPECT_EQ(pathfinding->validateMaps(), "");
    // The arguments are the level and the corners of a rectangle, both included, so this blocks
    // the single unit on which the area's point lies.
    local().block(0, 5, 5, 5, 5);
    EXPECT_EQ(pathfinding->validateMaps(), "land:tank is incompatible\n");
    local().block(0, 5, 5, 5, 5, false);
    // A passable position in an area is fine; the check finds the cell's area point blocked.
    cell.offsetX[0] = 70;
    // The offset of 70 is larger than the 64 units of a cell, so the point is (70, 5), outside
    // cell (0, 0), and it is still the one that gets checked.
    local().block(0, 70, 5, 70, 5);
    EXPECT_EQ(pathfinding->validateMaps(), "land:tank is incompatible\n");
}

TEST_F(AIPathfindingTest, ClearingEmptiesTheListsAndNumberingStartsAgain)
{
    landVehicle();
    // Set before the clearing to show below that the drawing switches outlive it, unlike the maps,
    // types and vehicles.
    pathfinding->setLandscapeRendering(false);
    pathfinding->clearMaps();
    EXPECT_EQ(pathfinding->getNSearchMaps() + pathfinding->getNSearchTypes() + pathfinding->getNVehicles(), 0);
    ASSERT_TRUE(pathfinding->addSearchMap("again", false, 0, 0, 1, 0, 0, false, 0, 2));
    // Index 0 now belongs to the new map: the slope is its own 0 and not the 45 degrees of the map
    // cleared away.
    EXPECT_EQ(pathfinding->getSearchMapMaxSlope(0), 0.0f);
    EXPECT_EQ(pathfinding->getPassFlags(), 14u);
    for (bool on : {true, false}) {
        pathfinding->setTriRemovalRendering(on);
        EXPECT_EQ(pathfinding->getTriRemovalRendering(), on);
    }
}

TEST_F(AIPathfindingTest, CompilingAIMeshesIsRefusedWithAWarningOnly)
{
    vhtest::DebugRecorder debug;
    EXPECT_EQ(pathfinding->compileAIMeshes(), "Unsupported function");
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning), (std::vector<std::string>{"Unsupported function"}));
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

// ---- the A* pool -------------------------------------------------------------------------

TEST_F(AIPathfindingTest, SearchIdsAreHandedOutFirstInFirstOut)
{
    pathfinding->setNAStarResources(3);
    int a = -1, b = -1, c = -1, d = 42;
    EXPECT_TRUE(pathfinding->requireAStar(a));
    EXPECT_TRUE(pathfinding->requireAStar(b));
    EXPECT_TRUE(pathfinding->requireAStar(c));
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 2}));
    // Three ids are out and the pool is empty, so the request fails and must leave the caller's
    // variable alone.
    EXPECT_FALSE(pathfinding->requireAStar(d));
    EXPECT_EQ(d, 42);
    // A release also sets the caller's variable to -1, so the id cannot be used again by mistake.
    // Id 1 is returned before id 0, and so the next two requests get 1 and then 0.
    pathfinding->releaseAStar(b);
    EXPECT_EQ(b, -1);
    pathfinding->releaseAStar(a);
    EXPECT_TRUE(pathfinding->requireAStar(a));
    EXPECT_TRUE(pathfinding->requireAStar(b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(maps.searches.at(1)->restores, 1) << "a released search is emptied";
}

TEST_F(AIPathfindingTest, ASmallerPoolKeepsTheSearchesInUseUntilTheyAreReleased)
{
    pathfinding->setNAStarResources(4);
    int ids[4];
    for (int& id : ids)
        ASSERT_TRUE(pathfinding->requireAStar(id));
    // All four searches are in use, so shrinking the pool cannot take any away at once; 2 and 3
    // live on until they are released.
    pathfinding->setNAStarResources(2);
    EXPECT_NE(pathfinding->getAStarResource(3), nullptr);
    // Id 3 lies beyond the pool's size of 2, so the release deletes the search and does not queue
    // the id.
    pathfinding->releaseAStar(ids[3]);
    EXPECT_EQ(pathfinding->getAStarResource(3), nullptr);
    // Growing again makes search 3 anew and queues it. Search 2 was never given back, so it keeps
    // its owner and is not queued a second time.
    pathfinding->setNAStarResources(4);
    int next = -1;
    ASSERT_TRUE(pathfinding->requireAStar(next));
    EXPECT_EQ(next, 3) << "id 2 is still in use and not queued";
    EXPECT_FALSE(pathfinding->requireAStar(next));
    pathfinding->releaseAStar(ids[2]);
    ASSERT_TRUE(pathfinding->requireAStar(next));
    EXPECT_EQ(next, 2);

    // An id queued before the pool shrank is never handed out.
    pathfinding->releaseAStar(ids[0]);
    // Id 0 still waits in the queue, but its search no longer belongs to the pool, so a request
    // has to skip it and fail.
    pathfinding->setNAStarResources(0);
    EXPECT_FALSE(pathfinding->requireAStar(next));
    int twice = 1;
    // The first release writes -1 into the variable, so the second one gets -1 and must do
    // nothing.
    pathfinding->releaseAStar(twice);
    pathfinding->releaseAStar(twice);
    EXPECT_EQ(twice, -1);
}

// ---- searches ------------------------------------------------------------------------------

TEST_F(AIPathfindingTest, WholeSearchesWritePathsIntoArraysAndRings)
{
    landVehicle();
    pathfinding->setNAStarResources(1);
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    // A wall on level 0 at x = 3 from z = 0 to 4, which makes a way along z = 1 go round its end
    // at z = 5.
    local().block(0, 3, 0, 3, 4);
    MapPos path[64];
    unsigned short count = 0;
    ASSERT_TRUE(pathfinding->localSearch(id, 0, Vec3(1.9f, 7.0f, 1.0f), Vec3(5.0f, 0.0f, 1.0f), 2.0f, 64, path, count));
    EXPECT_EQ(maps.localSearches.at(0)->mode, "normal");
    EXPECT_EQ(maps.localSearches.at(0)->from, MapPos(1, 7, 1)) << "all three axes converted";
    // The whole search hands down -1 and not the 2.0 it was called with; the budgeted search in
    // the restrictions test passes its value on.
    EXPECT_EQ(maps.localSearches.at(0)->last, -1.0f);
    // Four steps up to z = 5, four across to x = 5 and four down again make 12 steps, and with the
    // start 13 points.
    EXPECT_EQ(count, 13);
    EXPECT_EQ(path[0], MapPos(1, 0, 1));
    EXPECT_EQ(path[12], MapPos(5, 0, 1));
    // The same way needs 13 points, but there is room for 4. The search still counts as a success,
    // so a caller must not take the last point for the goal.
    ASSERT_TRUE(pathfinding->localSearch(id, 0, MapPos(1, 0, 1), MapPos(5, 0, 1), 0.0f, 4, path, count));
    EXPECT_EQ(count, 4) << "at most the points asked for";

    kelv::sarn::WrappedArray<MapPos> ring(8);
    bool done = false;
    // The goal (3, 2) lies in the wall, so the search fails. The count left from the search before
    // is set back to 0.
    EXPECT_FALSE(pathfinding->localSearch(id, 0, MapPos(1, 0, 1), MapPos(3, 0, 2), 0.0f, 8, ring, count, done));
    EXPECT_TRUE(done) << "done whatever the outcome";
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(pathfinding->localSearch(id, 0, MapPos(0, 0, 0), MapPos(2, 0, 0), 0.0f, 8, ring, count, done));
    EXPECT_EQ(count, 3);
    unsigned filled = 0;
    MapPos explored[256];
    EXPECT_EQ(pathfinding->localFillSearch(id, 256, explored, filled), filled);
    // The last search found a path of three points, so it must have explored at least those.
    EXPECT_GE(filled, 3u);
}

TEST_F(AIPathfindingTest, StrategicSearchesFromWorldPositionsTakeTheirAreasAsY)
{
    landVehicle();
    pathfinding->setNAStarResources(1);
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    // World positions carry no area, so the front end looks it up: (10, 10) is in cell (0, 0) with
    // area 2 and (70, 90) in cell (64, 64) with area 1.
    strategic().cell(0, 0).areaOfPositions = 2;
    strategic().cell(64, 64).areaOfPositions = 1;
    MapPos path[4];
    unsigned short count = 0;
    ASSERT_TRUE(pathfinding->strategicSearch(id, 0, Vec3(10, 0, 10), Vec3(70, 0, 90), 4, path, count, 3.0f));
    const FakeStrategicSearch& search = *maps.strategicSearches.at(0);
    EXPECT_EQ(search.from, MapPos(10, 2, 10));
    EXPECT_EQ(search.to, MapPos(70, 1, 90));
    EXPECT_EQ(search.boxMin, MapPos());
    EXPECT_EQ(search.boxMax, MapPos());
    EXPECT_EQ(count, 2);
    // (200, 200) falls in cell (192, 192), which has no area.
    EXPECT_FALSE(pathfinding->strategicSearch(id, 0, Vec3(10, 0, 10), Vec3(200, 0, 200), 4, path, count, 3.0f))
        << "-1 for a position in no area is passed on";
}

TEST_F(AIPathfindingTest, ABudgetedSearchStopsAtItsBudgetAndResumesWhereItStopped)
{
    landVehicle();
    vhtest::FakeClock clock;
    // The budgeted search is not handed a timer; it reads the global one, so one must exist for as
    // long as the search runs.
    vhtest::FakeAITimer timer(&clock);
    pathfinding->setNAStarResources(1);
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    MapPos from(0, 0, 0);
    Path path;
    bool outOfTime = false;
    // Returning true while outOfTime is set means not finished yet: the path is still empty and
    // the caller has to call again to resume.
    ASSERT_TRUE(pathfinding->localSearch(id, 0, from, MapPos(40, 0, 0), 0.0f, 0.0, path, outOfTime, false, nullptr));
    EXPECT_TRUE(outOfTime);
    EXPECT_TRUE(path.points.empty());
    // Each reading of the clock takes 1 ms, so a budget of 4 ms allows only a few readings per
    // call.
    clock.setStepPerRead(0.001);
    int calls = 1;
    while (outOfTime && calls < 100) {
        ASSERT_TRUE(pathfinding->localSearch(id, 0, from, MapPos(40, 0, 0), 0.0f, 0.004, path, outOfTime, true, nullptr));
        ++calls;
    }
    EXPECT_FALSE(outOfTime);
    EXPECT_GT(calls, 3) << "the search took several slices";
    // The way runs from x = 0 to 40 with both ends included, and the resumed calls together
    // deliver it only once.
    ASSERT_EQ(path.points.size(), 41u);
    EXPECT_EQ(path.points.back(), MapPos(40, 0, 0));
    EXPECT_EQ(maps.localSearches.at(0)->setUps, 1) << "a resumed search is not set up again";

    bool untouched = true;
    // x = 300 does not fit in 256 units. The flag starts as true and stays so, which shows that a
    // refused call does not write it; the return value has to be checked first.
    EXPECT_FALSE(pathfinding->localSearch(id, 0, from, MapPos(300, 0, 0), 0.0f, 1.0, path, untouched, false, nullptr));
    EXPECT_TRUE(untouched) << "off the map: false before anything runs";
}

TEST_F(AIPathfindingTest, RestrictionsSetUpTheRestrictedSearchWhichMayMoveTheStartOrFail)
{
    landVehicle();
    vhtest::FakeAITimer timer;
    pathfinding->setNAStarResources(1);
    int id = -1;
    ASSERT_TRUE(pathfinding->requireAStar(id));
    const MapPos moved(2, 0, 2);
    FakeLocalSearch& description = *maps.localSearches.at(0);
    description.movedStart = &moved;
    // One circle around (1, 1) with radius 2, so the start itself lies within the restricted area.
    IAIPathfinding::Restrictions circles{{Pos2(1, 1), 2.0f}};
    MapPos from(1, 0, 1);
    Path path;
    bool outOfTime = true;
    ASSERT_TRUE(pathfinding->localSearch(id, 0, from, MapPos(6, 0, 6), 1.0f, 1.0, path, outOfTime, false, &circles));
    EXPECT_EQ(description.mode, "restricted");
    EXPECT_EQ(description.last, 1.0f);
    // The start is passed in and out: the restricted set-up may choose another one, and the path
    // then begins there.
    EXPECT_EQ(from, moved);
    EXPECT_EQ(path.points.front(), moved);
    // Now the restricted set-up itself fails, and the failure is returned; no unrestricted search
    // is tried in its place.
    description.restrictedSetUp = false;
    EXPECT_FALSE(pathfinding->localSearch(id, 0, from, MapPos(6, 0, 6), 1.0f, 1.0, path, outOfTime, false, &circles));
    // An empty list counts the same as no list, so the normal search is set up.
    IAIPathfinding::Restrictions none;
    EXPECT_TRUE(pathfinding->localSearch(id, 0, from, MapPos(6, 0, 6), 1.0f, 1.0, path, outOfTime, false, &none));
    EXPECT_EQ(description.mode, "normal");
}

// ---- lines -------------------------------------------------------------------------------------

struct LineRecorder {
    std::vector<std::pair<int, int>> cells;
    void plot(int x, int z) { cells.emplace_back(x, z); }
};

using Cells = std::vector<std::pair<int, int>>;

TEST(AILines, TheModifiedLineVisitsEveryCellTheSegmentTouchesInItsDirection)
{
    struct Case {
        int x0, z0, x1, z1;
        Cells cells;
    };
    // On the diagonal the segment passes exactly through cell corners, so both neighbours at each
    // corner count as touched: (0, 1) and (1, 0) come between (0, 0) and (1, 1). The way back
    // visits the same cells in reverse.
    const Case cases[] = {
        {0, 0, 2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}}},
        {2, 2, 0, 0, {{2, 2}, {2, 1}, {1, 2}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}},
        {0, 0, 0, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        LineRecorder recorder;
        // The last argument picks the line: 1 is the modified one, 0 the basic one, and another
        // value such as 2 draws nothing.
        Bresenham<LineRecorder>(&recorder).calculateLine(c.x0, c.z0, c.x1, c.z1, 1);
        EXPECT_EQ(recorder.cells, c.cells) << c.x0 << "," << c.z0 << " to " << c.x1 << "," << c.z1;
    }
}

TEST(AILines, TheBasicLineWalksFromItsLeftEndOneCellPerStep)
{
    struct Case {
        int x0, z0, x1, z1;
        Cells cells;
    };
    // The line from (3, 0) to (0, 1) is drawn from (0, 1), so the order of cells does not show
    // which end was the start. The longer axis decides the length: 3 steps make 4 cells.
    const Case cases[] = {
        {3, 0, 0, 1, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 3, 1, 0, {{0, 3}, {0, 2}, {1, 1}, {1, 0}}},
        {0, 0, 0, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        LineRecorder recorder;
        Bresenham<LineRecorder>(&recorder).calculateLine(c.x0, c.z0, c.x1, c.z1, 0);
        EXPECT_EQ(recorder.cells, c.cells) << c.x0 << "," << c.z0 << " to " << c.x1 << "," << c.z1;
    }
    LineRecorder none;
    Bresenham<LineRecorder>(&none).calculateLine(0, 0, 5, 5, 2);
    EXPECT_TRUE(none.cells.empty());
}

TEST_F(AIPathfindingTest, TracingStopsAtTheFirstCellThatDecidesTheAnswer)
{
    landVehicle();
    local().block(0, 6, 0, 6, 10);
    Pos2 reached;
    // x = 6.5 falls in cell 6, which is the wall. The point comes back as it was given, without
    // being cut to whole units.
    EXPECT_FALSE(pathfinding->trace(0, Pos2(6.5f, 3), Pos2(9, 3), &reached));
    EXPECT_EQ(reached, Pos2(6.5f, 3)) << "an invalid start is where it stays";
    // The end is cut down to cell 5, just before the wall, so the line is free and the point
    // reached is the whole cell (5, 3).
    EXPECT_TRUE(pathfinding->trace(0, Pos2(1, 3), Pos2(5.9f, 3), &reached));
    EXPECT_EQ(reached, Pos2(5, 3));
    EXPECT_FALSE(pathfinding->trace(0, Pos2(1, 3), Pos2(9, 3), &reached));
    EXPECT_EQ(reached, Pos2(5, 3)) << "the last valid cell before the wall";

    Pos2 found;
    // The first valid cell on the line is wanted, so a valid start is the answer and the wall
    // further on does not matter.
    EXPECT_TRUE(pathfinding->traceValidPoint(0, Pos2(2, 2), Pos2(9, 2), found));
    EXPECT_EQ(found, Pos2(2, 2));
    EXPECT_TRUE(pathfinding->traceValidPoint(0, Pos2(6, 2), Pos2(0, 2), found));
    EXPECT_EQ(found, Pos2(5, 2));
    local().block(0, 0, 0, 255, 255);
    // The -1 values show that a failed call leaves the caller's point alone.
    found = Pos2(-1, -1);
    EXPECT_FALSE(pathfinding->traceValidPoint(0, Pos2(6, 2), Pos2(0, 2), found));
    EXPECT_EQ(found, Pos2(-1, -1));
}

TEST_F(AIPathfindingTest, ALineFromFarOffTheMapCostsNoMoreThanTheMap)
{
    landVehicle();
    Pos2 found;
    // The line must be cut to the map before it is walked, or a thousand million cells would be
    // visited. The first one on the map is (0, 5).
    ASSERT_TRUE(pathfinding->traceValidPoint(0, Pos2(-1e9f, 5), Pos2(10, 5), found));
    EXPECT_EQ(found, Pos2(0, 5));
    // Both ends are equally far to the left, so no part of the line touches the map.
    EXPECT_FALSE(pathfinding->traceValidPoint(0, Pos2(-1e9f, -1e9f), Pos2(-1e9f, 1e9f), found));
    Pos2 reached;
    // 3e9 does not fit in a 32-bit int, so the cut has to come before the conversion. The line is
    // free as far as the last row, 255, but its goal is not on the map.
    EXPECT_FALSE(pathfinding->trace(0, Pos2(3, 3), Pos2(3, 3e9f), &reached));
    EXPECT_EQ(reached, Pos2(3, 255));
}

// ---- queries -----------------------------------------------------------------------------------

TEST_F(AIPathfindingTest, PositionsAreValidWhereTheVehiclesLevelMapIsPassable)
{
    landVehicle();
    local().block(0, 0, 3, 0, 3);
    EXPECT_TRUE(pathfinding->isValidPosition(0, MapPos(1, 0, 1)));
    // 256 is the first value off the map; the last valid one is 255.
    EXPECT_FALSE(pathfinding->isValidPosition(0, MapPos(256, 0, 1)));
    // Conversion cuts towards zero, so -0.5 lands on the map as 0 instead of falling off it at -1.
    EXPECT_FALSE(pathfinding->isValidPosition(0, Vec2(-0.5f, 3.2f))) << "truncated to (0, 3)";
    EXPECT_TRUE(pathfinding->isValidPosition(0, Vec2(-0.5f, 3.2f), 1)) << "level 1 is open";
    EXPECT_FALSE(pathfinding->isValidPosition(0, MapPos(1, 0, 1), 9)) << "a level the map has not";
    MapPos p(5, 0, 5);
    EXPECT_EQ(pathfinding->getLevel(0, p), 1);

    Pos2 low, high, centre;
    // The box of two points reaches one unit beyond them on each side: 10 - 1 = 9 and 20 + 1 = 21
    // in x. The centre is halfway, (15, 12).
    EXPECT_TRUE(pathfinding->getBox(0, Pos2(10, 10), Pos2(20, 14), low, high, centre));
    EXPECT_EQ(low, Pos2(9, 9));
    EXPECT_EQ(high, Pos2(21, 15));
    EXPECT_EQ(centre, Pos2(15, 12));
    // (0, 3) is blocked, so there is no box. All three results are still written, with the point
    // itself.
    EXPECT_FALSE(pathfinding->getBox(0, Pos2(0, 3), low, high, centre));
    EXPECT_EQ(low, Pos2(0, 3));
    EXPECT_EQ(high, Pos2(0, 3));
    EXPECT_EQ(centre, Pos2(0, 3));
    // Four units apart on both axes is still the same box; five units on one axis is not.
    EXPECT_TRUE(pathfinding->areInSameBox(0, MapPos(10, 0, 10), MapPos(14, 0, 6)));
    EXPECT_FALSE(pathfinding->areInSameBox(0, MapPos(10, 0, 10), MapPos(15, 0, 10)));
    MapPos first, second;
    pathfinding->getSearchBox(0, MapPos(10, 0, 10), first, second);
    EXPECT_EQ(first, MapPos(11, 0, 11)) << "the maximum first";
    EXPECT_EQ(second, MapPos(9, 0, 9));
}

TEST_F(AIPathfindingTest, StrategicQueriesReadTheCellsAndTheirAreas)
{
    landVehicle();
    auto& cell = strategic().cell(64, 0);
    // Binary 1010 marks areas 1 and 3 as used. The cell at (64, 0) covers x from 64 to 127 and z
    // from 0 to 63, so p = (70, 5) lies in it.
    cell.used = 0b1010;
    cell.offsetX[1] = 10;
    cell.offsetZ[1] = 20;
    cell.offsetX[3] = 30;
    cell.region = true;
    cell.areaOfPositions = 1;
    const MapPos p(70, 0, 5);
    // Area 0 is not used in this cell, so a used one, 1, is answered in its place; area 3 is used
    // and answers itself.
    EXPECT_EQ(pathfinding->getAreaId(0, 0, p), 1u);
    EXPECT_EQ(pathfinding->getAreaId(0, 3, p), 3u);
    EXPECT_EQ(pathfinding->getAreaId(0, 2, MapPos(0, 0, 0)), 2u) << "none used: the area itself";
    bool region = false;
    // Two bits are set in used, and the cell's region flag comes back through the pointer.
    EXPECT_EQ(pathfinding->areaInStrategicRegionCount(0, p, &region), 2);
    EXPECT_TRUE(region);
    MapPos out(-1, -1, -1);
    // The encoded position keeps x and z and carries the area of the position, 1, as its y.
    EXPECT_TRUE(pathfinding->getEncodedMapPos(0, p, out));
    EXPECT_EQ(out, MapPos(70, 1, 5));
    // The area's own point is the cell's corner plus its offsets: 64 + 10 = 74 and 0 + 20 = 20.
    // For area 3 below it is 64 + 30 = 94 and 0.
    EXPECT_TRUE(pathfinding->getStrategicPosition(0, p, out));
    EXPECT_EQ(out, MapPos(74, 1, 20));
    EXPECT_EQ(pathfinding->getStrategicPosition(0u, p, 3u), MapPos(94, 3, 0));
    // Once the position itself is blocked it has no encoding, and the result must stay as the
    // caller left it.
    local().block(0, 70, 5, 70, 5);
    out = MapPos(-1, -1, -1);
    EXPECT_FALSE(pathfinding->getEncodedMapPos(0, p, out));
    EXPECT_EQ(out, MapPos(-1, -1, -1));
    // The y of both positions names the area. They match only if the cell is the same and the area
    // is used in it: x = 70 and 80 share a cell, while 140 is already in the one from 128.
    EXPECT_TRUE(pathfinding->isInSameStrategicArea(0, MapPos(70, 1, 5), MapPos(80, 1, 9)));
    EXPECT_FALSE(pathfinding->isInSameStrategicArea(0, MapPos(70, 1, 5), MapPos(140, 1, 5))) << "another cell";
    EXPECT_FALSE(pathfinding->isInSameStrategicArea(0, MapPos(70, 2, 5), MapPos(80, 2, 9))) << "area 2 unused";

    // (1, 1) lies in a cell with no used area, while (71, 6) is in the cell set up above and
    // beside the one blocked unit.
    EXPECT_FALSE(pathfinding->checkStrategicPositionForAll(MapPos(1, 0, 1)));
    EXPECT_TRUE(pathfinding->checkStrategicPositionForAll(MapPos(71, 0, 6)));
    pathfinding->clearMaps();
    EXPECT_TRUE(pathfinding->checkStrategicPositionForAll(MapPos(1, 0, 1))) << "no vehicle is used";
}

TEST_F(AIPathfindingTest, TheNearStrategicPositionIsTheNearestAreaOfTheCellOrOfTheNearestRing)
{
    landVehicle();
    MapPos out;
    // x = 256 is off the map, so the position cannot answer for itself, and the search through the
    // cells has to end even though none has an area.
    EXPECT_FALSE(pathfinding->getNearStrategicPosition(0, MapPos(256, 0, 3), out)) << "no area in the whole map";
    EXPECT_TRUE(pathfinding->getNearStrategicPosition(0, MapPos(12, 0, 3), out));
    EXPECT_EQ(out, MapPos(12, 0, 3)) << "a valid position is its own";

    // With all of level 0 blocked no position is its own answer any more, so the areas' points
    // decide.
    local().block(0, 0, 0, 255, 255);
    auto& here = strategic().cell(192, 0);
    here.used = 0b11;
    here.offsetX[0] = 60;
    here.offsetX[1] = 2;
    // The position is first brought back to x = 255. The cell's two points are at 192 + 60 = 252
    // and 192 + 2 = 194, and the first is nearer.
    ASSERT_TRUE(pathfinding->getNearStrategicPosition(0, MapPos(256, 0, 3), out)) << "x = size is size - 1";
    EXPECT_EQ(out, MapPos(252, 0, 0));
    // The cell two rows up from (0, 0); its point is (0, 128 + 7). It lies in a nearer ring than
    // the cell at x = 192, which is three away.
    auto& ring = strategic().cell(0, 128);
    ring.used = 1;
    ring.offsetZ[0] = 7;
    ASSERT_TRUE(pathfinding->getNearStrategicPosition(0, MapPos(5, 0, 5), out));
    EXPECT_EQ(out, MapPos(0, 0, 135)) << "found two rings out";

    std::vector<MapPos> within;
    // A radius of zero is a success with no positions, and the strategic map is not even asked, as
    // its empty list of radii shows.
    EXPECT_TRUE(pathfinding->getStrategicPositionsWithInRadius(0, MapPos(200, 0, 2), 0.0f, within));
    EXPECT_TRUE(within.empty());
    EXPECT_TRUE(strategic().radii.empty());
    // x = -1 is off the map, which is a failure, unlike a radius of zero.
    EXPECT_FALSE(pathfinding->getStrategicPositionsWithInRadius(0, MapPos(-1, 0, 2), 5.0f, within));
    EXPECT_TRUE(pathfinding->getStrategicPositionsWithInRadius(0, MapPos(200, 0, 2), 5.0f, within));
    EXPECT_EQ(within.size(), 2u);
}

} // namespace
