// The status map's building blocks: the resumable 3 x 3 smoothing, the
// ranking of the largest squares, the owned squares, the temperature tree's
// carrying of contributions to its stored nodes, and the enemy statistics'
// running averages.
#include <gtest/gtest.h>

#include <vector>

#include "ai/strategy/EnemyStatistics.h"
#include "ai/strategy/ScalarMap.h"
#include "ai/strategy/TemperatureTree.h"
#include "support/FakeClock.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;

// The list runs row by row and must hold at least w * h values, as the loop reads that many
// without looking at its size.
ScalarMap mapOf(int w, int h, std::vector<float> values)
{
    ScalarMap map(w, h);
    for (int i = 0; i < w * h; ++i)
        map.at(i) = values[static_cast<std::size_t>(i)];
    return map;
}

// The largest 64-bit value, used as a deadline in microseconds that the clock will not reach, so
// the smoothing runs through in one call.
constexpr std::uint64_t c_never = ~std::uint64_t{0};

// Only the centre is set, so each result is 9 divided by the number of squares that exist around
// it: 9 / 9 = 1 in the centre, 9 / 6 = 1.5 on an edge, 9 / 4 = 2.25 in a corner. A divisor fixed
// at nine would give 1 everywhere.
TEST(ScalarMap, SmoothsTheCentreEdgesAndCornersOverWhatTheyHave)
{
    vhtest::FakeClock clock;
    const ScalarMap source = mapOf(3, 3, {0, 0, 0, 0, 9, 0, 0, 0, 0});
    ScalarMap out(3, 3);
    int progress = 0;
    ASSERT_TRUE(source.smooth(out, c_never, progress, clock));
    EXPECT_NEAR(out.at(1, 1), 1.0f, 1e-6f);
    for (const int id : {1, 3, 5, 7})
        EXPECT_NEAR(out.at(id), 1.5f, 1e-6f) << id;
    for (const int id : {0, 2, 6, 8})
        EXPECT_NEAR(out.at(id), 2.25f, 1e-6f) << id;

    // Ones stay ones; a 2 x 2 map is the mean of its four everywhere.
    const ScalarMap ones = mapOf(3, 3, std::vector<float>(9, 1.0f));
    // progress carries the resume point from one call to the next, so a new smoothing has to start
    // it at 0 again.
    progress = 0;
    ASSERT_TRUE(ones.smooth(out, c_never, progress, clock));
    for (int id = 0; id < 9; ++id)
        EXPECT_NEAR(out.at(id), 1.0f, 1e-6f) << id;
    // Each square of a 2 x 2 map has the whole map as its neighbourhood, so all four become (1 + 2
    // + 3 + 6) / 4 = 3.
    const ScalarMap small = mapOf(2, 2, {1, 2, 3, 6});
    ScalarMap smallOut(2, 2);
    progress = 0;
    ASSERT_TRUE(small.smooth(smallOut, c_never, progress, clock));
    for (int id = 0; id < 4; ++id)
        EXPECT_FLOAT_EQ(smallOut.at(id), 3.0f);
}

TEST(ScalarMap, ASmoothCutByItsDeadlineEqualsOneInOneGo)
{
    // The clock stands still until a step is set, so a deadline taken from it is already reached
    // when smooth() checks it.
    vhtest::FakeClock clock(1.0);
    ScalarMap source(7, 6);
    // The values run from -3 to 7 and differ between neighbours, so a row skipped or done twice in
    // the sliced run would show.
    for (int i = 0; i < 42; ++i)
        source.at(i) = static_cast<float>((i * 37) % 11) - 3.0f;
    ScalarMap whole(7, 6);
    int progress = 0;
    ASSERT_TRUE(source.smooth(whole, c_never, progress, clock));

    // With the time up at once, the call stops before the first row and writes nothing.
    ScalarMap sliced(7, 6);
    // Means of the source stay between -3 and 7, so a square that still holds -99 was not written.
    for (int i = 0; i < 42; ++i)
        sliced.at(i) = -99.0f;
    progress = 0;
    // The call reports unfinished work with false. progress has moved from 0 to 1, the first row
    // that has a neighbour on both sides, and that is where the next call picks up.
    EXPECT_FALSE(source.smooth(sliced, strategicMicros(clock), progress, clock));
    EXPECT_EQ(progress, 1);
    EXPECT_FLOAT_EQ(sliced.at(1, 1), -99.0f);

    // Every reading moves the clock a second on: each call does one row.
    clock.setStepPerRead(1.0);
    int calls = 0;
    bool done = false;
    // The bound on the calls ends the test with a failure, not a hang, if the smoothing never
    // reports that it is done.
    while (!done && calls < 20) {
        // Taking the deadline reads the clock too. With that reading at t the deadline is t + 1.5
        // s; the first check inside the call sees t + 1 and lets a row through, the next sees t +
        // 2 and stops.
        const std::uint64_t deadline = strategicMicros(clock) + 1500000;
        done = source.smooth(sliced, deadline, progress, clock);
        ++calls;
    }
    EXPECT_TRUE(done);
    // Four interior rows, then the border once the rows are done.
    EXPECT_EQ(calls, 5);
    // Rows are read from the source and written to another map, so where the slices fall must not
    // change a result.
    for (int id = 0; id < 42; ++id)
        EXPECT_FLOAT_EQ(sliced.at(id), whole.at(id)) << id;

    // Only the border left: completed even with the time up.
    progress = -1;
    clock.setStepPerRead(0.0);
    // A progress of -1 means that the rows are finished and the border is not. The deadline of 0
    // is long past, yet the call must return true, or a caller with little time would never get
    // its border.
    EXPECT_TRUE(source.smooth(sliced, 0, progress, clock));
}

