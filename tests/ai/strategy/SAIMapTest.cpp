// The status map's grid and its time-sliced cycle: squares by position,
// one unit of work at least per call, the buffers flipping only when a
// cycle completes, and each square's new status from its balance and units.
#include <gtest/gtest.h>

#include <limits>

#include "ai/strategy/SAIMap.h"
#include "support/FakeClock.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;

class Commander final : public ISAIMapOwner {
public:
    bool isFriend(int side) const override { return side == 1; }
    bool isEnemy(int side) const override { return side == 2; }
    void updateStates(float* friendly, float*) override
    {
        ++updates;
        security = friendly[StrategyConditionEnums::Security];
    }
    int updates = 0;
    float security = 0.0f;
};

TEST(SAIMap, SquaresByPosition)
{
    SAIMap map(1, 4, 2, {0, 0}, {400, 100}, nullptr);
    EXPECT_FLOAT_EQ(map.getSquareXSize(), 100.0f);
    EXPECT_FLOAT_EQ(map.getSquareYSize(), 50.0f);
    EXPECT_NEAR(map.getSquareBoundingCircleRadius(), 55.9017f, 1e-3f);
    const kelv::sarn::Vec2 first = map.getCoordFromSquareId(0);
    EXPECT_FLOAT_EQ(first.x, 50.0f);
    EXPECT_FLOAT_EQ(first.y, 25.0f);
    const kelv::sarn::Vec2 last = map.getCoordFromSquareId(7);
    EXPECT_FLOAT_EQ(last.x, 350.0f);
    EXPECT_FLOAT_EQ(last.y, 75.0f);

    struct Case {
        float x, z;
        bool inside;
        int column, row;
    };
    const Case cases[] = {
        {150, 60, true, 1, 1},
        {400, 10, false, 4, 0}, // the upper edge is outside
        {10, 100, false, 0, 2},
        {-50, 10, true, 0, 0},  // less than a square below truncates to 0
        {-150, 10, false, -1, 0},
    };
    for (const Case& c : cases) {
        int column = 99;
        int row = 99;
        EXPECT_EQ(map.getSquareId(column, row, {c.x, 7.0f, c.z}), c.inside) << c.x << "," << c.z;
        EXPECT_EQ(column, c.column) << c.x;
        EXPECT_EQ(row, c.row) << c.z;
    }
    int column = 0;
    int row = 0;
    EXPECT_FALSE(map.getSquareId(column, row, {std::numeric_limits<float>::quiet_NaN(), 0, 0}));

    // Fresh state vectors: 0 but Security and UnitConstant.
    EXPECT_FLOAT_EQ(map.getFriendlyStates()[StrategyConditionEnums::Security], 1.0f);
    EXPECT_FLOAT_EQ(map.getEnemyStates()[StrategyConditionEnums::UnitConstant], 1.0f);
    EXPECT_FLOAT_EQ(map.getEnemyStates()[StrategyConditionEnums::Air], 0.0f);
    EXPECT_EQ(map.getStatusMap().at(3), StatusMapEnums::Neutral);
    EXPECT_FLOAT_EQ(map.getSecurityMap().at(3), 1.0f);
}

