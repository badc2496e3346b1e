// Searches whose whole outcome was recorded: on the demo level's path maps
// (local searches over its three levels and over level 0 alone, restricted
// and corridor searches, strategic searches, one search sliced by the clock)
// and on small grids full of ties. For each, the path, what the search
// explored in the order it closed it, its statistics and the shared
// generator's state afterwards, which tells how many ties it drew, must be
// what they were when recorded: a faster engine finds exactly these.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/pathfinding/AStar.h"
#include "ai/pathfinding/AStarLocalSearch.h"
#include "ai/pathfinding/AStarStrategicSearch.h"
#include "base/Random.h"
#include "support/DemoPathMaps.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"

namespace vhtest {
namespace {

using namespace kelv::vh::ai;

// The field order is the format of the recorded tables below, whose rows fill an Outcome by
// braces. {true, 37, 124, 9216, 144, 37, ...} reads as found, 37 expansions, 124 nodes, costs
// summing to 9216 over 144 of them, and a path of 37 positions. Swapping two integer fields would
// still compile and change the meaning of every row.
struct Outcome {
    bool found = false;
    int expansions = 0;
    int nodes = 0;
    std::int64_t totalCost = 0;
    int costs = 0;
    int length = 0;
    std::uint64_t path = 0;
    std::uint64_t explored = 0;
    std::int32_t seed = 0;
    // Stays 1 for a search run whole. Sliced runs count their performSearch calls here, so the
    // comparison also pins how many expansions fit in a slice.
    int calls = 1;

    bool operator==(const Outcome&) const = default;
};

// 64-bit FNV-1a: each byte is xored in first, then the hash is multiplied. With nothing added it
// stays at its start value, 0xcbf29ce484222325 in hex, which is how an empty path or explored list
// appears in the tables.
struct Fnv {
    std::uint64_t h = 14695981039346656037ull;
    void add(std::int32_t v)
    {
        // Takes the bytes lowest first by shifting, so the hash does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i) {
            h ^= static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
            h *= 1099511628211ull;
        }
    }
    void add(const MapPos& p, int level)
    {
        add(p.x);
        add(p.y);
        add(p.z);
        add(level);
    }
};

constexpr std::int32_t c_seed = 271828;

// Runs the search from a fixed generator state, whole or in slices of a
// clock that moves one second a reading.
Outcome run(AStarType& type, double slice = 0)
{
    // Every run begins from the same state, whatever ran before it; otherwise the ties, and with
    // them the paths, would depend on the order of the tests.
    kelv::sarn::Rand.setSeed(c_seed);
    AStar engine;
    Outcome o;
    if (slice > 0) {
        FakeClock clock;
        clock.setStepPerRead(1.0);
        // Never handed to the engine: it takes effect by being alive, so it has to stay in scope
        // for the whole loop.
        FakeAITimer timer(&clock);
        bool timedOut = false, resume = false;
        o.calls = 0;
        // performSearch returns true both when it has reached the goal and when it merely ran out
        // of budget; timedOut tells the two apart. The loop ends on a find, on a failure, or at
        // the cap, which stops a search that makes no progress.
        do {
            o.found = engine.performSearch(&type, resume, timedOut, slice);
            resume = true;
            ++o.calls;
        } while (o.found && timedOut && o.calls < 100000);
    } else {
        o.found = engine.search(&type);
    }
    o.expansions = engine.getExpansions();
    o.nodes = engine.getNodeCount();
    o.totalCost = engine.getTotalCost();
    o.costs = engine.getNumCosts();
    o.seed = kelv::sarn::Rand.getSeed();
    // Both extractions write into these buffers, so the explored list must be hashed before
    // makePath overwrites it.
    std::vector<MapPos> out(AStar::c_maxNodes);
    std::vector<int> levels(AStar::c_maxNodes);
    Fnv explored;
    const int n = engine.makeFillPath(out.data(), AStar::c_maxNodes, levels.data());
    for (int i = 0; i < n; ++i)
        explored.add(out[std::size_t(i)], levels[std::size_t(i)]);
    o.explored = explored.h;
    Fnv path;
    o.length = engine.makePath(out.data(), AStar::c_maxNodes, levels.data());
    for (int i = 0; i < o.length; ++i)
        path.add(out[std::size_t(i)], levels[std::size_t(i)]);
    o.path = path.h;
    return o;
}

// Formats an outcome as a row of the recorded tables, hashes padded to 16 hex digits, so printed
// lines compare directly with the source. The casts fit the %lld and %llx formats whatever type
// std::int64_t is on the platform.
std::string row(const std::string& name, const Outcome& o)
{
    char line[512];
    std::snprintf(line, sizeof line, "{\"%s\", {%s, %d, %d, %lld, %d, %d, 0x%016llxull, 0x%016llxull, %d, %d}},",
                  name.c_str(), o.found ? "true" : "false", o.expansions, o.nodes,
                  static_cast<long long>(o.totalCost), o.costs, o.length, static_cast<unsigned long long>(o.path),
                  static_cast<unsigned long long>(o.explored), o.seed, o.calls);
    return line;
}

struct Recorded {
    const char* name;
    Outcome outcome;
};

// Rows are matched by position, so a test must add its outcomes in the order of its table. The
// size check is fatal because the loop indexes both lists with one counter; when it fails it
// prints every outcome obtained. The checks in the loop are not fatal, so one run reports every
// row that differs.
void expectRecorded(const std::vector<std::pair<std::string, Outcome>>& got, const std::vector<Recorded>& recorded)
{
    std::string all;
    for (const auto& [name, outcome] : got)
        all += row(name, outcome) + "\n";
    ASSERT_EQ(got.size(), recorded.size()) << all;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, recorded[i].name);
        EXPECT_TRUE(got[i].second == recorded[i].outcome)
            << "got      " << row(got[i].first, got[i].second) << "\nrecorded " << row(recorded[i].name, recorded[i].outcome);
    }
}

