// The strength-vector matcher of an area: effective strengths, quotients and
// differences per component, the distances over positive parts only, the
// trial that is kept or dropped, and the route-distance record.
#include <gtest/gtest.h>

#include <vector>

#include "ai/strategy/AreaAssignment.h"
#include "ai/strategy/EnemyStatistics.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::AreaAssignment;
using kelv::vh::ai::AreaDistanceInfo;

std::vector<float> values(const float* v, int n) { return std::vector<float>(v, v + n); }

TEST(AreaAssignment, StartsEmptyWithUncalculatedDistancesAndKeepsItsFirstSize)
{
    AreaAssignment empty;
    EXPECT_EQ(empty.getSize(), 0);
    AreaAssignment a(6);
    for (const float d : {a.getSqrDistDifference(), a.getSqrDistQuotient(), a.getSqrDistTestDifference(),
                          a.getSqrDistTestQuotient()})
        EXPECT_EQ(d, -1.0f);
    const float one[6] = {1, 1, 1, 1, 1, 1};
    a.addStrength(one, 0);
    a.setSize(8); // clears, keeps 6
    EXPECT_EQ(a.getSize(), 6);
    EXPECT_EQ(a.getNumberOfAssignedUnits(), 0);
    EXPECT_EQ(a.summedTestStrength(), 0.0f);
}

TEST(AreaAssignment, MatchesOwnStrengthPerUnitAgainstTheEnemyPerUnit)
{
    AreaAssignment a(3);
    const float enemy[3] = {6, 4, 0};
    const float counts[3] = {2.9f, 0, 1}; // 2.9 counts as 2
    a.setVecToMatch(enemy, counts);
    const float tank[3] = {3, 1, 5};
    a.addStrength(tank, 0);
    a.addStrength(tank, 0);
    a.addStrength(tank, 1);
    a.calculate();
    // Effective strength: 6 / 2 own units of type 0, 4 / 1 of type 1, 0 where nothing is to be matched.
    // Effective match: 9 / 2 counts, none for 0 counts, 15 / 1.
    EXPECT_EQ(values(a.getDifference(), 3), (std::vector<float>{-1.5f, 4.0f, -15.0f}));
    // A component of effective strength 0 has quotient 0 whatever its match.
    EXPECT_EQ(values(a.getQuotient(), 3), (std::vector<float>{1.5f, 0.0f, 0.0f}));
    EXPECT_EQ(a.getSqrDistDifference(), 16.0f); // the negative parts add nothing
    EXPECT_EQ(a.getSqrDistQuotient(), 2.25f);
    EXPECT_EQ(a.getSummedQuotient(), 1.5f);
    EXPECT_TRUE(a.hasNegativeStrength());
    EXPECT_EQ(a.getNumberOfAssignedUnits(), 3);
}

TEST(AreaAssignment, ATrialComparesAgainstTheActualStateAndIsKeptOrDropped)
{
    AreaAssignment a(2);
    const float enemy[2] = {4, 2};
    const float counts[2] = {1, 1};
    a.setVecToMatch(enemy, counts);
    const float soldier[2] = {2, 1};
    a.addStrength(soldier, 0);
    a.addStrength(soldier, 1);
    a.calculate();
    a.resetTestCase();
    const float more[2] = {1, 1};
    a.addTestStrength(more, 0);
    EXPECT_EQ(a.summedTestStrength(), 8.0f);
    // The trial's effective match is what the reset copied: the added strength does not enter it.
    a.calculateTestQuotient();
    a.calculateTestDifference();
    EXPECT_EQ(a.calculateSqrDistTestDifference(), a.getSqrDistDifference());
    EXPECT_EQ(a.calculateSqrDistTestQuotient(), a.getSqrDistQuotient());
    a.makeTestActual();
    EXPECT_EQ(a.getNumberOfAssignedUnits(), 3);
    // Dropping a trial: a new reset brings the actual state back.
    a.addTestStrength(more, 1);
    a.resetTestCase();
    EXPECT_EQ(a.summedTestStrength(), 8.0f);

    const AreaAssignment copy(a);
    EXPECT_EQ(copy.getSize(), 2);
    EXPECT_EQ(copy.getNumberOfAssignedUnits(), 3);
    EXPECT_EQ(copy.getSqrDistDifference(), a.getSqrDistDifference());
}

TEST(AreaAssignment, TheEnemyStatisticsGiveTheVectorToMatch)
{
    kelv::vh::ai::EnemyStatistics statistics;
    statistics.strengths[5] = 9.0f;
    statistics.counts[5] = 3.5f;
    AreaAssignment a(6);
    const float* matched = a.setVecToMatch(&statistics);
    EXPECT_EQ(matched[5], 9.0f);
    const float plane[6] = {0, 0, 0, 0, 0, 6};
    a.addStrength(plane, 5);
    a.calculate();
    EXPECT_EQ(a.getDifference()[5], 9.0f - 6.0f / 3.0f);
}

TEST(AreaAssignment, VectorHelpersWorkOverTheStoredSize)
{
    AreaAssignment a(3);
    const float v[3] = {-2, 0, 3};
    EXPECT_EQ(a.sum(v), 1.0f);
    EXPECT_EQ(a.sqrDist(v), 9.0f);
    const float negative[3] = {-1, 0, -4};
    EXPECT_EQ(a.sqrDist(negative), 0.0f);
    float out[3] = {1, 1, 1};
    a.add(2.0f, out, v);
    EXPECT_EQ(values(out, 3), (std::vector<float>{-3.0f, 1.0f, 7.0f}));
    a.add(0.5f, out, v, negative);
    EXPECT_EQ(values(out, 3), (std::vector<float>{-2.5f, 0.0f, 1.0f}));
}

TEST(AreaDistanceInfo, HoldsMaskAreaAndDistance)
{
    const AreaDistanceInfo none;
    EXPECT_EQ(none.groupMask, 0);
    EXPECT_EQ(none.area, nullptr);
    EXPECT_EQ(none.distance, 0.0f);
    const AreaDistanceInfo made(5, nullptr, 12.5f);
    const AreaDistanceInfo copy(made);
    EXPECT_EQ(copy.groupMask, 5);
    EXPECT_EQ(copy.distance, 12.5f);
}

} // namespace
} // namespace vhtest::ai
