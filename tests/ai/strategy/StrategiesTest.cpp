// Strategy conditions compare the commander's state values, prerequisites
// sum them under their strengths, and strategies keep their modifiers and
// gate their prerequisite on the strategy that runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/Strategies.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using C = StrategyConditionEnums;

// Holds one commander's view as two zeroed arrays indexed by condition, one per side, and feeds
// them up through three layers. A condition turns values into a score, a prerequisite sums
// weighted scores, and a strategy scales that sum and gates it on the strategy now running.
// Prerequisites and strategies are given plain pointers, so the objects they refer to are declared
// first and outlive them. The last test covers the modifier tables that a strategy keeps.
struct States {
    float friendly[48] = {};
    float enemy[48] = {};
};

// a = friendly Infantery against the constant b.
float constantScore(C::CompareType type, C::Compare compare, float a, float b, float target)
{
    // Fresh zeroed arrays on each call, so no score depends on an earlier one.
    States s;
    s.friendly[C::Infantery] = a;
    SCConstant condition("c", type, compare, C::Friendly, C::Infantery, b, target);
    return condition.compare(s.friendly, s.enemy, 1);
}

TEST(StrategyCondition, EveryCompareCrispAndFuzzy)
{
    struct Case {
        C::Compare compare;
        float a, b, target;
        float crisp, fuzzy;
    };
    // A crisp score is only 1 or -1, while a fuzzy one is the margin. Greater takes the difference
    // less the target: 5 - 3 - 1 = 1. Smaller turns it round: 1 - (5 - 3) = -1. The plain compares
    // give minus the distance from the target, so a perfect match is 0. Quotients do the same with
    // a / b, and a zero divisor gives a fixed 1000 or -1000 in place of infinity.
    const Case cases[] = {
        {C::Equal, 5, 3, 2, 1, 0},
        {C::Difference, 5, 3, 1, -1, -1},
        {C::EqualGreater, 5, 3, 1, 1, 1},
        {C::DifferenceGreater, 5, 3, 3, -1, -1},
        {C::EqualSmaller, 5, 3, 3, 1, 1},
        {C::DifferenceSmaller, 5, 3, 1, -1, -1},
        {C::Quotient, 6, 3, 2, 1, 0},
        {C::QuotientGreater, 6, 3, 1, 1, 1},
        {C::QuotientSmaller, 6, 3, 1, -1, -1},
        // b = 0
        {C::Quotient, 6, 0, 2, -1, -1000},
        {C::QuotientGreater, 6, 0, 2, 1, 1000},
        {C::QuotientSmaller, 6, 0, 2, -1, -1000},
        {static_cast<C::Compare>(11), 6, 3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(constantScore(C::Crisp, c.compare, c.a, c.b, c.target), c.crisp) << c.compare;
        EXPECT_FLOAT_EQ(constantScore(C::Fuzzy, c.compare, c.a, c.b, c.target), c.fuzzy) << c.compare;
    }
    // FuzzySqr keeps the sign; NaN fails a crisp test; an unknown compare type is 0.
    EXPECT_FLOAT_EQ(constantScore(C::FuzzySqr, C::EqualGreater, 0, 3, 0), -9.0f);
    EXPECT_FLOAT_EQ(constantScore(C::Crisp, C::EqualGreater, std::numeric_limits<float>::quiet_NaN(), 0, 0), -1.0f);
    EXPECT_FLOAT_EQ(constantScore(static_cast<C::CompareType>(7), C::Equal, 1, 1, 0), 0.0f);
}

TEST(StrategyCondition, KindsReadTheirSidesValues)
{
    // The four values differ, so each result below shows which entries were read.
    States s;
    s.friendly[C::Air] = 4;
    s.enemy[C::Air] = 1;
    s.friendly[C::Naval] = 2;
    s.enemy[C::Naval] = 10;
    // Enemy and Both read the enemy array for a constant condition.
    EXPECT_FLOAT_EQ(SCConstant("e", C::Fuzzy, C::Difference, C::Enemy, C::Air, 0, 0).compare(s.friendly, s.enemy, 1),
                    -1.0f);
    // The same quantity on both sides, friendly less enemy: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(SCHomogeneous("h", C::Fuzzy, C::EqualGreater, C::Air, 0).compare(s.friendly, s.enemy, 1), 3.0f);
    // Two quantities of one side: friendly air less friendly naval, 4 - 2 = 2.
    EXPECT_FLOAT_EQ(SCHeterogeneous("f", C::Fuzzy, C::EqualGreater, C::Friendly, C::Air, C::Naval, 0)
                        .compare(s.friendly, s.enemy, 1),
                    2.0f);
    // The same pair from the enemy array: 1 - 10 = -9.
    EXPECT_FLOAT_EQ(SCHeterogeneous("e", C::Fuzzy, C::EqualGreater, C::Enemy, C::Air, C::Naval, 0)
                        .compare(s.friendly, s.enemy, 1),
                    -9.0f);
    // For both sides the first quantity is friendly and the second enemy: 4 - 10 = -6.
    EXPECT_FLOAT_EQ(SCHeterogeneous("b", C::Fuzzy, C::EqualGreater, C::Both, C::Air, C::Naval, 0)
                        .compare(s.friendly, s.enemy, 1),
                    -6.0f);
    // A side outside the enum scores a neutral 0.
    EXPECT_FLOAT_EQ(SCHeterogeneous("x", C::Fuzzy, C::EqualGreater, static_cast<C::ConditionSide>(5), C::Air, C::Naval,
                                    0)
                        .compare(s.friendly, s.enemy, 1),
                    0.0f);
}

TEST(StrategyCondition, AreaConditionFollowsTheAreasStatus)
{
    AIStrategicObjectManager* areas = AIStrategicObjectManager::getInstance();
    areas->reset();
    ASSERT_TRUE(areas->create("Hill", {0, 0}, {10, 10}, 1.0f, ""));
    // A successful create leaves the new area active, so this gives Hill to side 1.
    areas->getActiveArea()->setSide(1);
    SCAreaCondition owned("o", "Hill", -1, StatusMapEnums::Owned);
    SCAreaCondition unknown("u", "Nowhere", -1, StatusMapEnums::Owned);
    States s;
    EXPECT_FLOAT_EQ(owned.compare(s.friendly, s.enemy, 1), -1.0f); // not resolved yet
    // Looks the area up by name and stores its number. It has to run after the area is created and
    // before the first useful compare.
    owned.updateArea();
    unknown.updateArea();
    EXPECT_EQ(owned.getAreaId(), 0);
    // An unknown name keeps the number -1, and its compare then fails like an unmet condition.
    EXPECT_EQ(unknown.getAreaId(), -1);
    EXPECT_FLOAT_EQ(owned.compare(s.friendly, s.enemy, 1), 1.0f);
    // The status is the one seen by the side that asks: Hill is owned for side 1 but hostile for
    // side 2.
    EXPECT_FLOAT_EQ(owned.compare(s.friendly, s.enemy, 2), -1.0f);
    EXPECT_FLOAT_EQ(owned.compare(s.friendly, s.enemy, 0), -1.0f);
    EXPECT_FLOAT_EQ(unknown.compare(s.friendly, s.enemy, 1), -1.0f);
    // The manager is shared, so Hill must not remain for other tests.
    areas->reset();
}

TEST(StrategyPrerequisite, SumsUnderEachConditionsStrength)
{
    States s;
    // Fuzzy EqualGreater against a constant 0: the score is the value itself.
    auto condition = [](const char* name, C::Conditional quantity, C::ConditionStrength strength) {
        auto made = std::make_unique<SCConstant>(name, C::Fuzzy, C::EqualGreater, C::Friendly, quantity, 0.0f, 0.0f);
        made->setConditionStrength(strength);
        return made;
    };
    // With the target and constant at 0, these are the scores themselves: air 2, naval -3.
    s.friendly[C::Air] = 2;
    s.friendly[C::Naval] = -3;
    s.friendly[C::Ticket] = 5;
    const auto plus = condition("plus", C::Air, C::Required);
    const auto minusRequired = condition("minus", C::Naval, C::Required);
    const auto minusAdvisoryPositive = condition("map", C::Naval, C::AdvisoryPositive);
    const auto plusAdvisoryNegative = condition("pan", C::Air, C::AdvisoryNegative);
    const auto minusRequiredNegative = condition("mrn", C::Naval, C::RequiredNegative);
    const auto plusRequiredNegative = condition("prn", C::Air, C::RequiredNegative);
    const auto advisory = condition("adv", C::Naval, C::Advisory);

    BasicPrerequisite some("some");
    some.addCondition(plus.get(), 2.0f);
    some.addCondition(minusAdvisoryPositive.get(), 1.0f);
    some.addCondition(plusAdvisoryNegative.get(), 1.0f);
    some.addCondition(minusRequiredNegative.get(), 1.0f);
    some.addCondition(advisory.get(), 1.0f);
    some.addCondition(nullptr, 1.0f);
    // Plus gives 2 * 2 = 4. The positive-only advisory drops its -3 and the negative-only one
    // drops its 2. The required negative and the plain advisory each add -3, and the null
    // condition is ignored, so the sum is -2.
    EXPECT_FLOAT_EQ(some.evaluate(s.friendly, s.enemy, false, 1), 4.0f - 3.0f - 3.0f);

    BasicPrerequisite failing("failing");
    failing.addCondition(plus.get(), 1.0f);
    failing.addCondition(minusRequired.get(), 1.0f);
    // A required condition with a negative score voids the whole sum: the result is 0, not 2 - 3 =
    // -1.
    EXPECT_FLOAT_EQ(failing.evaluate(s.friendly, s.enemy, false, 1), 0.0f);
    BasicPrerequisite failingNegative("fn");
    failingNegative.addCondition(plusRequiredNegative.get(), 1.0f);
    // The mirror case: a required negative condition scoring 2 also voids the sum.
    EXPECT_FLOAT_EQ(failingNegative.evaluate(s.friendly, s.enemy, false, 1), 0.0f);

    // An abort condition counts only when asked for.
    minusRequired->setIsAbortCondition(true);
    EXPECT_FLOAT_EQ(failing.evaluate(s.friendly, s.enemy, false, 1), 2.0f);
    // Counted again, the required condition scores -3 and voids the sum as before.
    EXPECT_FLOAT_EQ(failing.evaluate(s.friendly, s.enemy, true, 1), 0.0f);

    // Conditions come out in the order they were added, then null once the list is empty.
    EXPECT_EQ(failing.popFirstCondition(), plus.get());
    EXPECT_EQ(failing.popFirstCondition(), minusRequired.get());
    EXPECT_EQ(failing.popFirstCondition(), nullptr);
}

TEST(Strategy, PrerequisiteIsGatedByTheRunningStrategy)
{
    States s;
    s.friendly[C::Air] = 2;
    SCConstant air("air", C::Fuzzy, C::EqualGreater, C::Friendly, C::Air, 0.0f, 0.0f);
    // Scores 2 - 1 = 1, so with its weight of -3 it takes 3 off the sum whenever it counts.
    SCConstant abort("abort", C::Fuzzy, C::EqualGreater, C::Friendly, C::Air, 0.0f, 1.0f);
    // Advisory, so that it only shifts the sum and cannot void it.
    abort.setConditionStrength(C::Advisory);
    abort.setIsAbortCondition(true);
    BasicPrerequisite prerequisite("p");
    prerequisite.addCondition(&air, 1.0f);
    prerequisite.addCondition(&abort, -3.0f);

    BasicStrategy attack("attack");
    BasicStrategy defend("defend");
    BasicStrategy other("other");
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, nullptr, 1), 0.0f); // none set
    attack.setPrerequisite(&prerequisite);
    attack.setPrerequisiteWeight(2.0f);
    // Another strategy is running, so the abort condition is left out: 2 * 1, times the strategy's
    // weight 2, is 4.
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, &defend, 1), 4.0f);
    // Running, its abort condition pulls it down: (2 - 3) x 2.
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, &attack, 1), -2.0f);

    // A second entry of the same strategy and a null are both refused.
    EXPECT_TRUE(attack.addRequiredPrecedingStrategy(&defend));
    EXPECT_FALSE(attack.addRequiredPrecedingStrategy(&defend));
    EXPECT_FALSE(attack.addRequiredPrecedingStrategy(nullptr));
    // Once a preceding strategy is required, any running strategy not on that list closes the gate
    // and the result is 0.
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, &other, 1), 0.0f);
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, &defend, 1), 4.0f);
    EXPECT_TRUE(attack.addProhibitedPrecedingStrategy(&defend));
    // Defend is now both required and prohibited, and the prohibition wins.
    EXPECT_FLOAT_EQ(attack.calculatePrerequisite(s.friendly, s.enemy, &defend, 1), 0.0f);

    attack.setAbortLevel(5.0f);
    // Without an abort condition the abort level is answered as it is.
    EXPECT_FLOAT_EQ(attack.calculateAbortCondition(s.friendly, s.enemy, &defend, 1), 5.0f);
    attack.setAbortCondition(&prerequisite);
    // With one set, the result moves away from the level, here from 5 down to 3.
    EXPECT_FLOAT_EQ(attack.calculateAbortCondition(s.friendly, s.enemy, &defend, 1), 3.0f);
}

