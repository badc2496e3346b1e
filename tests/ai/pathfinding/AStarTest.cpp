// The A* engine over small graphs of its own: paths as short as a plain
// Dijkstra finds, the time budget checked before every expansion, resumed
// searches that expand what an uninterrupted one does, the step and node
// limits, and the path forms.
#include "ai/pathfinding/AStar.h"

#include <gtest/gtest.h>

#include <memory>
#include <queue>
#include <vector>

#include "base/Random.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"

namespace vhtest {
namespace {

using kelv::vh::ai::AStar;
using kelv::vh::ai::AStarType;
using kelv::vh::ai::MapPos;
using kelv::vh::ai::SearchNode;

// A 4-connected grid whose cells cost what the table says to enter; 0 is a
// wall. The estimate is the Manhattan distance times the cheapest step, so
// it never overestimates.
struct Grid {
    int w = 0, h = 0;
    // Row after row, w * h entries. at() checks no bounds, so its callers test the coordinates
    // first.
    std::vector<int> cost;
    int at(int x, int z) const { return cost[static_cast<std::size_t>(z * w + x)]; }
};

class GridSearch : public AStarType {
public:
    // Keeps only the pointer, also in clones, so the grid must outlive the search. minCost must
    // not exceed the cheapest open cell, or the estimate could pass the true cost.
    GridSearch(const Grid* grid, MapPos start, MapPos goal, int minCost)
        : m_grid(grid), m_start(start), m_goal(goal), m_minCost(minCost)
    {
        mMaxSuccessors = 4;
        mMaxSteps = 100000;
    }
    std::unique_ptr<AStarType> clone() const override { return std::make_unique<GridSearch>(*this); }
    std::int32_t distanceEstimateToGoal(const MapPos& p) const override
    {
        return m_minCost * (std::abs(p.x - m_goal.x) + std::abs(p.z - m_goal.z));
    }
    std::int32_t newPositionsAndCosts(const SearchNode& n, SearchNode** nodes, float* costs) const override
    {
        static const int dirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        int count = 0;
        for (const auto& d : dirs) {
            const int x = n.mPos.x + d[0], z = n.mPos.z + d[1];
            if (x < 0 || z < 0 || x >= m_grid->w || z >= m_grid->h || m_grid->at(x, z) == 0)
                continue;
            nodes[count]->mPos = MapPos(x, 0, z);
            nodes[count]->mLevel = 0;
            nodes[count]->mH = distanceEstimateToGoal(nodes[count]->mPos);
            // The cell entered is charged and the start's own cell is not; dijkstra and pathCost
            // count the same way, so their sums can be compared.
            costs[count] = static_cast<float>(m_grid->at(x, z));
            ++count;
        }
        return count;
    }
    bool isGoal(SearchNode& n) const override { return n.mPos.x == m_goal.x && n.mPos.z == m_goal.z; }
    void getStartNode(SearchNode& n) override { n.mPos = m_start; }
    void getGoalNode(SearchNode& n) override { n.mPos = m_goal; }

private:
    const Grid* m_grid;
    MapPos m_start, m_goal;
    int m_minCost;
};

// Returns the cheapest cost from s to t, or -1 if there is no way. A cell may sit in the queue
// several times; std::greater brings the cheapest entry out first, that one settles the cell, and
// later ones are skipped.
int dijkstra(const Grid& g, MapPos s, MapPos t)
{
    std::vector<int> dist(g.cost.size(), -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    q.push({0, s.z * g.w + s.x});
    while (!q.empty()) {
        auto [d, i] = q.top();
        q.pop();
        if (dist[static_cast<std::size_t>(i)] >= 0)
            continue;
        dist[static_cast<std::size_t>(i)] = d;
        const int x = i % g.w, z = i / g.w;
        for (auto [dx, dz] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
            const int nx = x + dx, nz = z + dz;
            if (nx >= 0 && nz >= 0 && nx < g.w && nz < g.h && g.at(nx, nz) != 0)
                q.push({d + g.at(nx, nz), nz * g.w + nx});
        }
    }
    return dist[static_cast<std::size_t>(t.z * g.w + t.x)];
}

// Costs 1 to 9 with about one wall in six, from a fixed little generator.
Grid randomGrid(int w, int h, unsigned seed)
{
    Grid g{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1103515245u + 12345u;
        // r runs from 0 to 53. Nine of these values are walls, and the other 45 give each cost
        // from 1 to 9 five times: 10 gives 2, 53 gives 9.
        const unsigned r = (seed >> 16) % 54;
        g.cost.push_back(r < 9 ? 0 : static_cast<int>(r % 9) + 1);
    }
    return g;
}

int pathCost(const Grid& g, const std::vector<MapPos>& path)
{
    int sum = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        sum += g.at(path[i].x, path[i].z);
    return sum;
}

TEST(AStarTest, PathsCostWhatDijkstraFinds)
{
    AStar engine;
    int compared = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Grid g = randomGrid(12, 10, seed);
        const MapPos s(0, 0, 0), t(11, 0, 9);
        g.cost[0] = 1;
        g.cost[g.cost.size() - 1] = 1;
        GridSearch type(&g, s, t, 1);
        const int expected = dijkstra(g, s, t);
        const bool found = engine.search(&type);
        // Dijkstra's -1 must go with a failed search. One engine serves all six grids, so a
        // search, found or failed, must leave nothing behind that upsets the next.
        ASSERT_EQ(found, expected >= 0) << "seed " << seed;
        if (!found)
            continue;
        // A path without repeats has at most 12 * 10 = 120 positions, so 200 never cuts it short.
        std::vector<MapPos> path(200);
        path.resize(static_cast<std::size_t>(engine.makePath(path.data(), 200, nullptr)));
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), s);
        EXPECT_EQ(path.back(), t);
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].z - path[i - 1].z), 1);
        EXPECT_EQ(pathCost(g, path), expected) << "seed " << seed;
        ++compared;
    }
    // Skipped grids compare nothing, so at least half of them must have a way through.
    EXPECT_GE(compared, 3);
}

