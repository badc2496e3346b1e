// The ground fire behaviour and its scoring against a float32 reference
// (fire_score.py), the old target kept within 1.2 times, the feedback hold
// the infantry plan stamps, the radio, wading and the cheap road.
#include <cmath>

#include "ai/behaviour/BBFire.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace menu = kelv::vh::menu;

// Checks how the infantry fire behaviour scores sighted enemies, picks one and turns the score
// into an urgency. scoreOf scores one target against a fresh context, scoreTo builds on it to tune
// a target to a wanted score, and evaluate runs the whole choice. A target must be spotted before
// it is scored or tuned, because its sighting is dereferenced. The behaviour keeps its state
// between evaluate calls, so the order of calls within a test decides which target counts as the
// old one.
class FireTest : public BehaviourFixture {
protected:
    FireTest()
    {
        own.unit.setBattleStrength(0, 3.0f);
        own.unit.setBattleStrength(5, 3.0f);
        fire = make<BBFireInfantery>(BehaviourKind::FireInfantery, "BBPFireInfantery");
        timer.gameTime = 100.0f;
    }
    FakeFireGenerator& generator() { return generatorOf<FakeFireGenerator>(*fire); }
    // Returns -1 for a candidate the scoring drops, which keeps it apart from one that is kept
    // with a score of 0.
    float scoreOf(TestRecord& target, int* weaponSlot = nullptr)
    {
        BBFire::Context c;
        EXPECT_TRUE(fire->setUpContext(c, bot.get(), &own.information));
        float score = -1.0f;
        int w = -1;
        const bool kept = fire->scoreCandidate(c, *seen(target),
                                                &target.information, score, w);
        if (weaponSlot)
            *weaponSlot = w;
        return kept ? score : -1.0f;
    }
    // Sets the target's worth so that it scores s.
    void scoreTo(TestRecord& target, float s)
    {
        // Works where the score is proportional to the temperature: a target scoring 4 at
        // temperature 1 gets 10 / 4 = 2.5 to score 10. An occupied vehicle adds its temperature to
        // other terms, so this would miss the wanted score there.
        target.information.setTemp(1.0f);
        target.information.setTemp(s / scoreOf(target));
    }
    void evaluate(float factor = 1.0f) { fire->calculateUrgency(bot.get(), true, factor); }

    std::unique_ptr<BBFireInfantery> fire;
};

TEST_F(FireTest, AScoreMatchesTheFloat32Reference)
{
    FakeAIWeapon& gun = weapon(8, 10);
    (void)gun;
    TestRecord& plane = enemy(Pos3(0.2f, 0, 0), 2.0f);
    plane.information.types |= bit(ITAir);
    plane.physical.strengthType = 5;
    plane.withMobile();
    plane.mobile.speed = 4.0f;
    plane.mobile.estimate = Pos3(0.2f, 0, 0);
    spot(plane).firedStrength[0] = 4.0f;
    // fire_score.py 1 3
    ASSERT_EQ(own.handle(), 1u);
    // The reference value belongs to handles 1 and 3, so a changed order of creating records stops
    // the test here instead of showing up as a wrong score.
    ASSERT_EQ(plane.handle(), 3u);
    const float reference = 46.2839432f;
    EXPECT_NEAR(scoreOf(plane), reference, 1e-5f * reference);

    // Faster than 5, or beyond half the reach, an aircraft scores 0 but stays a candidate.
    plane.mobile.speed = 6.0f;
    EXPECT_EQ(scoreOf(plane), 0.0f);
    // Back under the speed limit, so that the distance alone causes the next 0.
    plane.mobile.speed = 4.0f;
    // Just the estimate moves while the position stays at 0.2, so the half-reach test must measure
    // to the estimate.
    plane.mobile.estimate = Pos3(51, 0, 0);
    EXPECT_EQ(scoreOf(plane), 0.0f);
}