class AStarRecordedTest : public ::testing::Test {
protected:
    // Built once and shared by the whole suite, so a test that changed the maps would shift the
    // outcomes of those after it.
    static void SetUpTestSuite() { s_maps = new DemoPathMaps; }
    static void TearDownTestSuite()
    {
        delete s_maps;
        s_maps = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_maps->loaded()); }

    static DemoPathMaps* s_maps;
};

DemoPathMaps* AStarRecordedTest::s_maps = nullptr;

MapPos at(int x, int z) { return MapPos(x, 0, z); }

TEST_F(AStarRecordedTest, LocalSearchesOnTheDemoLevel)
{
    struct Route {
        int from[2], to[2];
        float tolerance;
    };
    const Route routes[] = {{{128, 200}, {128, 56}, 0.0f}, {{10, 10}, {245, 245}, 0.0f},
                            {{20, 240}, {240, 20}, 0.0f},  {{60, 150}, {230, 190}, 0.0f},
                            {{128, 114}, {30, 200}, 2.5f}, {{200, 30}, {40, 130}, 1.0f},
                            {{5, 128}, {250, 128}, 0.0f},  {{128, 200}, {131, 203}, 0.0f}};
    std::vector<std::pair<std::string, Outcome>> got;
    // Infantry rows come first, then level zero. The second pass skips the two routes with a
    // tolerance, giving 8 + 6 rows, and the four searches below bring the total to the table's 18.
    for (Vehicle* v : {&s_maps->infantry(), &s_maps->levelZero()}) {
        for (const Route& r : routes) {
            if (v == &s_maps->levelZero() && r.tolerance > 0)
                continue;
            AStarLocalSearch search;
            search.initNormal(v, at(r.from[0], r.from[1]), at(r.to[0], r.to[1]), r.tolerance, -1.0f);
            got.emplace_back(std::string(v == &s_maps->infantry() ? "levels " : "level 0 ") +
                                 std::to_string(r.from[0]) + "/" + std::to_string(r.from[1]) + " to " +
                                 std::to_string(r.to[0]) + "/" + std::to_string(r.to[1]),
                             run(search));
        }
    }
    {
        AStarLocalSearch search;
        MapPos start = at(128, 200);
        // The straight line between the ends, x = 128, runs through the first circle's centre.
        // Going round takes 225 expansions and 47 positions, against 37 and 37 for the same ends
        // without circles.
        ASSERT_TRUE(search.initRestrictedNormal(&s_maps->infantry(), start, at(128, 56),
                                                {{{128.0f, 128.0f}, 20.0f}, {{110.0f, 170.0f}, 8.0f}}, 0.0f, -1.0f));
        got.emplace_back("around two circles", run(search));
    }
    {
        AStarLocalSearch search;
        MapPos start = at(128, 200);
        // The start lies inside the circle, about 2.2 from its centre with a radius of 6; the init
        // call must still accept it.
        ASSERT_TRUE(search.initRestrictedNormal(&s_maps->infantry(), start, at(60, 150), {{{130.0f, 201.0f}, 6.0f}},
                                                0.0f, -1.0f));
        got.emplace_back("out of a circle", run(search));
    }
    {
        AStarLocalSearch search;
        search.initStrategic(&s_maps->infantry(), at(70, 70), at(120, 100), at(64, 64), at(128, 128));
        got.emplace_back("corridor", run(search));
    }
    {
        AStarLocalSearch search;
        search.initNormal(&s_maps->infantry(), at(10, 10), at(245, 245), 0.0f, -1.0f);
        // The second route again. At one second a reading, 7.5 seconds cover seven expansions, so
        // 3866 of them take 552 full calls (3864) and one call of two: 553. All but the call count
        // must equal the unsliced row.
        got.emplace_back("sliced", run(search, 7.5));
    }
    // Failed searches keep their expansions and costs but report no nodes and no path. The row
    // 128/200 to 131/203 over the levels ends at its first expansion with no cost computed, and
    // its seed is still c_seed: no tie was drawn.
    const std::vector<Recorded> recorded = {
        {"levels 128/200 to 128/56", {true, 37, 124, 9216, 144, 37, 0xbf1a7beb7c54a31full, 0xa3e59ca752542475ull, 1070970568, 1}},
        {"levels 10/10 to 245/245", {true, 3866, 3963, 1011870, 15247, 119, 0xf34e5c75b5e17f26ull, 0xdd28d134d3bf5a32ull, 1901304493, 1}},
        {"levels 20/240 to 240/20", {true, 1266, 1628, 324373, 5070, 111, 0x9b38c63564097ff0ull, 0xf3bb8d0bb37ce41bull, 723825153, 1}},
        {"levels 60/150 to 230/190", {true, 518, 574, 158913, 2068, 53, 0xa8aac429250acbdfull, 0x1180841bb8fe8b71ull, 1146465460, 1}},
        {"levels 128/114 to 30/200", {true, 325, 435, 83323, 1306, 47, 0xb961f9aee8024bc3ull, 0xc874267c160275d0ull, 795821886, 1}},
        {"levels 200/30 to 40/130", {false, 4375, 0, 1170677, 17194, 0, 0xcbf29ce484222325ull, 0xcbf29ce484222325ull, 1767380756, 1}},
        {"levels 5/128 to 250/128", {true, 246, 399, 65124, 970, 70, 0xc467e97f491e4737ull, 0xf952cad215d58c28ull, 1611162975, 1}},
        {"levels 128/200 to 131/203", {true, 1, 2, 0, 0, 1, 0x2daba51db369a56full, 0xcbf29ce484222325ull, 271828, 1}},
        {"level 0 128/200 to 128/56", {true, 145, 436, 9216, 576, 145, 0xb796f0f7c8b0ad2aull, 0x8c283d70ec52ca25ull, 582105731, 1}},
        {"level 0 10/10 to 245/245", {false, 13862, 0, 886388, 55379, 0, 0xcbf29ce484222325ull, 0xcbf29ce484222325ull, 1050768140, 1}},
        {"level 0 20/240 to 240/20", {false, 13430, 0, 859110, 53689, 0, 0xcbf29ce484222325ull, 0xcbf29ce484222325ull, 978301121, 1}},
        {"level 0 60/150 to 230/190", {true, 9913, 7529, 791312, 39648, 211, 0xbb1c8cf20f8ecbb4ull, 0xadb236af7fcfd313ull, 898560035, 1}},
        {"level 0 5/128 to 250/128", {true, 4673, 5262, 314778, 18560, 278, 0xed991df46c3e3455ull, 0x88c4937e6b5914b8ull, 452501514, 1}},
        {"level 0 128/200 to 131/203", {true, 10, 25, 576, 36, 7, 0x2d239c14b7c3c31dull, 0x4368057cfdb50fd2ull, 2142970740, 1}},
        {"around two circles", {true, 225, 325, 55352, 869, 47, 0x05fa17e0ccad9216ull, 0xb9da9a8223551f83ull, 1342142454, 1}},
        {"out of a circle", {true, 221, 298, 56421, 883, 29, 0x803bfa5d9190b8a5ull, 0xce8ab1c4f286ecbdull, 1306886158, 1}},
        {"corridor", {true, 83, 152, 21200, 336, 22, 0xbe795c047edbea73ull, 0x770c758aa4d29395ull, 2025948585, 1}},
        {"sliced", {true, 3866, 3963, 1011870, 15247, 119, 0xf34e5c75b5e17f26ull, 0xdd28d134d3bf5a32ull, 1901304493, 553}},
    };
    expectRecorded(got, recorded);
}