TEST(AStarTest, ABudgetOfZeroOrLessExpandsNothingAndKeepsTheSearch)
{
    FakeAITimer timer; // its update time stays 0
    Grid g{4, 1, {1, 1, 1, 1}};
    GridSearch type(&g, MapPos(0, 0, 0), MapPos(3, 0, 0), 1);
    AStar engine;
    for (double budget : {0.0, -1.0}) {
        bool timedOut = false;
        // Running out of budget still returns true: the search is unfinished, not failed. The
        // second round starts afresh over the first one's unfinished search, and a node count of 2
        // rather than 4 shows that the old nodes were given back.
        EXPECT_TRUE(engine.performSearch(&type, false, timedOut, budget));
        EXPECT_TRUE(timedOut);
        EXPECT_EQ(engine.getExpansions(), 0);
        // A resumed call needs no type; the engine goes on with the one from the first call.
        EXPECT_TRUE(engine.performSearch(nullptr, true, timedOut, budget));
        EXPECT_TRUE(timedOut);
        EXPECT_EQ(engine.getExpansions(), 0);
        EXPECT_EQ(engine.getNodeCount(), 2) << "the goal and the start node";
    }
    // Starts as true so that the engine has to clear it. The clock stands still, so a budget above
    // 0 lasts to the goal.
    bool timedOut = true;
    EXPECT_TRUE(engine.performSearch(nullptr, true, timedOut, 1.0));
    EXPECT_FALSE(timedOut);
    MapPos path[4];
    EXPECT_EQ(engine.makePath(path, 4, nullptr), 4);
}

TEST(AStarTest, AStepLimitOfLAllowsLMinusOneExpansions)
{
    Grid g{30, 30, std::vector<int>(900, 1)};
    g.cost[29 * 30 + 29] = 0; // the goal is walled in
    g.cost[29 * 30 + 28] = 0;
    g.cost[28 * 30 + 29] = 0;
    // Only the limit can end these searches: the 897 open cells are far more than 49 expansions
    // can use up.
    for (int limit : {1, 2, 7, 50}) {
        GridSearch type(&g, MapPos(0, 0, 0), MapPos(29, 0, 29), 1);
        type.mMaxSteps = limit;
        AStar engine;
        EXPECT_FALSE(engine.search(&type));
        EXPECT_EQ(engine.getExpansions(), limit - 1) << "limit " << limit;
        EXPECT_EQ(engine.getNodeCount(), 0) << "a failed search releases its nodes";
    }
}

