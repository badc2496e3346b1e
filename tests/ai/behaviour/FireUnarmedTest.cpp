// The fire behaviour of a bot with nothing to fire: it feeds the fire
// inclination from what it sees within 250 and never becomes urgent itself.
#include "ai/behaviour/BBFireUnarmed.h"
#include "ai/core/ResponseCurves.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// Checks the fire behaviour that scores sighted enemies without a weapon and passes the result on
// as fire inclination. scoreOf tests a single sighting, while evaluate runs the full or the cheap
// road and leaves its result in the behaviour and the bot. A target must be spotted before scoreOf
// is called.
class FireUnarmedTest : public BehaviourFixture {
protected:
    FireUnarmedTest()
    {
        fire = make<BBFireUnarmed>(BehaviourKind::FireUnarmed, nullptr);
        timer.gameTime = 100.0f;
        bot->clearFireInclination();
    }
    float scoreOf(TestRecord& target)
    {
        BBFire::Context c;
        // The fixture gives the bot no weapon, and with false as the last argument the set-up
        // still has to succeed.
        EXPECT_TRUE(fire->setUpContext(c, bot.get(), &own.information, false));
        float score = -1.0f;
        return fire->scoreUnarmed(c, *seen(target), &target.information, score) ? score : -1.0f;
    }
    void evaluate(bool full = true, float factor = 1.0f) { fire->calculateUrgency(bot.get(), full, factor); }

    std::unique_ptr<BBFireUnarmed> fire;
};

TEST_F(FireUnarmedTest, AnEnemyCountsByItsWorthOverThreeTenthsOfItsDistanceOutTo250)
{
    TestRecord& target = enemy(Pos3(10, 0, 0));
    spot(target);
    // Infantry armour 1, temperature 1: 1 / (0.3 x 10).
    const struct {
        float x;
        float score; // -1: ignored
    } cases[] = {
        {10.0f, 1.0f / 3.0f}, {0.2f, 1.0f / 0.15f}, {249.0f, 1.0f / (0.3f * 249.0f)}, {251.0f, -1.0f},
    };
    for (const auto& k : cases) {
        // Moves the sighting's point while the target's own position stays at 10, so the distance
        // and the limit of 250 follow the sighting.
        seen(target)->m_worldPoint = Pos3(k.x, 0, 0);
        EXPECT_NEAR(scoreOf(target), k.score, 1e-5f * std::abs(k.score)) << k.x;
    }
    // Out of sight for 20 s: half.
    seen(target)->m_worldPoint = Pos3(10, 0, 0);
    seen(target)->m_lost = true;
    seen(target)->m_lostTime = 80.0f;
    EXPECT_NEAR(scoreOf(target), 0.5f / 3.0f, 1e-6f);
}

TEST_F(FireUnarmedTest, ItsUrgencyStaysZeroAndOnlyTheFireInclinationAndTheChangedFlagShowWhatItSaw)
{
    TestRecord& near = enemy(Pos3(249, 0, 0));
    TestRecord& far = enemy(Pos3(251, 0, 0));
    // Spotted alone at first, so the zero inclination can come from nothing but the range limit.
    spot(far);
    evaluate();
    EXPECT_EQ(fed(), 0.0f) << "beyond 250";
    EXPECT_EQ(fire->getChoice(bot.get()), -1);
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));

    spot(near);
    near.information.setTemp(300.0f);
    evaluate(true, 0.5f);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_EQ(fire->getChoice(bot.get()), static_cast<int>(near.handle()));
    // The score is 300 / 74.7, about 4.02; doubled it enters the slope, and the factor halves the
    // result.
    const float u = DecleiningSlopeCurve::calculate(2.0f * 300.0f / (0.3f * 249.0f)) * 0.5f;
    EXPECT_FLOAT_EQ(fire->getFireUrgency(bot.get()), u);
    EXPECT_FLOAT_EQ(fed(), u);
    EXPECT_EQ(bot->getFiringTarget(), c_noHandle) << "it names no target";
    EXPECT_EQ(fire->generatePlan(bot.get()), nullptr);

    // The cheap road feeds the same again while the target lives.
    evaluate(false);
    EXPECT_FALSE(fire->hasChangedTarget(bot.get()));
    EXPECT_FLOAT_EQ(fed(), u);
    records.clear();
    bot->spottedEnemies().clear();
    evaluate(false);
    EXPECT_TRUE(fire->hasChangedTarget(bot.get()));
    EXPECT_EQ(fire->getFireUrgency(bot.get()), 0.0f);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
}

} // namespace
} // namespace vhtest::ai
