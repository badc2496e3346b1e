// The status map's grid and its time-sliced cycle: squares by position,
// one unit of work at least per call, the buffers flipping only when a
// cycle completes, and each square's new status from its balance and units.
#include <gtest/gtest.h>

#include <limits>

#include "ai/strategy/SAIMap.h"
#include "support/FakeAIKnowledge.h"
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

using kelv::sarn::Pos3;

std::unique_ptr<vhtest::FakeInformation> record(int side, unsigned types, Pos3 at = Pos3(50, 0, 50))
{
    auto made = std::make_unique<vhtest::FakeInformation>(nullptr, at);
    made->side = side;
    made->types = types;
    made->setBasicTemp(4.0f);
    return made;
}

TEST(SAIMap, OneRecordFeedsItsSidesNodesBalanceAndTallies)
{
    vhtest::ScopedInformationPool pool;
    SAIMap map(1, 2, 2, {0, 0}, {200, 200}, nullptr);
    Commander commander;
    const int b = map.getWorkBuffer();
    map.updateState().friendlyUnits = std::make_unique<std::uint8_t[]>(4);
    map.updateState().enemyUnits = std::make_unique<std::uint8_t[]>(4);
    const unsigned target = 1u << ITTargetTemperature;

    // A friend on the ground: no unit, so weight 0.75 and no count.
    auto soldier = record(1, 1u << ITGround | 1u << ITSoldier | target);
    map.updateInformation(soldier.get(), &commander, b);
    const TemperatureTree& tree = map.squareOf(b, 0).getTemperatureTree();
    EXPECT_FLOAT_EQ(tree.getTemperature(TTNFriendly), 3.0f);
    EXPECT_FLOAT_EQ(tree.getTemperature(TTNTop), 3.0f);
    EXPECT_FLOAT_EQ(soldier->getTemp(), 3.0f);
    EXPECT_FLOAT_EQ(map.balanceOf(b).at(0), 2.0f);
    EXPECT_EQ(map.updateState().friendlyUnits[0], 0);

    // An enemy feeds the hostile node and lowers the balance.
    auto enemy = record(2, 1u << ITNaval | target, Pos3(150, 0, 50));
    map.updateInformation(enemy.get(), &commander, b);
    EXPECT_FLOAT_EQ(map.squareOf(b, 1).getTemperatureTree().getTemperature(TTNHostile), 3.0f);
    EXPECT_FLOAT_EQ(map.balanceOf(b).at(1), -4.0f);

    // A neutral record follows the square's last status and tallies nothing.
    map.statusOf(map.getCurrentBuffer()).at(2) = StatusMapEnums::Owned;
    auto owned = record(0, 1u << ITGround | target, Pos3(50, 0, 150));
    map.updateInformation(owned.get(), &commander, b);
    EXPECT_FLOAT_EQ(map.squareOf(b, 2).getTemperatureTree().getTemperature(TTNFriendly), 3.0f);
    EXPECT_FLOAT_EQ(map.balanceOf(b).at(2), 0.0f);
    auto neutral = record(0, target, Pos3(150, 0, 150));
    map.updateInformation(neutral.get(), &commander, b);
    EXPECT_FLOAT_EQ(map.squareOf(b, 3).getTemperatureTree().getTemperature(TTNHostile), 3.0f);

    // Outside the grid nothing changes, the record's temperature neither;
    // kinds that add no temperature leave it 0.
    auto outside = record(1, target, Pos3(250, 0, 50));
    outside->setTemp(9.0f);
    map.updateInformation(outside.get(), &commander, b);
    EXPECT_FLOAT_EQ(outside->getTemp(), 9.0f);
    auto quiet = record(1, 1u << ITTransportation | 1u << ITSoldier);
    map.updateInformation(quiet.get(), &commander, b);
    EXPECT_FLOAT_EQ(quiet->getTemp(), 0.0f);
    EXPECT_FLOAT_EQ(map.friendlyStatesOf(b)[StrategyConditionEnums::Security], 1.0f);
}

TEST(SAIMap, ACycleReadsTheSidesGridsIntoTheSquares)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAIEnvironment world;
    IAIEnvironment* before = IAIEnvironment::instance;
    IAIEnvironment::instance = &world;
    auto friendGround = record(1, 1u << ITGround | 1u << ITTargetTemperature, Pos3(100, 0, 100));
    auto radar = record(0, 1u << ITRadar, Pos3(900, 0, 900));
    auto ignored = record(1, 1u << ITGround | 1u << ITNoTemperature, Pos3(900, 0, 100));
    world.getInformationGrid(1, true)->addInfo(friendGround->handle);
    world.getInformationGrid(0, false)->addInfo(radar->handle);
    world.getInformationGrid(1, false)->addInfo(ignored->handle);
    SAIMap map(1, 1, 1, {0, 0}, {1024, 1024}, nullptr);
    Commander commander;
    ASSERT_TRUE(map.update(&commander, 1000.0f));
    EXPECT_FLOAT_EQ(map.getSquare(0).getTemperatureTree().getTemperature(TTNTop), 3.0f + 3.0f);
    EXPECT_FLOAT_EQ(map.getSquare(0).getTemperatureTree().getTemperature(TTNStatic), 3.0f);
    EXPECT_FLOAT_EQ(map.getTemperatureMap().at(0), 6.0f);
    EXPECT_FLOAT_EQ(map.getBalanceMap().at(0), 2.0f);
    // A friend and no enemy on a neutral square: now it is the side's.
    EXPECT_EQ(map.getStatusMap().at(0), StatusMapEnums::Owned);
    IAIEnvironment::instance = before;
}

} // namespace
} // namespace vhtest::ai