// Ties draw from the shared generator, so both runs start from one seed.
TEST(AStarTest, ASlicedSearchExpandsWhatAnUnslicedOneDoes)
{
    const Grid g = [] {
        Grid r = randomGrid(16, 16, 11);
        r.cost[0] = r.cost[255] = 1;
        return r;
    }();
    GridSearch type(&g, MapPos(0, 0, 0), MapPos(15, 0, 15), 1);
    const auto explored = [](AStar& engine) {
        std::vector<MapPos> out(4000);
        out.resize(static_cast<std::size_t>(engine.makeFillPath(out.data(), 4000, nullptr)));
        return out;
    };

    kelv::sarn::Rand.setSeed(4711);
    AStar whole;
    ASSERT_TRUE(whole.search(&type));
    const std::vector<MapPos> wholeOrder = explored(whole);
    MapPos wholePath[300];
    const int wholeLength = whole.makePath(wholePath, 300, nullptr);

    kelv::sarn::Rand.setSeed(4711);
    FakeClock clock;
    clock.setStepPerRead(1.0);
    FakeAITimer timer(&clock);
    AStar sliced;
    bool timedOut = false;
    int calls = 0;
    bool resume = false;
    // 3.5 reads of budget: three expansions a call.
    while (sliced.performSearch(&type, resume, timedOut, 3.5) && timedOut) {
        // Only the first call may start the search. Starting anew each time, at three expansions a
        // call, would never reach the goal.
        resume = true;
        ++calls;
        ASSERT_LT(calls, 10000);
    }
    // Shows that the search really was interrupted; a run done in one call would prove nothing
    // about resuming.
    EXPECT_GT(calls, 5);
    EXPECT_EQ(explored(sliced), wholeOrder);
    MapPos slicedPath[300];
    ASSERT_EQ(sliced.makePath(slicedPath, 300, nullptr), wholeLength);
    for (int i = 0; i < wholeLength; ++i)
        EXPECT_EQ(slicedPath[i], wholePath[i]);
}

// 256 fresh successors an expansion, the deeper the cheaper, so each search
// goes straight down and holds 256 more nodes per expansion. Only one node
// of a depth is ever expanded, so the slot and the depth tell nodes apart.
class FanSearch : public AStarType {
public:
    explicit FanSearch(int goalDepth) : m_goalDepth(goalDepth)
    {
        mMaxSuccessors = 256;
        mMaxSteps = 100000;
    }
    std::unique_ptr<AStarType> clone() const override { return std::make_unique<FanSearch>(*this); }
    // Each level adds 1 to the cost and takes 2 off the estimate, so their sum is 1000000 - depth
    // and the deepest nodes come first. The 256 siblings of a level tie.
    std::int32_t distanceEstimateToGoal(const MapPos& p) const override { return 1000000 - 2 * p.z; }
    std::int32_t newPositionsAndCosts(const SearchNode& n, SearchNode** nodes, float* costs) const override
    {
        for (int i = 0; i < 256; ++i) {
            nodes[i]->mPos = MapPos(i, 0, n.mPos.z + 1);
            nodes[i]->mLevel = 0;
            nodes[i]->mH = distanceEstimateToGoal(nodes[i]->mPos);
            costs[i] = 1.0f;
        }
        return 256;
    }
    bool isGoal(SearchNode& n) const override { return n.mPos.z == m_goalDepth; }
    void getStartNode(SearchNode& n) override { n.mPos = MapPos(0, 0, 0); }
    void getGoalNode(SearchNode& n) override { n.mPos = MapPos(0, 0, m_goalDepth); }

private:
    int m_goalDepth;
};

TEST(AStarTest, AnExhaustedNodePoolFailsOnlyTheSearchThatMeetsIt)
{
    FakeClock clock;
    clock.setStepPerRead(1.0);
    FakeAITimer timer(&clock);
    // These shared engines draw on the same node pool, and nodes they still held would upset the
    // counts below.
    kelv::vh::ai::AStar::Local().restore();
    kelv::vh::ai::AStar::Strategic().restore();
    FanSearch deep(63);
    std::vector<std::unique_ptr<AStar>> held;
    // Seven searches of 62 expansions hold 7 * (2 + 62 * 256) of the 114,688 nodes.
    for (int i = 0; i < 7; ++i) {
        held.push_back(std::make_unique<AStar>());
        bool timedOut = false;
        // At one second a reading, 62.5 seconds allow 62 expansions, one short of creating the
        // nodes at depth 63.
        ASSERT_TRUE(held.back()->performSearch(&deep, false, timedOut, 62.5));
        ASSERT_TRUE(timedOut);
        EXPECT_EQ(held.back()->getNodeCount(), 2 + 62 * 256);
    }
    AStar eighth;
    bool timedOut = false;
    // The seven hold 111,118 nodes and leave 3,570, enough for at most 13 expansions of 256. The
    // failure must also release what this search took: with 13 * 256 + 2 nodes kept, only 240
    // would be left, too few for one more expansion of the others.
    EXPECT_FALSE(eighth.performSearch(&deep, false, timedOut, 1000.0)) << "out of nodes";
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(eighth.getNodeCount(), 0);
    // The others go on: one more expansion each reaches depth 63.
    for (auto& engine : held) {
        EXPECT_TRUE(engine->performSearch(nullptr, true, timedOut, 1000.0));
        EXPECT_FALSE(timedOut);
        MapPos end[70];
        EXPECT_EQ(engine->makePath(end, 70, nullptr), 64);
        engine->restore();
    }
}