// With one row, each square averages itself and its neighbours on the line: (3 + 0) / 2 = 1.5, (3
// + 0 + 0) / 3 = 1, (0 + 0 + 6) / 3 = 2 and (0 + 6) / 2 = 3.
TEST(ScalarMap, OneRowSmoothsAlongTheLineAndOneSquareStaysAsItIs)
{
    vhtest::FakeClock clock;
    const ScalarMap row = mapOf(4, 1, {3, 0, 0, 6});
    ScalarMap out(4, 1);
    int progress = 0;
    ASSERT_TRUE(row.smooth(out, c_never, progress, clock));
    EXPECT_FLOAT_EQ(out.at(0), 1.5f);
    EXPECT_FLOAT_EQ(out.at(1), 1.0f);
    EXPECT_FLOAT_EQ(out.at(2), 2.0f);
    EXPECT_FLOAT_EQ(out.at(3), 3.0f);
    const ScalarMap one = mapOf(1, 1, {4});
    // A single square is reported as done but not written: the output keeps its -7 and does not
    // receive the source's 4. A caller that needs the value there has to set it itself.
    ScalarMap untouched = mapOf(1, 1, {-7});
    progress = 0;
    EXPECT_TRUE(one.smooth(untouched, 0, progress, clock));
    EXPECT_FLOAT_EQ(untouched.at(0), -7.0f);
}

// The result holds square ids, not values, with the largest value first.
TEST(ScalarMap, SortLargestRanksAndPadsWithMinusOne)
{
    const ScalarMap values = mapOf(4, 1, {5, 7, 7, 1});
    int ids[3];
    values.sortLargest(3, ids);
    // Squares 1 and 2 both hold 7, and the order between equal values is left open, so either is
    // accepted.
    EXPECT_TRUE((ids[0] == 1 && ids[1] == 2) || (ids[0] == 2 && ids[1] == 1));
    EXPECT_EQ(ids[2], 0);
    const ScalarMap one = mapOf(1, 1, {4});
    // The array needs room for the full count asked for, since the places beyond the map's squares
    // are filled with -1 as well.
    int ten[10];
    one.sortLargest(10, ten);
    EXPECT_EQ(ten[0], 0);
    for (int k = 1; k < 10; ++k)
        EXPECT_EQ(ten[k], -1) << k;
}

TEST(StatusMap, ListsOwnedSquaresInOrderWithoutClearing)
{
    StatusMap map(3, 1);
    map.at(0) = StatusMap::Hostile;
    map.at(1) = StatusMap::Owned;
    map.at(2) = StatusMap::Owned;
    // The 9 stands for an earlier result: ids are appended behind it, so a caller that wants only
    // this map's squares must empty the list first.
    std::vector<int> ids = {9};
    map.getOwnedSquares(ids);
    EXPECT_EQ(ids, (std::vector<int>{9, 1, 2}));
    StatusMap none(2, 1);
    none.at(0) = none.at(1) = StatusMap::Neutral;
    none.getOwnedSquares(ids);
    EXPECT_EQ(ids.size(), 3u);
}