TEST_F(AStarRecordedTest, StrategicSearchesOnTheDemoLevel)
{
    const int ends[][4] = {{128, 200, 128, 56}, {128, 56, 128, 114}, {10, 10, 245, 245}, {240, 20, 20, 240}};
    std::vector<std::pair<std::string, Outcome>> got;
    for (const auto& e : ends) {
        MapPos from = at(e[0], e[1]), to = at(e[2], e[3]);
        // Strategic positions carry the number of their cell info in y. at() leaves y at 0, so
        // both ends need this lookup before init.
        from.y = s_maps->strategic().getStrategicCellInfoNo(from);
        to.y = s_maps->strategic().getStrategicCellInfoNo(to);
        AStarStrategicSearch search;
        search.init(&s_maps->infantry(), from, to, 1.0f, MapPos(), MapPos());
        got.emplace_back(std::to_string(e[0]) + "/" + std::to_string(e[1]) + " to " + std::to_string(e[2]) + "/" +
                             std::to_string(e[3]),
                         run(search));
    }
    const std::vector<Recorded> recorded = {
        {"128/200 to 128/56", {true, 4, 40, 704, 11, 4, 0x4dc5cf1a34da2b25ull, 0x73936a42e6fe8665ull, 1434685329, 1}},
        {"128/56 to 128/114", {true, 2, 34, 192, 3, 2, 0xd6c3f46708c43de5ull, 0xa816071d3b4ad4e5ull, 1782235118, 1}},
        {"10/10 to 245/245", {true, 14, 49, 2624, 41, 7, 0xfb588722b0ea7e25ull, 0x21c6bf3630cc7165ull, 426068859, 1}},
        {"240/20 to 20/240", {true, 9, 46, 1664, 26, 7, 0x90c1f8a0d6019ce5ull, 0x92e2aaa4318c94a5ull, 2088539866, 1}},
    };
    expectRecorded(got, recorded);
}

