// The aircraft's evasion, weighted by where enemy aircraft are, and the
// bail-out, which grows with the health lost.
#include "ai/behaviour/BBBailOut.h"
#include "ai/behaviour/BBTakeCover3d.h"
#include "ai/knowledge/FireObject.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
namespace menu = kelv::vh::menu;

// Tests two behaviours on one fixture bot. The evasion cases place aircraft or shots around it and
// read back the urgency and whether the plan was initiated. The bail-out case builds its own
// behaviour and varies only the bot's health.
class EvadeTest : public BehaviourFixture {
protected:
    EvadeTest()
    {
        evade = make<BBTakeCover3d>(BehaviourKind::TakeCover3d, "BBPTakeCover3d");
        own.information.types = bit(ITAir) | bit(ITUnit);
        // Shot ages are measured against this time: one fired at 9 is a second old, one fired at
        // 10 is fresh.
        timer.gameTime = 10.0f;
    }
    // The tests push shots made with plain new, so they are deleted here, and the list is cleared
    // to leave the bot no dangling pointers.
    ~EvadeTest() override
    {
        for (FireObject* f : bot->getIncommingFire())
            delete f;
        bot->getIncommingFire().clear();
    }
    FakeEvadeGenerator& generator() { return generatorOf<FakeEvadeGenerator>(*evade); }
    // Makes a side 2 aircraft and spots it at once, so it counts in the next evaluation. The
    // reference is valid only until records is cleared.
    TestRecord& fighter(Pos3 p, float strength)
    {
        records.push_back(std::make_unique<TestRecord>(p, 2, bit(ITAir) | bit(ITUnit)));
        records.back()->withUnit();
        records.back()->unit.setBattleStrength(0, strength);
        spot(*records.back());
        return *records.back();
    }
    float evaluate(float factor = 1.0f)
    {
        evade->calculateUrgency(bot.get(), true, factor);
        return evade->getUrgency(bot.get());
    }
    std::unique_ptr<BBTakeCover3d> evade;
};

TEST_F(EvadeTest, AnEnemyAircraftAheadCountsDoubleAbeamOnceAndAsternNotAtAll)
{
    // The bot flies along +z.
    const struct {
        Pos3 at;
        float weight;
    } cases[] = {
        {Pos3(0, 0, 100), 2.0f}, {Pos3(0, 0, 2000), 2.0f}, {Pos3(100, 0, 0), 1.0f},
        {Pos3(0, 0, 0), 1.0f},   {Pos3(0, 0, -50), 0.0f},
    };
    for (const auto& k : cases) {
        records.clear();
        bot->spottedEnemies().clear();
        fighter(k.at, 3.0f);
        EXPECT_FLOAT_EQ(evaluate(0.5f), k.weight * 3.0f * 0.5f) << k.at.x << " " << k.at.z;
        // The astern case comes last, so the plan initiated by the earlier cases must be dropped
        // again at weight 0.
        EXPECT_EQ(generator().isInitiated(bot.get()), k.weight > 0.0f);
        EXPECT_FALSE(evade->hasChangedTarget(bot.get()));
    }
    // A ground unit or an air object that is no unit counts nothing.
    records.clear();
    bot->spottedEnemies().clear();
    // The types are replaced after spotting. With both bits set, each of these would add 2 x 3 =
    // 6.
    fighter(Pos3(0, 0, 100), 3.0f).information.types = bit(ITUnit);
    fighter(Pos3(0, 0, 100), 3.0f).information.types = bit(ITAir);
    EXPECT_EQ(evaluate(), 0.0f);
    EXPECT_FALSE(generator().isInitiated(bot.get()));
}

TEST_F(EvadeTest, ShotsFadeByTheirAgeAndACallToCheckItsSixDoublesTheUnboundedSum)
{
    const float s[6] = {4.0f, 0, 0, 0, 0, 0};
    bot->getIncommingFire().push_back(new FireObject(Pos3(0, 0, -10), Pos3(), s, false, 9.0f, 1.0f));
    EXPECT_FLOAT_EQ(evaluate(), 2.0f) << "a second old at decay 1: half";
    bot->getIncommingFire().push_back(new FireObject(Pos3(0, 0, -10), Pos3(), s, true, 10.0f, 1.0f));
    fighter(Pos3(0, 0, 100), 500.0f);
    radio.strengths[{menu::RMLocalCheckYourSix, 3}] = 1.0f;
    // The aged shot gives 2, the fresh one 4 and the fighter ahead 2 x 500, so 1006 is doubled to
    // 2012 with no cap.
    EXPECT_FLOAT_EQ(evaluate(), (2.0f + 4.0f + 1000.0f) * 2.0f);
    // The cheap road keeps it while the plan is initiated.
    evade->calculateUrgency(bot.get(), false, 0.1f);
    // The factor of 0.1 is ignored here; applying it would give 201.2.
    EXPECT_FLOAT_EQ(evade->getUrgency(bot.get()), 2012.0f);
    generator().unInit(bot.get());
    evade->calculateUrgency(bot.get(), false, 0.1f);
    EXPECT_EQ(evade->getUrgency(bot.get()), 0.0f);
}

TEST_F(EvadeTest, BailingOutGrowsWithTheHealthLostToTwiceTheFactor)
{
    auto bail = make<BBBailOut>(BehaviourKind::BailOut, "BBPBailOut");
    auto& plan = generatorOf<FakeBailOutGenerator>(*bail);
    const struct {
        float health;
        float urgency; // at factor 0.5
    } cases[] = {
        {1.0f, 0.0f}, {0.5f, 0.75f}, {0.0f, 1.0f}, {NAN, 0.0f},
    };
    for (const auto& k : cases) {
        own.physical.health = k.health;
        // Dropping the plan first shows that each evaluation initiates it anew, even at urgency 0.
        plan.unInit(bot.get());
        bail->calculateUrgency(bot.get(), true, 0.5f);
        EXPECT_FLOAT_EQ(bail->getUrgency(bot.get()), k.urgency) << k.health;
        EXPECT_TRUE(plan.isInitiated(bot.get())) << "ready whatever the urgency";
        EXPECT_TRUE(bail->hasChangedTarget(bot.get()));
    }
    // The last full evaluation was the NaN case, which left 0; recomputing at this health and
    // factor would give 1.5.
    own.physical.health = 0.5f;
    bail->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_FLOAT_EQ(bail->getUrgency(bot.get()), 0.0f) << "the cheap road keeps the last";
}

} // namespace
} // namespace vhtest::ai
