// The kinds no script makes, alone: what each counts, and the cheap road.
#include "ai/behaviour/BBUnscriptedKinds.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// Scores behaviour kinds directly, with no script or bot decision between them: each test sets up
// targets, evaluates a kind and compares the urgency with a number worked out by hand. evaluate()
// first calculates and then reads the stored urgency, so a call with full set to false shows what
// the cheap road left from the call before. The order of evaluations inside a test therefore
// matters.
class UnscriptedKindsTest : public BehaviourFixture {
protected:
    UnscriptedKindsTest() { timer.gameTime = 10.0f; }
    float evaluate(BotBehaviour& b, bool full = true, float factor = 1.0f)
    {
        b.calculateUrgency(bot.get(), full, factor);
        return b.getUrgency(bot.get());
    }
    BehaviourArguments arguments() const
    {
        BehaviourArguments a;
        a.id = 1;
        return a;
    }
};

TEST_F(UnscriptedKindsTest, RadioedTargetsGrowByATenthForEachOneAgainstTheNormaliser)
{
    const float normaliser[1] = {6.0f};
    BBIndirect indirect(arguments(), normaliser);
    EXPECT_EQ(evaluate(indirect), 0.0f) << "nothing called in";
    TestRecord& a = enemy(Pos3(10, 0, 0), 3.0f);
    TestRecord& b = enemy(Pos3(20, 0, 0), 3.0f);
    // The two live targets have temperature 3, so 3 x 1.1 = 3.3, and 3.3 / 6 = 0.55. The dead
    // handle must add nothing to the growth.
    world.radioed = {a.handle(), b.handle(), 12345u}; // the last one gone
    EXPECT_FLOAT_EQ(evaluate(indirect, true, 0.5f), 0.55f * 0.5f) << "min(1, 3 x 1.1 / 6)";
    EXPECT_EQ(indirect.getChoice(bot.get()), static_cast<int>(a.handle())) << "the first of equals";
    // Now 30 x 1.1 / 6 = 5.5, which is cut to 1 before the factor 0.5 is applied. Capping after
    // the factor would give 1 instead of 0.5.
    b.information.setTemp(30.0f);
    EXPECT_FLOAT_EQ(evaluate(indirect, true, 0.5f), 0.5f) << "capped at 1";
    EXPECT_EQ(indirect.getChoice(bot.get()), static_cast<int>(b.handle()));
    // The factor 0.1 has no effect here, because the stored result is kept as it stands and not
    // scaled again.
    EXPECT_FLOAT_EQ(evaluate(indirect, false, 0.1f), 0.5f) << "the cheap road keeps it";
    EXPECT_TRUE(indirect.hasChangedTarget(bot.get())) << "never set by the kind";

    const float none[1] = {0.0f};
    BBIndirect unnormalised(arguments(), none);
    EXPECT_EQ(evaluate(unnormalised), 0.0f);
}

TEST_F(UnscriptedKindsTest, WhatEachKindCountsAndWhatItsCheapRoadKeeps)
{
    BBCombatMovement movement(arguments());
    BBRadio radioKind(arguments());
    BBRepair repair(arguments());
    BBMine mine(arguments());
    BBManWpn manWeapon(arguments());
    BBExplosives explosives(arguments());
    BBResupply resupply(arguments());

    // A unit whose strength against the bot is the harmless threshold is no easy target.
    TestRecord& tank = enemy(Pos3(10, 0, 0), 2.0f);
    tank.information.types = bit(ITUnit);
    tank.withUnit();
    tank.unit.setBattleStrength(0, 2.0f);
    spot(tank);
    EXPECT_EQ(evaluate(movement), 0.0f);
    EXPECT_FLOAT_EQ(evaluate(radioKind, true, 0.5f), 1.0f) << "every spotted enemy by its temperature";
    EXPECT_FLOAT_EQ(evaluate(explosives), 2.0f * 1.0f * 1.0f / 10.0f) << "temperature x health x ammunition / d";

    records.push_back(std::make_unique<TestRecord>(Pos3(0, 0, 4), 1, bit(ITGround)));
    TestRecord& truck = *records.back();
    truck.information.setTemp(1.0f);
    world.friendly = {truck.handle()};
    EXPECT_EQ(evaluate(repair), 0.0f) << "undamaged";
    truck.physical.health = 0.5f;
    EXPECT_FLOAT_EQ(evaluate(repair), 1.0f / (4.0f * 0.5f)) << "temperature / (d x S-curve of health)";

    // The cheap road: the mine and the fixed weapon drop to 0, the others keep theirs.
    EXPECT_EQ(evaluate(mine), 0.0f);
    // The kept value is read before the cheap call, since that call may overwrite it. These three
    // were fully evaluated above, so they hold urgencies other than 0: 1.0, 0.5 and 0.2.
    for (BotBehaviour* b : std::initializer_list<BotBehaviour*>{&radioKind, &repair, &explosives}) {
        const float kept = b->getUrgency(bot.get());
        EXPECT_EQ(evaluate(*b, false), kept);
    }
    EXPECT_EQ(evaluate(manWeapon), 0.0f) << "no fixed weapon near";
    EXPECT_EQ(evaluate(resupply), 0.0f) << "no supplies";
    EXPECT_EQ(evaluate(manWeapon, false), 0.0f);
}

} // namespace
} // namespace vhtest::ai
