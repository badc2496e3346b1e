// The heavy-gun fire behaviour: minimum ranges in sight only, the distance
// terms of the two passes, reach at 0.89 of the longest range, threatening
// known vehicles over anything in sight, and the old target kept within a
// fifth.
#include "ai/behaviour/BBFireLargeBore.h"
#include "ai/core/ResponseCurves.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

class FireLargeBoreTest : public BehaviourFixture {
protected:
    FireLargeBoreTest()
    {
        own.unit.setBattleStrength(0, 3.0f);
        own.information.types = bit(ITGround);
        fire = make<BBFireLargeBore>(BehaviourKind::FireLargeBore, "BBPFire2d");
        timer.gameTime = 100.0f;
    }
    FakeFire2dGenerator& generator() { return generatorOf<FakeFire2dGenerator>(*fire); }
    BBFire::Context context()
    {
        BBFire::Context c;
        EXPECT_TRUE(fire->setUpLargeBore(c, bot.get(), &own.information, &own.mobile));
        return c;
    }
    // -1 when skipped.
    float visibleScore(TestRecord& target, int* weaponSlot = nullptr)
    {
        BBFire::Context c = context();
        float score = -1.0f;
        int w = -1;
        const bool kept = fire->scoreVisible(c, *seen(target), &target.information, score, w);
        if (weaponSlot)
            *weaponSlot = w;
        return kept ? score : -1.0f;
    }
    float knownScore(TestRecord& target, int* weaponSlot = nullptr)
    {
        BBFire::Context c = context();
        float score = -1.0f;
        float threat = 0.0f;
        int w = -1;
        const bool kept = fire->scoreKnown(c, target.handle(), &target.information, score, w, threat);
        if (weaponSlot)
            *weaponSlot = w;
        return kept ? score : -1.0f;
    }
    // An occupied enemy vehicle the side knows, its crew of that threat.
    TestRecord& vehicle(Pos3 p, float threat)
    {
        TestRecord& r = crewed(p, threat, unitObject(true));
        world.known.push_back(r.handle());
        return r;
    }
    // Sets a known vehicle's temperature so that it scores s (its worth is linear in it).
    void knownScoreTo(TestRecord& target, float s)
    {
        target.information.setTemp(0.0f);
        const float at0 = knownScore(target);
        target.information.setTemp(1.0f);
        const float slope = knownScore(target) - at0;
        target.information.setTemp((s - at0) / slope);
    }
    void evaluate(float factor = 1.0f) { fire->calculateUrgency(bot.get(), true, factor); }

    std::unique_ptr<BBFireLargeBore> fire;
};

TEST_F(FireLargeBoreTest, AMinimumRangeHoldsForTargetsInSightOnly)
{
    weapon(8, -1, 100.0f, 20.0f);
    TestRecord& near = enemy(Pos3(10, 0, 0));
    spot(near);
    EXPECT_EQ(visibleScore(near), -1.0f) << "closer than the one gun's minimum range";
    weapon(4, -1, 100.0f, 0.0f);
    int slot = -1;
    EXPECT_GT(visibleScore(near, &slot), 0.0f);
    EXPECT_EQ(slot, 1) << "the lighter gun without a minimum range";
    near.information.position = Pos3(20, 0, 0);
    seen(near)->m_worldPoint = near.information.position;
    EXPECT_GT(visibleScore(near, &slot), 0.0f);
    EXPECT_EQ(slot, 0) << "at the minimum range the heavy gun fires";

    TestRecord& tank = vehicle(Pos3(10, 0, 0), 3.0f);
    EXPECT_GT(knownScore(tank, &slot), 0.0f);
    EXPECT_EQ(slot, 0) << "a known vehicle is scored without the minimum range";
}