TEST(AStarTest, OneSearchHandsOutAtMost16384Nodes)
{
    FanSearch deep(1000);
    AStar engine;
    // The two end nodes and 63 full expansions make 16,130 nodes; the 254 left cannot serve a
    // 64th. The step limit and the goal at depth 1000 are both further off.
    EXPECT_FALSE(engine.search(&deep));
    EXPECT_EQ(engine.getExpansions(), (16384 - 2) / 256 + 1) << "the expansion that finds no fresh scratch node";
}

struct Recorder : kelv::vh::ai::IPathBuffer {
    std::vector<MapPos> got;
    void push_back(const MapPos& p) override { got.push_back(p); }
};

TEST(AStarTest, PathFormsWriteFromTheStart)
{
    Grid line{5, 1, {1, 1, 1, 1, 1}};
    GridSearch type(&line, MapPos(0, 0, 0), MapPos(4, 0, 0), 1);
    AStar engine;
    ASSERT_TRUE(engine.search(&type));
    MapPos out[5];
    // The -1 marks entries that makePath must not touch; levels[3] shows that it stopped at its
    // limit of 3.
    int levels[5] = {-1, -1, -1, -1, -1};
    EXPECT_EQ(engine.makePath(out, 3, levels), 3) << "the 3 nodes nearest the start";
    EXPECT_EQ(out[0], MapPos(0, 0, 0));
    EXPECT_EQ(out[2], MapPos(2, 0, 0));
    EXPECT_EQ(levels[2], 0);
    EXPECT_EQ(levels[3], -1);

    kelv::sarn::WrappedArray<MapPos> ring(6);
    // The new positions follow the element already there, so the start lands at index 1, and they
    // have to wrap round the end of the array.
    ring.setRange(4, 5); // one element, room for four
    EXPECT_EQ(engine.makePath(ring, 0, nullptr), 4);
    EXPECT_EQ(ring.size(), 5);
    EXPECT_EQ(*ring.at(1), MapPos(0, 0, 0));
    EXPECT_EQ(*ring.at(4), MapPos(3, 0, 0)) << "the goal does not fit; the start end is kept";

    Recorder sink;
    // This form comes last because it ends the search. The array forms above leave the nodes in
    // place and can be repeated; after this one the next call finds nothing and returns 0.
    EXPECT_EQ(engine.makePath(sink), 5);
    ASSERT_EQ(sink.got.size(), 5u);
    EXPECT_EQ(sink.got.front(), MapPos(0, 0, 0));
    EXPECT_EQ(sink.got.back(), MapPos(4, 0, 0));
    EXPECT_EQ(engine.getNodeCount(), 0) << "the sink form releases the nodes";
    EXPECT_EQ(engine.makePath(sink), 0);
}

TEST(AStarTest, AStartThatIsTheGoalGivesOnePosition)
{
    Grid one{1, 1, {1}};
    GridSearch type(&one, MapPos(0, 0, 0), MapPos(0, 0, 0), 1);
    AStar engine;
    ASSERT_TRUE(engine.search(&type));
    // Taking up the start and finding it to be the goal already counts as an expansion.
    EXPECT_EQ(engine.getExpansions(), 1);
    MapPos out[2];
    EXPECT_EQ(engine.makePath(out, 2, nullptr), 1);
}

TEST(AStarTest, HashBucketsTakeTheRemainderPositive)
{
    // In C++ the remainder of a negative sum is negative. The bucket is its absolute value, 5, not
    // a value counted back from the top of the table.
    EXPECT_EQ(AStar::hashOf(7, -4), 5) << "17 * 7 + 31 * -4 = -5";
    EXPECT_EQ(AStar::hashOf(0, 0), 0);
    EXPECT_EQ(AStar::hashOf(1009, 0), 0);
}

} // namespace
} // namespace vhtest