// Eight neighbours, straight steps cost the cell's value and diagonal ones
// half as much again; cells of 0 are walls. The estimate is the cheapest
// step times the larger axis distance, scaled, so it may overestimate.
class EightWays : public AStarType {
public:
    EightWays(std::vector<std::uint8_t> cells, int side, MapPos goal, int scale)
        : m_cells(std::move(cells)), m_side(side), m_goal(goal), m_scale(scale)
    {
        mMaxSuccessors = 8;
        mMaxSteps = 20000;
    }
    std::unique_ptr<AStarType> clone() const override { return std::make_unique<EightWays>(*this); }
    std::int32_t distanceEstimateToGoal(const MapPos& p) const override
    {
        // From (0, 0) to (47, 47) a scale of 2 gives 94, below the 47 * 3 = 141 of the diagonal
        // over cells of 2. A scale of 4 gives 188, although over cells of 1 the diagonal costs
        // only 47.
        return m_scale * std::max(std::abs(p.x - m_goal.x), std::abs(p.z - m_goal.z));
    }
    std::int32_t newPositionsAndCosts(const SearchNode& n, SearchNode** nodes, float* costs) const override
    {
        // The next free slot. It moves only for a neighbour that is kept, so the engine gets a
        // list without gaps. The loop order is also the order in which the engine sees the
        // successors.
        int count = 0;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = n.mPos.x + dx, z = n.mPos.z + dz;
                if ((dx == 0 && dz == 0) || x < 0 || z < 0 || x >= m_side || z >= m_side)
                    continue;
                const int cell = m_cells[std::size_t(z * m_side + x)];
                if (cell == 0)
                    continue;
                nodes[count]->mPos = MapPos(x, 0, z);
                nodes[count]->mLevel = 0;
                nodes[count]->mH = distanceEstimateToGoal(nodes[count]->mPos);
                // Integer division drops the half: diagonals over cells of 1, 2 and 3 cost 1, 3
                // and 4, so over a 1 a diagonal is as cheap as a straight step.
                costs[count++] = static_cast<float>(dx != 0 && dz != 0 ? cell * 3 / 2 : cell);
            }
        return count;
    }
    bool isGoal(SearchNode& n) const override { return n.mPos.x == m_goal.x && n.mPos.z == m_goal.z; }
    void getStartNode(SearchNode& n) override { n.mPos = MapPos(0, 0, 0); }
    void getGoalNode(SearchNode& n) override { n.mPos = m_goal; }