TEST_F(FireLargeBoreTest, TheDistanceTermsOfTheTwoPassesAndTheReach)
{
    weapon(8, -1, 100.0f);
    TestRecord& target = enemy(Pos3(5, 0, 0));
    spot(target);
    TestRecord& tank = vehicle(Pos3(5, 0, 0), 3.0f);
    tank.information.setTemp(1.0f);
    const float visibleTop = visibleScore(target) / 0.9f;
    const float knownTop = knownScore(tank) / 0.9f;
    ASSERT_GT(visibleTop, 0.0f);
    ASSERT_GT(knownTop, 0.0f);
    const struct {
        float x;
        float qv; // 1 - clamp(1.5 d / R, 0.1, 1), -1 when out of reach
        float qk; // 1 - clamp(d / 1.5 R, 0.1, 1)
    } cases[] = {
        {0.0f, 0.9f, 0.9f}, // half a unit away, the term never above 0.9
        {10.0f, 0.85f, 0.9f}, {20.0f, 0.7f, 1.0f - 20.0f / 150.0f}, {40.0f, 0.4f, 1.0f - 40.0f / 150.0f}, {66.67f, 0.0f, 1.0f - 66.67f / 150.0f},
        {89.0f, 0.0f, 1.0f - 89.0f / 150.0f}, // 0.89 of the reach is still in it
        {89.01f, -1.0f, -1.0f},               // beyond, and the bot could drive there
    };
    for (const auto& k : cases) {
        target.information.position = tank.information.position = Pos3(k.x, 0, 0);
        seen(target)->m_worldPoint = target.information.position;
        if (k.qv < 0.0f) {
            EXPECT_EQ(visibleScore(target), -1.0f) << k.x;
            EXPECT_EQ(knownScore(tank), -1.0f) << k.x;
            continue;
        }
        EXPECT_NEAR(visibleScore(target), k.qv * visibleTop, 1e-4f * visibleTop) << k.x;
        EXPECT_NEAR(knownScore(tank), k.qk * knownTop, 1e-4f * knownTop) << k.x;
    }
}

TEST_F(FireLargeBoreTest, TheOldThreateningTargetStaysUnlessTheBestBeatsItByAFifth)
{
    weapon(8, -1, 100.0f);
    TestRecord& a = vehicle(Pos3(10, 0, 0), 3.0f);
    knownScoreTo(a, 10.0f);
    evaluate();
    ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_FLOAT_EQ(fire->getUrgency(bot.get()), 1.0f);
    EXPECT_TRUE(generator().known);
    EXPECT_EQ(bot->getFiringTarget(), a.handle());

    TestRecord& b = vehicle(Pos3(0, 0, 12), 3.0f);
    knownScoreTo(b, 11.9f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(generator().weapon, 0) << "the best threatening vehicle's slot";
    knownScoreTo(b, 12.5f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(b.handle()));
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(generator().weapon, -1);
}

TEST_F(FireLargeBoreTest, AThreateningVehicleGoesBeforeAnythingInSightAndAHarmlessOneCompetesWithIt)
{
    weapon(8, -1, 100.0f);
    TestRecord& rifleman = enemy(Pos3(10, 0, 0), 50.0f);
    spot(rifleman);
    const float j = visibleScore(rifleman);
    evaluate(0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(rifleman.handle()));
    EXPECT_FALSE(generator().known);
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(2.0f * j) * j, 1e-4f * j)
        << "the score takes the factor's place";

    // A crew at the bot's harmless threshold is harmless: it must beat what is in sight.
    TestRecord& idleCrew = vehicle(Pos3(0, 0, 10), 2.0f);
    knownScoreTo(idleCrew, j * 0.9f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(rifleman.handle()));
    knownScoreTo(idleCrew, j * 1.1f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(idleCrew.handle()));
    EXPECT_TRUE(generator().known);

    TestRecord& threat = vehicle(Pos3(0, 0, -10), 2.5f);
    knownScoreTo(threat, 0.01f);
    evaluate(0.5f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(threat.handle()));
    EXPECT_NEAR(fire->getUrgency(bot.get()), DecleiningSlopeCurve::calculate(0.02f) * 0.5f, 1e-4f);

    // Anti-aircraft arms know no vehicles but those in sight.
    own.armament.antiAircraft = true;
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(rifleman.handle()));
}

TEST_F(FireLargeBoreTest, WithNothingToFireAtTheTargetIsClearedAndAMissedTargetIsLeft)
{
    weapon(8, -1, 100.0f);
    TestRecord& target = enemy(Pos3(10, 0, 0));
    spot(target);
    evaluate();
    ASSERT_TRUE(generator().isInitiated(bot.get()));
    // The fire plan marks a target out of reach of a gun that cannot move.
    seen(target)->firedAt = true;
    seen(target)->hits = -100;
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(generator().isInitiated(bot.get()));
    EXPECT_EQ(bot->getFiringTarget(), c_noHandle);
}

} // namespace
} // namespace vhtest::ai
