// Vehicle contexts and the local search over a multi-level map: levels and
// costs, coarse steps in open country and fine ones near obstacles, the goal
// test, circles to avoid, corridors and search boxes.
#include "ai/pathfinding/AStarLocalSearch.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/pathfinding/MapRaster.h"
#include "support/PathMapScene.h"

namespace vhtest {
namespace {

using kelv::vh::ai::AStar;
using kelv::vh::ai::AStarLocalSearch;
using kelv::vh::ai::MapPos;
using kelv::vh::ai::SearchNode;

TEST(VehicleTest, LevelsAndCostsFollowTheMap)
{
    PathMapScene scene(7, 1, 3, [](int, int) { return false; });
    kelv::vh::ai::Vehicle& v = scene.vehicle;
    EXPECT_EQ(v.getMinLevel(), 1);
    EXPECT_EQ(v.getMaxLevel(), 3);
    EXPECT_EQ(v.getLevelCosts(), (std::vector<std::uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(v.getMinLevelMap(), scene.map.getLevelMap(1));
    v.setLocalLevelCost({9, 8, 7, 6, 5, 4});
    EXPECT_EQ(v.getLevelCosts(), (std::vector<std::uint32_t>{9, 8, 7, 6}));
    v.setLocalLevelCost({1});
    EXPECT_EQ(v.getLevelCosts(), (std::vector<std::uint32_t>{1, 8, 7, 6}));
    float a = 1, b = 1, c = 1;
    EXPECT_TRUE(v.getParameters(a, b, c));
    EXPECT_EQ(a + b + c, 0.0f);
}

// A wall across x = 60 with a gap of two units: the search must come down
// to level 0 to pass, and every leg of the path is free at level 0.
TEST(LocalSearchTest, AWallWithOneGapForcesTheSearchDown)
{
    PathMapScene scene(7, 0, 4, [](int x, int z) { return x >= 60 && x < 62 && !(z >= 101 && z < 103); });
    AStarLocalSearch search;
    search.initNormal(&scene.vehicle, MapPos(20, 0, 30), MapPos(100, 0, 30), 2.0f, -1.0f);
    AStar engine;
    ASSERT_TRUE(engine.search(&search));
    std::vector<MapPos> path(500);
    std::vector<int> levels(500);
    path.resize(static_cast<std::size_t>(engine.makePath(path.data(), 500, levels.data())));
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.back().x, 100);
    EXPECT_EQ(path.back().z, 30);
    bool wentDown = false, wentUp = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i].x >= 58 && path[i].x < 64)
            wentDown = wentDown || levels[i] == 0;
        wentUp = wentUp || levels[i] >= 3;
    }
    EXPECT_TRUE(wentDown) << "level 0 through the gap";
    EXPECT_TRUE(wentUp) << "coarse levels in open country";
    struct Check {
        const PathMapScene* scene;
        bool ok = true;
        void plot(int x, int z) { ok = ok && scene->free(x, z); }
    } check{&scene};
    kelv::vh::ai::Bresenham<Check> line(&check);
    for (std::size_t i = 1; i < path.size(); ++i)
        line.modifiedLine(path[i - 1].x, path[i - 1].z, path[i].x, path[i].z);
    EXPECT_TRUE(check.ok) << "every leg is free at the lowest level";

    // Closed, the search fails and releases what it held.
    PathMapScene closed(7, 0, 4, [](int x, int) { return x >= 60 && x < 62; });
    search.initNormal(&closed.vehicle, MapPos(20, 0, 30), MapPos(100, 0, 30), 2.0f, -1.0f);
    EXPECT_FALSE(engine.search(&search));
    EXPECT_EQ(engine.getNodeCount(), 0);
}