TEST_F(FireTest, TheWeaponTermCountsAmmunitionAndTheShotsThatMissed)
{
    weapon(8, 0);
    TestRecord& target = enemy(Pos3(10, 0, 0));
    spot(target);
    EXPECT_EQ(scoreOf(target), -1.0f) << "no ammunition: dropped";
    weapon(8, -1);
    weapon(8, 10);
    int slot = -1;
    const float unlimited = scoreOf(target, &slot);
    EXPECT_EQ(slot, 1) << "unlimited beats ten rounds";
    // So much strength already fired from slot 1 pushes the unlimited gun's term below the 4 that
    // ten rounds give, and the choice moves to slot 2.
    seen(target)->firedStrength[1] = 65536.0f;
    const float missed = scoreOf(target, &slot);
    EXPECT_EQ(slot, 2);
    // 8 / (1 + 10 / 65536) for the unlimited gun, 8 / (1 + 1) for ten rounds.
    EXPECT_NEAR(missed / unlimited, (8.0f / 2.0f) / (8.0f / (1.0f + 10.0f / 65536.0f)), 1e-5f);
}

TEST_F(FireTest, TheOldTargetStaysUnlessTheBestBeatsItByMoreThanAFifth)
{
    weapon(8);
    TestRecord& a = enemy(Pos3(10, 0, 0));
    TestRecord& b = enemy(Pos3(0, 0, 12));
    spot(a);
    scoreTo(a, 10.0f);
    evaluate();
    ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(bot->getFiringTarget(), a.handle());
    EXPECT_EQ(generator().weapon, -1);
    EXPECT_FLOAT_EQ(fire->getUrgency(bot.get()), 1.0f) << "the declining slope is 1 from 2 x 10";

    spot(b);
    // 11.9 / 10 = 1.19 stays within the 1.2 margin, so the old target is kept although b scores
    // higher; 12.5 further down gives 1.25 and switches.
    scoreTo(b, 11.9f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(a.handle()));
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(generator().weapon, 0) << "the hint is the best candidate's slot";

    scoreTo(b, 12.5f);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(b.handle()));
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(generator().target, b.handle());
    // A newly chosen target comes with no weapon hint; a slot is passed on just above, where the
    // old target was kept.
    EXPECT_EQ(generator().weapon, -1);
    EXPECT_EQ(bot->getFiringTarget(), b.handle());
}

TEST_F(FireTest, WithoutATargetTheGeneratorIsUninitedAndTheFlagSaysWhetherTheOldOneWasSeen)
{
    weapon(8);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_FALSE(generator().isInitiated(bot.get()));
    EXPECT_EQ(bot->getFiringTarget(), c_noHandle);

    // The old target still seen but scoring 0: no target, but no change either.
    TestRecord& plane = enemy(Pos3(10, 0, 0));
    plane.information.types |= bit(ITAir);
    spot(plane);
    evaluate();
    ASSERT_EQ(fire->getChoice(bot.get()), static_cast<int>(plane.handle()));
    // Without mobile data the plane scored above 0 and could be chosen. At speed 6 it passes the
    // aircraft limit of 5 and falls to 0, while its sighting remains.
    plane.withMobile();
    plane.mobile.speed = 6.0f;
    plane.mobile.estimate = Pos3(10, 0, 0);
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
}

TEST_F(FireTest, TheRadioWadingAndTheCheapRoadSetTheUrgency)
{
    weapon(8);
    TestRecord& target = enemy(Pos3(10, 0, 0));
    spot(target);
    scoreTo(target, 10.0f);
    radio.strengths[{menu::RMLocalFire, 3}] = 0.5f;
    radio.strengths[{menu::RMLocalCoverMe, 3}] = 0.5f;
    evaluate(0.5f);
    // Two calls of strength 0.5 multiply by 1.5 each: 1.5 x 1.5 x 0.5 = 1.125, so the urgency is
    // not capped at 1.
    EXPECT_FLOAT_EQ(fire->getUrgency(bot.get()), 1.5f * 1.5f * 0.5f);
    // The two encouraging calls are still set, so a full hold-fire call has to outweigh both.
    radio.strengths[{menu::RMLocalHoldFire, 3}] = 1.0f;
    evaluate();
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_TRUE(generator().isInitiated(bot.get())) << "held, not dropped";

    // The cheap road keeps the stored urgency while the target lives.
    radio.strengths.clear();
    evaluate();
    // The factor 0.25 has no effect here: the urgency of 1 from the full evaluation just before is
    // reused as it stands.
    fire->calculateUrgency(bot.get(), false, 0.25f);
    EXPECT_FLOAT_EQ(fire->getUrgency(bot.get()), 1.0f);
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
    // Copied first, because clearing the records destroys the object that target refers to.
    const unsigned gone = target.handle();
    records.clear();
    bot->spottedEnemies().clear();
    fire->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(gone)) << "the stale handle stays";
    EXPECT_FALSE(generator().isInitiated(bot.get()));

    // A soldier in water 0.8 deep does not fire, whatever it sees.
    TestRecord& next = enemy(Pos3(10, 0, 0));
    spot(next);
    world.water = 0.8f;
    evaluate();
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    // The water is still 0.8 deep, so the added naval bit alone lifts the urgency off 0.
    own.information.types |= bit(ITNaval);
    evaluate();
    EXPECT_GT(fire->getUrgency(bot.get()), 0.0f) << "a boat takes no wading test";
}