TEST(TemperatureTree, CarriesContributionsToTheStoredNodesOnTheirPath)
{
    TemperatureTreeModifiers plain;
    TemperatureTree tree;
    tree.addTemperature(&plain, TTNFriendGroundMobile, 2.0f, 0.5f);
    // Three of the five stored nodes lie on the way from the given node to the top and take the
    // contribution; the other two keep their starting values, temperature 0 and security 1.
    const float temperatures[5] = {2, 2, 0, 2, 0};
    const float securities[5] = {0.5f, 0.5f, 1, 0.5f, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(tree.temperature[i], temperatures[i]) << i;
        EXPECT_FLOAT_EQ(tree.security[i], securities[i]) << i;
    }

    // Each node's factor scales what passes it, its own included.
    TemperatureTreeModifiers scaled;
    scaled.treeModifier[TTNFriendGroundMobile] = 2.0f;
    scaled.treeModifier[TTNFriendly] = 0.5f;
    TemperatureTree second;
    second.addTemperature(&scaled, TTNFriendGroundMobile, 2.0f, 1.0f);
    // The 2 is doubled at the contributing node to 4 and halved at TTNFriendly to 2. The nodes
    // above have no factor of their own set, so 2 arrives there unchanged.
    EXPECT_FLOAT_EQ(second.temperature[TTNFriendly], 2.0f);
    EXPECT_FLOAT_EQ(second.temperature[TTNDynamic], 2.0f);
    EXPECT_FLOAT_EQ(second.temperature[TTNTop], 2.0f);

    // Strengths weighed per type, in the static branch only.
    const float strengths[6] = {1, 0, 2, 0, 0, 0};
    TemperatureTree third;
    third.addTemperature(&plain, TTNProduction, strengths, 0.75f, 0.5f);
    // The strengths 1 and 2 add up to 3 under the unchanged type weights, and the factor 0.75
    // makes that 2.25.
    EXPECT_FLOAT_EQ(third.temperature[TTNTop], 2.25f);
    EXPECT_FLOAT_EQ(third.temperature[TTNStatic], 2.25f);
    EXPECT_FLOAT_EQ(third.temperature[TTNDynamic], 0.0f);
    EXPECT_FLOAT_EQ(third.security[TTNDynamic], 1.0f);

    // Nothing past the tree; a tree added sums temperatures only.
    third.addTemperature(&plain, static_cast<TemperatureTreeNode>(41), 5.0f, 0.1f);
    // Both overloads have to refuse a node outside the tree, here one too high and one negative,
    // before it is used as an index.
    third.addTemperature(&plain, static_cast<TemperatureTreeNode>(-1), strengths, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(third.temperature[TTNTop], 2.25f);
    third.addTemperature(tree);
    // The first tree's top holds 2, so the sum is 2.25 + 2 = 4.25.
    EXPECT_FLOAT_EQ(third.temperature[TTNTop], 4.25f);
    EXPECT_FLOAT_EQ(third.security[TTNTop], 0.5f);
    third.reset();
    EXPECT_FLOAT_EQ(third.temperature[TTNTop], 0.0f);
    EXPECT_FLOAT_EQ(third.security[TTNTop], 1.0f);
}

TEST(EnemyStatistics, SamplesBlendByTheCountedSamples)
{
    const float strengths[6] = {4, 8, 0, 0, 0, 0};
    const int counts[6] = {1, 2, 0, 0, 0, 0};
    EnemyStatistics fresh;
    fresh.sample(strengths, counts);
    EXPECT_FLOAT_EQ(fresh.strengths[1], 8.0f);
    EXPECT_FLOAT_EQ(fresh.counts[1], 2.0f);
    // sample() blends but does not count: samples stays at 0, and raising it is left to the
    // caller.
    EXPECT_EQ(fresh.samples, 0);

    EnemyStatistics seasoned;
    seasoned.strengths[0] = 8.0f;
    seasoned.samples = 3;
    seasoned.sample(strengths, counts);
    // Three counted samples and the new one share the average 3 to 1, so the result is 8 * 0.75 +
    // 4 * 0.25 = 7.
    EXPECT_FLOAT_EQ(seasoned.strengths[0], 8.0f * 0.75f + 4.0f * 0.25f);

    seasoned.add(fresh);
    EXPECT_EQ(seasoned.samples, 3);
    EnemyStatistics copied(0.5f);
    copied.copy(seasoned);
    // copy() takes over the averages but leaves the target the weight it was built with.
    EXPECT_FLOAT_EQ(copied.weight, 0.5f);
    EXPECT_FLOAT_EQ(copied.strengths[1], seasoned.strengths[1]);
    copied.clear();
    EXPECT_FLOAT_EQ(copied.strengths[1], 0.0f);

    // No weight and no samples: nothing to blend by, nothing changes.
    EnemyStatistics weightless(0.0f);
    weightless.sample(strengths, counts);
    EXPECT_FLOAT_EQ(weightless.strengths[0], 0.0f);

    float sums[2] = {1, 1};
    int tallies[2] = {0, 0};
    SampleHelper::addSample(strengths, 1, sums, tallies, 0);
    EXPECT_FLOAT_EQ(sums[0], 1.0f);
    EXPECT_EQ(tallies[1], 1);
    // The helper gets bare arrays, so the length passed has to fit both of them.
    SampleHelper::clear(sums, tallies, 2);
    EXPECT_EQ(tallies[1], 0);
}

} // namespace
} // namespace vhtest::ai