private:
    std::vector<std::uint8_t> m_cells;
    int m_side;
    MapPos m_goal;
    int m_scale;
};

TEST(AStarRecordedGridsTest, GridsOfTies)
{
    constexpr int side = 48;
    std::vector<std::uint8_t> open(side * side, 2);
    // A wall across with one gap, so the way bends.
    std::vector<std::uint8_t> wall = open;
    // Closes row 24 from x = 0 to 44. Reaching the gap takes 45 steps and the goal 23 more, so the
    // path has 69 positions where the open grid's diagonal has 48.
    for (int x = 0; x < side - 3; ++x)
        wall[std::size_t(24 * side + x)] = 0;
    // Costs 1 to 3 with walls, from a fixed little generator.
    std::vector<std::uint8_t> rough(side * side);
    unsigned s = 99;
    for (auto& c : rough) {
        s = s * 1103515245u + 12345u;
        // Values 0 and 1 become walls; 2 to 7 give 3, 1, 2, 3, 1, 2, so a quarter of the values
        // goes to walls and a quarter to each cost.
        const unsigned r = (s >> 16) % 8;
        c = static_cast<std::uint8_t>(r < 2 ? 0 : r % 3 + 1);
    }
    // The start and the goal. The first draw from 99 gives r = 0, a wall, so without this the
    // search would begin on a closed cell.
    rough.front() = rough.back() = 1;
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* cells;
        int scale;
    };
    // A scale equal to the cheapest step never overestimates. With 4 the rough grid's search takes
    // 67 expansions instead of 1282.
    const Case cases[] = {{"open", &open, 2}, {"wall", &wall, 2}, {"rough", &rough, 1}, {"rough, overestimated", &rough, 4}};
    std::vector<std::pair<std::string, Outcome>> got;
    for (const Case& c : cases) {
        EightWays type(*c.cells, side, MapPos(side - 1, 0, side - 1), c.scale);
        got.emplace_back(c.name, run(type));
        // Slices of 5.5 allow five expansions: 1150 take exactly 230 calls, and 1058 take 212, the
        // last with three. run() resets the generator, so both runs of a case draw the same ties.
        got.emplace_back(std::string(c.name) + ", sliced", run(type, 5.5));
    }
    const std::vector<Recorded> recorded = {
        {"open", {true, 1150, 1298, 22599, 9049, 48, 0xc7ae3e2feb5e1e25ull, 0x1b107615159a3d7dull, 934524613, 1}},
        {"open, sliced", {true, 1150, 1298, 22599, 9049, 48, 0xc7ae3e2feb5e1e25ull, 0x1b107615159a3d7dull, 934524613, 230}},
        {"wall", {true, 1058, 1148, 20224, 8112, 69, 0xce3efbb8e542514bull, 0x3484b7b9019d1030ull, 1742079514, 1}},
        {"wall, sliced", {true, 1058, 1148, 20224, 8112, 69, 0xce3efbb8e542514bull, 0x3484b7b9019d1030ull, 1742079514, 212}},
        {"rough", {true, 1282, 1384, 17599, 7659, 67, 0x6973970c2a755a79ull, 0x5bb68f91b1821b20ull, 2056677971, 1}},
        {"rough, sliced", {true, 1282, 1384, 17599, 7659, 67, 0x6973970c2a755a79ull, 0x5bb68f91b1821b20ull, 2056677971, 257}},
        {"rough, overestimated", {true, 67, 206, 913, 394, 55, 0xcb18c36a9a7b282aull, 0xc9cce70264ceb464ull, 835844339, 1}},
        {"rough, overestimated, sliced", {true, 67, 206, 913, 394, 55, 0xcb18c36a9a7b282aull, 0xc9cce70264ceb464ull, 835844339, 14}},
    };
    expectRecorded(got, recorded);
}

} // namespace
} // namespace vhtest