TEST(SAIMap, EveryCallDoesAUnitAndTheBuffersFlipOnlyAtTheEnd)
{
    vhtest::FakeClock clock(5.0);
    SAIMap map(1, 3, 2, {0, 0}, {300, 200}, nullptr, &clock);
    Commander commander;
    // A zero budget still does one unit of work per call.
    int calls = 0;
    bool done = false;
    while (!done && calls < 200) {
        done = map.update(&commander, 0.0f);
        ++calls;
        if (!done) {
            EXPECT_EQ(map.getCurrentBuffer(), 0) << calls;
            EXPECT_NE(map.getUpdateState().step, 0) << calls;
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(map.getCurrentBuffer(), 1);
    EXPECT_EQ(commander.updates, 1);
    EXPECT_FLOAT_EQ(commander.security, 1.0f);
    // Rows of steps 1, 2, 8, 15, 16 (two each), steps 3 to 6, 23 and 24, and
    // the twelve smoothing passes: each its own call (step 7 has no handle and
    // does no work, so the first row of step 8 follows it in the same call).
    EXPECT_EQ(calls, 5 * 2 + 6 + 12);
    EXPECT_EQ(map.getUpdateState().step, 0);
    EXPECT_EQ(map.getUpdateState().friendlyUnits, nullptr);

    // With time enough, one call makes a whole cycle and flips back.
    EXPECT_TRUE(map.update(&commander, 1000.0f));
    EXPECT_EQ(map.getCurrentBuffer(), 0);
    EXPECT_EQ(commander.updates, 2);
}

// Runs the map's cycle up to the start of the step, a unit a call.
void runTo(SAIMap& map, ISAIMapOwner& commander, int step)
{
    for (int guard = 0; guard < 100 && map.getUpdateState().step != step; ++guard)
        map.update(&commander, 0.0f);
}

TEST(SAIMap, ASquaresNewStatusFollowsItsBalanceAndUnits)
{
    using S = StatusMapEnums;
    struct Case {
        S::Status old;
        float balance;
        int friends, enemies;
        S::Status now;
    };
    const Case cases[] = {
        {S::Owned, 0.002f, 0, 0, S::Owned},     {S::Owned, 0.0005f, 0, 0, S::Neutral},
        {S::Owned, -0.5f, 0, 3, S::Hostile},    {S::Owned, -0.5f, 1, 3, S::Owned},
        {S::Hostile, -0.0005f, 0, 0, S::Neutral}, {S::Hostile, -0.5f, 0, 0, S::Hostile},
        {S::Hostile, 0.5f, 2, 0, S::Owned},     {S::Hostile, 0.5f, 2, 1, S::Hostile},
        {S::Neutral, 0.5f, 0, 1, S::Neutral},   {S::Neutral, 0.5f, 0, 0, S::Owned},
        {S::Neutral, -0.5f, 0, 0, S::Hostile},  {S::Neutral, -0.5f, 1, 0, S::Neutral},
    };
    for (const Case& c : cases) {
        vhtest::FakeClock clock;
        // One square: the smoothing leaves the balance as it is.
        SAIMap map(1, 1, 1, {0, 0}, {100, 100}, nullptr, &clock);
        Commander commander;
        map.statusOf(map.getCurrentBuffer()).at(0) = c.old;
        runTo(map, commander, 15);
        const int b = map.getWorkBuffer();
        map.balanceOf(b).at(0) = c.balance;
        map.updateState().friendlyUnits[0] = static_cast<std::uint8_t>(c.friends);
        map.updateState().enemyUnits[0] = static_cast<std::uint8_t>(c.enemies);
        while (!map.update(&commander, 0.0f)) {
        }
        EXPECT_EQ(map.getStatusMap().at(0), c.now)
            << c.old << " " << c.balance << " " << c.friends << " " << c.enemies;
    }
}

TEST(SAIMap, ModifiersSetMidCycleStayAndNullKeepsTheDefaults)
{
    SAIMap map(2, 1, 1, {0, 0}, {10, 10}, nullptr);
    EXPECT_EQ(map.getTemperatureTreeModifiers(), &TemperatureTreeModifiers::defaults());
    TemperatureTreeModifiers own;
    map.setTemperatureTreeModifiers(&own);
    EXPECT_EQ(map.getTemperatureTreeModifiers(), &own);
    map.setTemperatureTreeModifiers(nullptr);
    EXPECT_EQ(map.getTemperatureTreeModifiers(), &TemperatureTreeModifiers::defaults());
    map.setFastThreshold(12.5f);
    EXPECT_FLOAT_EQ(map.getFastThreshold(), 12.5f);
}

} // namespace
} // namespace vhtest::ai