// The copy the engine works on snaps its goal; these calls probe the goal
// test on a copy that has made its goal node, as the engine's copy does.
TEST(LocalSearchTest, TheGoalTestTakesBothTolerancesOrTheGoalsPixel)
{
    PathMapScene scene(7, 0, 3, [](int x, int z) { return x == 41 && z == 41; });
    struct Case {
        float tolerance;
        int dx, dz, level;
        bool accepted;
    } cases[] = {
        {3, 3, 2, 0, false}, // sum 5 > floor(3 * 1.41421) = 4
        {3, 3, 1, 0, true},  {3, 4, 0, 0, false}, {-1, 0, 0, 0, false},
        // A level-2 node in the goal's level-2 pixel, whatever the tolerances.
        {-1, 2, 1, 2, true},
    };
    for (const Case& c : cases) {
        AStarLocalSearch search;
        // (42, 42) is free at level 1 only: its level-1 pixel is the goal level.
        const MapPos goal(c.level == 2 ? 8 : 42, 0, c.level == 2 ? 8 : 42);
        search.initNormal(&scene.vehicle, MapPos(0, 0, 0), goal, c.tolerance, -1.0f);
        SearchNode goalNode;
        search.getGoalNode(goalNode);
        SearchNode probe;
        probe.mPos = MapPos(goal.x + c.dx, 0, goal.z + c.dz);
        probe.mLevel = c.level;
        EXPECT_EQ(search.isGoal(probe), c.accepted) << c.tolerance << " " << c.dx << "," << c.dz;
        if (c.accepted && c.level > 0) {
            EXPECT_EQ(probe.mPos, goal) << "moved onto the exact goal";
        }
    }
}

// On flat ground the cost of a step is 16 * (pixel size + level cost); a
// climb adds 16 * 3 per unit of height.
TEST(LocalSearchTest, StepsCostTheirPixelAndLevel)
{
    PathMapScene scene(7, 0, 3, [](int x, int z) { return x < 8 && z < 8 && !(x == 1 && z == 1); });
    AStarLocalSearch search;
    search.initNormal(&scene.vehicle, MapPos(1, 0, 1), MapPos(120, 0, 120), 0.0f, -1.0f);
    SearchNode goal, start;
    search.getGoalNode(goal);
    search.getStartNode(start);
    EXPECT_EQ(start.mLevel, 0) << "(1, 1) is free only at level 0";
    EXPECT_EQ(goal.mLevel, 3);
    EXPECT_EQ(search.getMode(), AStarLocalSearch::Normal);

    // Expand a free level-0 node in open country at (20, 20): all four
    // neighbours are level 0 as the node lies inside its level-1 pixel... or
    // coarser where the node sits on the edge facing the step.
    SearchNode node;
    node.mPos = MapPos(16, 0, 16);
    node.mLevel = 0;
    std::vector<SearchNode> slots(32);
    std::vector<SearchNode*> nodes;
    for (SearchNode& s : slots)
        nodes.push_back(&s);
    std::vector<float> costs(32);
    const int n = search.newPositionsAndCosts(node, nodes.data(), costs.data());
    ASSERT_EQ(n, 4);
    // +z: (16, 16) is not on the +z side of its level-1 pixel (16..17): a level-0 step.
    EXPECT_EQ(nodes[0]->mLevel, 0);
    EXPECT_EQ(nodes[0]->mPos.z, 17);
    EXPECT_EQ(costs[0], 16.0f * (1 + 3));
    // -z: (16, 16) is on the -z side of every level: the level-3 pixel below, centre (20, 12).
    EXPECT_EQ(nodes[2]->mLevel, 3);
    EXPECT_EQ(nodes[2]->mPos.x, 20);
    EXPECT_EQ(nodes[2]->mPos.z, 12);
    EXPECT_EQ(costs[2], 16.0f * (8 + 0));

    scene.terrain.heightAt = [](float, float z) { return z > 16.5f ? 2.0f : 0.0f; };
    search.newPositionsAndCosts(node, nodes.data(), costs.data());
    EXPECT_EQ(costs[0], 16.0f * (1 + 3) + 16.0f * 3 * 2) << "a climb of 2";
}

