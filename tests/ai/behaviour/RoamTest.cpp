// Roaming towards the enemies the side knows and the bot has not spotted:
// their worth by sector, the coin between tying sectors and the fixed 0.8.
#include "ai/behaviour/BBRoam.h"
#include "base/Random.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

// Puts enemies into the side's knowledge with known(), runs an evaluation and reads back the
// choice, the urgency and the target the fake generator was given.
class RoamTest : public BehaviourFixture {
protected:
    RoamTest() { timer.gameTime = 10.0f; }
    // An enemy the side knows at p, worth temperature x strength against the bot.
    TestRecord& known(Pos3 p, float worth, bool occupied = true)
    {
        TestRecord& r = crewed(p, worth, unitObject(occupied));
        // With the temperature fixed at 1, the product is just the strength passed in as worth.
        r.information.setTemp(1.0f);
        world.known.push_back(r.handle());
        return r;
    }
};

TEST_F(RoamTest, OneCoinIsDrawnForEverySectorThatTiesTheBest)
{
    auto roam = make<BBRoam>(BehaviourKind::Roam, "BBPRoam3d");
    auto& generator = generatorOf<FakeRoamGenerator>(*roam);
    // Each enemy counts in two sectors. Worths of 2.0 and 2.0 put four sectors level: the first
    // sets the best and the other three cost a draw each. With 2.0 and 1.0 only the winner's own
    // pair is level, so one draw.
    const struct {
        float first;  // at (5, 0, 5): sectors 1 and 5
        float second; // at (-5, 0, -5): sectors 3 and 6
        int draws;
    } cases[] = {
        {2.0f, 1.0f, 1}, // its own two sectors tie
        {2.0f, 2.0f, 3},
        {1.0f, 2.0f, 1},
        {2.0f, 0.0f, 1},
    };
    for (const auto& k : cases) {
        // The roam object lives through all the cases, so the last case's enemies must go or they
        // would still count in their sectors.
        records.clear();
        world.known.clear();
        TestRecord& a = known(Pos3(5, 0, 5), k.first);
        TestRecord& b = known(Pos3(-5, 0, -5), k.second);
        // The copy starts from the shared generator's state and is advanced by the expected draws;
        // equal seeds afterwards show that exactly that many were taken.
        kelv::sarn::Random copy(kelv::sarn::Rand.getSeed());
        roam->calculateUrgency(bot.get(), true, 0.25f);
        for (int n = 0; n < k.draws; ++n)
            copy.getRaw();
        EXPECT_EQ(kelv::sarn::Rand.getSeed(), copy.getSeed()) << k.first << " " << k.second;
        const unsigned best = k.first >= k.second ? a.handle() : b.handle();
        // On a tie the coin may pick either enemy, so only the agreement of choice and generator
        // target is checked.
        if (k.first != k.second) {
            EXPECT_EQ(roam->getChoice(bot.get()), static_cast<int>(best));
        }
        EXPECT_EQ(generator.target, static_cast<unsigned>(roam->getChoice(bot.get())));
        EXPECT_FLOAT_EQ(roam->getUrgency(bot.get()), 0.8f) << "whatever the factor";
    }
}

TEST_F(RoamTest, SpottedEmptyOrNoEnemiesDropTheRoamAsEveryCheapEvaluationDoes)
{
    auto roam = make<BBRoam>(BehaviourKind::Roam, "BBPRoam2d");
    auto& generator = generatorOf<FakeRoamGenerator>(*roam);
    roam->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(roam->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(roam->hasChangedTarget(bot.get())) << "it was not roaming";

    TestRecord& empty = known(Pos3(10, 0, 0), 5.0f, false);
    (void)empty;
    roam->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(roam->getUrgency(bot.get()), 0.0f);
    TestRecord& tank = known(Pos3(0, 0, 10), 5.0f);
    roam->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_FLOAT_EQ(roam->getUrgency(bot.get()), 0.8f);
    EXPECT_TRUE(roam->hasChangedTarget(bot.get())) << "it starts roaming";
    EXPECT_EQ(generator.around.x, own.information.position.x) << "around where it stands";
    roam->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_FALSE(roam->hasChangedTarget(bot.get())) << "it goes on roaming";
    roam->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_EQ(roam->getUrgency(bot.get()), 0.0f);
    EXPECT_FALSE(generator.isInitiated(bot.get()));

    // The cheap evaluation has just dropped the roam. It must run again here, or losing the target
    // below would not count as a change.
    roam->calculateUrgency(bot.get(), true, 1.0f);
    bot->event_SpottedEnemyObject(tank.handle(), kelv::sarn::Vec3(), 0, &tank.information);
    roam->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(roam->getUrgency(bot.get()), 0.0f) << "what it sees is for the fire behaviours";
    EXPECT_TRUE(roam->hasChangedTarget(bot.get()));
}

} // namespace
} // namespace vhtest::ai