TEST_F(FireTest, AStampedTargetIsPassedOverForTwentySecondsUnlessTheTwoMove)
{
    weapon(8);
    TestRecord& stamped = enemy(Pos3(10, 0, 0));
    TestRecord& other = enemy(Pos3(0, 0, 30));
    spot(stamped);
    spot(other);
    scoreTo(stamped, 20.0f);
    scoreTo(other, 1.0f);
    // Stamped at 90 with the clock at 100, the target is 10 seconds into its hold. Its score of 20
    // against 1 would otherwise win easily.
    generator().stampAimingFailure(stamped.handle(), 90.0f);
    EXPECT_EQ(generator().behaviour, fire.get());
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(other.handle()));
    EXPECT_LT(bot->getHadPrecisionTimeStamp(), 0.0f);

    stamped.withMobile();
    stamped.mobile.estimate = Pos3(10, 0, 0);
    // Both sides get a speed, since the hold is lifted when the two move. The stamp itself is not
    // renewed and still reads 90.
    stamped.mobile.speed = 1.0f;
    own.mobile.speed = 1.0f;
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(stamped.handle()));
    EXPECT_EQ(bot->getHadPrecisionTimeStamp(), 100.0f);

    stamped.mobile.speed = own.mobile.speed = 0.0f;
    // 110 - 90 = 20 seconds, the first moment at which the hold no longer applies to a standing
    // pair.
    timer.gameTime = 110.0f;
    evaluate();
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(stamped.handle())) << "twenty seconds on";

    // Records of gone targets go at the first purge more than a minute on.
    const std::size_t before = fire->getFeedbackCount();
    // Removes other, the last record made, together with its sighting. It was never stamped, so
    // the later drop by one shows that feedback is kept for unstamped candidates too.
    records.pop_back();
    bot->spottedEnemies().pop_back();
    evaluate();
    EXPECT_EQ(fire->getFeedbackCount(), before);
    // 60.5 seconds after the evaluation at 110, which left the count alone.
    timer.gameTime = 170.5f;
    evaluate();
    EXPECT_EQ(fire->getFeedbackCount(), before - 1);
}

TEST_F(FireTest, AnOccupiedVehicleIsWorthItsCrewAndAThirdWhenItsCrewIsHarmless)
{
    weapon(8);
    TestRecord& target = crewed(Pos3(10, 0, 0), 0.0f, unitObject(false));
    // Taken right after unitObject added the vehicle's object, while that is still the last entry
    // in roots.
    FakeVehicleObject& car = *roots.back();
    target.information.setTemp(0.5f);
    spot(target);
    EXPECT_EQ(scoreOf(target), -1.0f) << "nobody in it: no target";

    car.occupied = true;
    // The crew's strength against the bot's type is its threat; the bot's harmless threshold is 2.
    // 2 and 2.5 truncate alike, so only the third tells them apart.
    target.unit.setBattleStrength(0, 2.5f);
    // Worth is 2 + 0.5 + 3 = 5.5, and a threat of 2.5 lies above the threshold of 2, so the third
    // is not applied.
    const float dangerous = scoreOf(target);
    ASSERT_GT(dangerous, 0.0f);
    target.unit.setBattleStrength(0, 2.0f);
    EXPECT_NEAR(scoreOf(target) / dangerous, 0.33f, 1e-6f);
    // Worth: (trunc(threat) + temperature + own strength 3 against it), so 1.9 counts as 1.
    target.unit.setBattleStrength(0, 1.9f);
    // The worth falls from 5.5 to 4.5 and the crew stays harmless, so the ratio is 0.33 x 4.5 /
    // 5.5 = 0.27.
    EXPECT_NEAR(scoreOf(target) / dangerous, 0.33f * (1.0f + 0.5f + 3.0f) / (2.0f + 0.5f + 3.0f), 1e-6f);
}

} // namespace
} // namespace vhtest::ai