TEST(LocalSearchTest, CirclesKeepTheGoalOutAndMoveTheStart)
{
    PathMapScene scene(7, 0, 3, [](int, int) { return false; });
    const std::vector<std::pair<kelv::sarn::Pos2, float>> aroundGoal{{kelv::sarn::Pos2(80, 80), 10.0f}};
    AStarLocalSearch search;
    MapPos start(10, 0, 10);
    EXPECT_FALSE(search.initRestrictedNormal(&scene.vehicle, start, MapPos(84, 0, 83), aroundGoal, 3.0f, 1.0f))
        << "within the octagon of radius 7";
    EXPECT_TRUE(search.initRestrictedNormal(&scene.vehicle, start, MapPos(87, 0, 80), aroundGoal, 3.0f, 1.0f))
        << "7 off: outside the octagon of radius 7";

    const std::vector<std::pair<kelv::sarn::Pos2, float>> aroundStart{{kelv::sarn::Pos2(30, 30), 6.0f}};
    start = MapPos(31, 0, 30);
    ASSERT_TRUE(search.initRestrictedNormal(&scene.vehicle, start, MapPos(100, 0, 30), aroundStart, 1.0f, 1.0f));
    EXPECT_FALSE(search.getRestrictions().front().contains(start.x, start.z)) << "moved out of the circle";
    EXPECT_LE(std::abs(start.x - 31) + std::abs(start.z - 30), 8);
    AStar engine;
    ASSERT_TRUE(engine.search(&search));
    std::vector<MapPos> path(400);
    path.resize(static_cast<std::size_t>(engine.makePath(path.data(), 400, nullptr)));
    for (const MapPos& p : path)
        EXPECT_FALSE(search.getRestrictions().front().contains(p.x, p.z)) << p.x << "," << p.z;
}

TEST(LocalSearchTest, SearchBoxesAndLevels)
{
    // One free level-2 pixel (8..11, 8..11) in blocked ground.
    PathMapScene scene(7, 0, 3, [](int x, int z) { return !(x >= 8 && x < 12 && z >= 8 && z < 12); });
    MapPos p(9, 0, 10);
    EXPECT_EQ(AStarLocalSearch::getLevel(&scene.vehicle, p), 2);
    EXPECT_EQ(p, MapPos(10, 0, 10)) << "the level-2 pixel's centre";
    MapPos blocked(40, 5, 40);
    EXPECT_EQ(AStarLocalSearch::getLevel(&scene.vehicle, blocked), -1);
    EXPECT_EQ(blocked, MapPos(40, 5, 40));
    MapPos off(-3, 0, 5);
    EXPECT_EQ(AStarLocalSearch::getLevel(&scene.vehicle, off), -1) << "off the map";

    MapPos lo, hi;
    ASSERT_TRUE(AStarLocalSearch::getSearchBox(&scene.vehicle, MapPos(9, 0, 9), lo, hi));
    EXPECT_EQ(lo, MapPos(4, 0, 4)) << "the pixel widened by one pixel";
    EXPECT_EQ(hi, MapPos(16, 0, 16));
    EXPECT_FALSE(AStarLocalSearch::getSearchBox(&scene.vehicle, MapPos(50, 0, 50), lo, hi));

    AStarLocalSearch search;
    search.initSearchBox(&scene.vehicle, MapPos(9, 0, 9));
    search.getSearchBox(lo, hi);
    EXPECT_EQ(lo, MapPos(4, 0, 4));
    EXPECT_EQ(search.getMode(), AStarLocalSearch::SearchBox);
}

// Corridor searches stay in their box: around a wall that ends outside the
// box there is no way.
TEST(LocalSearchTest, ACorridorSearchStaysInItsBox)
{
    PathMapScene scene(7, 0, 3, [](int x, int z) { return x >= 30 && x < 32 && z < 70; });
    AStarLocalSearch search;
    search.initStrategic(&scene.vehicle, MapPos(10, 0, 10), MapPos(50, 0, 10), MapPos(0, 0, 0), MapPos(64, 0, 64));
    AStar engine;
    EXPECT_FALSE(engine.search(&search));
    search.initStrategic(&scene.vehicle, MapPos(10, 0, 10), MapPos(50, 0, 10), MapPos(0, 0, 0), MapPos(64, 0, 128));
    EXPECT_TRUE(engine.search(&search));
}

} // namespace
} // namespace vhtest