TEST(Strategy, ModifierTablesKeepTheirBounds)
{
    BasicStrategy s("s");
    EXPECT_FLOAT_EQ(s.getAggression(), 0.5f);
    EXPECT_FLOAT_EQ(s.getTimeLimit(), 1.0e9f);
    EXPECT_FLOAT_EQ(s.getPrerequisiteWeight(), 1.0f);

    s.setTreeModifier(TTNRadar, 3.0f);
    // Node 41 is outside the table: the write is dropped and the read answers the neutral 1.
    s.setTreeModifier(static_cast<TemperatureTreeNode>(41), 3.0f);
    EXPECT_FLOAT_EQ(s.getTreeModifier(TTNRadar), 3.0f);
    EXPECT_FLOAT_EQ(s.getTemperatureTreeModifiers()->treeModifier[TTNRadar], 3.0f);
    EXPECT_FLOAT_EQ(s.getTreeModifier(static_cast<TemperatureTreeNode>(41)), 1.0f);
    // The number of types stands for all of them at once, so it fills the node's whole row. The
    // single value for air must come after it, or it would be overwritten.
    s.setTreeModifierCombatStrength(TTNFriendGround, CSTNumberOfTypes, 4.0f);
    s.setTreeModifierCombatStrength(TTNFriendGround, CSTAir, 2.0f);
    // An invalid node or strength type is dropped; the checks below would show a stray 9.
    s.setTreeModifierCombatStrength(static_cast<TemperatureTreeNode>(41), CSTAir, 9.0f);
    s.setTreeModifierCombatStrength(TTNFriendGround, static_cast<CombatStrengthType>(7), 9.0f);
    for (int t = 0; t < 5; ++t)
        EXPECT_FLOAT_EQ(s.getTreeModifierCombatStrength(TTNFriendGround, static_cast<CombatStrengthType>(t)), 4.0f);
    EXPECT_FLOAT_EQ(s.getTreeModifierCombatStrength(TTNFriendGround, CSTAir), 2.0f);
    // Other nodes keep the neutral 1.
    EXPECT_FLOAT_EQ(s.getTreeModifierCombatStrength(TTNFriendNaval, CSTAir), 1.0f);

    using T = AIStrategicObjectEnums;
    s.setStrategicObjectsModifier(T::Bridge, 1.0f, StatusMapEnums::Owned);
    s.setStrategicObjectsModifier(T::Bridge, 2.0f, StatusMapEnums::Hostile);
    s.setStrategicObjectsModifier(T::Bridge, 3.0f, StatusMapEnums::Neutral);
    // Each status has its own table; a read without a status answers the hostile one, 2.
    EXPECT_FLOAT_EQ(s.getStrategicObjectsModifier(T::Bridge), 2.0f);
    EXPECT_FLOAT_EQ(s.getStrategicObjectsModifiers(StatusMapEnums::Hostile)[T::Bridge], 2.0f);
    s.setStrategicObjectsModifier(T::NumberOfObjectTypes, 5.0f);
    // An object type outside the table reads as 0, unlike the tree modifiers, which answer 1.
    EXPECT_FLOAT_EQ(s.getStrategicObjectsModifier(T::NumberOfObjectTypes, StatusMapEnums::Owned), 0.0f);
    s.clearAllStrategicObjectsModifiers();
    // Clearing restores the neutral 1, not 0.
    EXPECT_FLOAT_EQ(s.getStrategicObjectsModifier(T::Bridge), 1.0f);

    // Modifiers are kept by object number as whole numbers, so 2.7 becomes 2 and the 0.5 set below
    // becomes 0.
    s.setSpecificStrategicObjectModifier(3, 2.7f);
    s.setSpecificStrategicObjectModifier(-1, 9.0f);
    s.setSpecificStrategicObjectModifier(1, 0.5f);
    // Number 0 was never set, yet it lies below number 3, which was; such gaps read as the neutral
    // 1. Numbers past the end and negative ones read the same.
    EXPECT_FLOAT_EQ(s.getSpecificStrategicObjectModifier(0), 1.0f);
    EXPECT_FLOAT_EQ(s.getSpecificStrategicObjectModifier(1), 0.0f);
    EXPECT_FLOAT_EQ(s.getSpecificStrategicObjectModifier(3), 2.0f);
    EXPECT_FLOAT_EQ(s.getSpecificStrategicObjectModifier(10), 1.0f);
    EXPECT_FLOAT_EQ(s.getSpecificStrategicObjectModifier(-1), 1.0f);
}

} // namespace
} // namespace vhtest::ai
