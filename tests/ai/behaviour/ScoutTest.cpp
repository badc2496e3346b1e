// Looking around: the quad that deserves a look, drawn among equals unless
// the bot already scouts one of them (scout_draw.py reproduces the draw),
// straight at the strongest danger of the quad, weighed fully when that was
// an attacker the bot cannot see.
#include "ai/behaviour/BBScout.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "base/Random.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

class ScoutTest : public BehaviourFixture {
protected:
    ScoutTest()
    {
        timer.gameTime = 50.0f;
        eyes = std::make_shared<AITemplate>("scoutAI");
        eyes->addPlugIn(std::make_shared<AITemplateControlInfo>());
        auto legs = std::make_shared<AITemplateMobile>();
        legs->m_isTurnable = true;
        eyes->addPlugIn(legs);
        roots.push_back(std::make_unique<FakeVehicleObject>());
        AIObject* o = eyes->createAIObject(1, roots.back().get());
        o->setObject(roots.back().get());
        o->init();
        unitObjects.push_back(o);
        own.information.aiObject = o;
        scout = make<BBScout>(BehaviourKind::Scout, "BBPScoutInfantery");
    }
    ~ScoutTest() override { kelv::sarn::Rand.setSeed(kelv::sarn::Random::c_defaultSeed); }
    FakeScoutGenerator& generator() { return generatorOf<FakeScoutGenerator>(*scout); }
    // A shot from p of that strength against the bot, fired now, that does not fade.
    FireObject* shot(Pos3 from, float strength)
    {
        const float strengths[6] = {strength, 0, 0, 0, 0, 0};
        return new FireObject(from, Pos3(), strengths, false, timer.gameTime, 0.0f);
    }
    float curve(float total, float weight) const
    {
        return DecleiningSlopeCurve::calculate((total * 0.1f + scout->getScoutAttention(bot.get()) * 0.2f) * weight);
    }

    std::shared_ptr<AITemplate> eyes;
    std::unique_ptr<BBScout> scout;
};

TEST_F(ScoutTest, EightTyingQuadsAreDrawnAmongUnlessTheBotScoutsOneOfThem)
{
    EXPECT_NE(scout->getScoutPoint(bot.get()), 0u) << "every bot has a scout point in the pool";
    kelv::sarn::Rand.setSeed(12345);
    scout->calculateUrgency(bot.get(), true, 0.1f);
    // python3 tests/ai/behaviour/scout_draw.py
    EXPECT_EQ(scout->getScoutQuad(bot.get()), 5);
    EXPECT_NEAR(generator().direction.x, -0.5445310f, 1e-5f);
    EXPECT_NEAR(generator().direction.z, -0.8387406f, 1e-5f);
    // The bot had just sensed (inverse attention 0): no attention left, and it is attentive again.
    EXPECT_EQ(scout->getScoutAttention(bot.get()), 0.0f);
    EXPECT_EQ(bot->getInvAttention(), 1.0f);
    EXPECT_FLOAT_EQ(scout->getUrgency(bot.get()), curve(0.0f, 0.75f)) << "whatever the factor";
    EXPECT_TRUE(scout->hasChangedTarget(bot.get()));

    // Two shots from the west make quad 3 the one; once they are gone, all
    // tie again and the bot keeps scouting quad 3: the only draw is the look's.
    bot->getIncommingFire().push_back(shot(Pos3(-10, 0, -1), 0.5f));
    bot->getIncommingFire().push_back(shot(Pos3(-10, 0, 1), 0.5f));
    scout->calculateUrgency(bot.get(), true, 1.0f);
    EXPECT_EQ(scout->getScoutQuad(bot.get()), 3);
    EXPECT_NEAR(generator().direction.x, -0.995037f, 1e-5f) << "straight at the first shot";
    for (FireObject* f : bot->getIncommingFire())
        delete f;
    bot->getIncommingFire().clear();
    kelv::sarn::Random copy(kelv::sarn::Rand.getSeed());
    scout->calculateUrgency(bot.get(), true, 1.0f);
    copy.getRaw();
    EXPECT_EQ(kelv::sarn::Rand.getSeed(), copy.getSeed());
    EXPECT_EQ(scout->getScoutQuad(bot.get()), 3);
    EXPECT_FALSE(scout->hasChangedTarget(bot.get()));
    EXPECT_LT(generator().direction.x, -0.9f) << "along the quad, to the west";

    // The cheap road keeps an initiated scout; reset keeps the scout point.
    const float u = scout->getUrgency(bot.get());
    scout->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_EQ(scout->getUrgency(bot.get()), u);
    const unsigned point = scout->getScoutPoint(bot.get());
    scout->reset(bot.get());
    EXPECT_EQ(scout->getScoutPoint(bot.get()), point);
    scout->calculateUrgency(bot.get(), false, 1.0f);
    EXPECT_EQ(scout->getUrgency(bot.get()), 0.0f);
}

TEST_F(ScoutTest, AQuadWhoseStrongestDangerIsAnUnseenAttackerWeighsFully)
{
    TestRecord& attacker = crewed(Pos3(-10, 0, -1), 1.0f, unitObject(true));
    // A weak shot counts 0.1 in each of its two quads; its shooter, unseen, 10 x 0.02 more.
    bot->event_projectile(shot(Pos3(-10, 0, -1), 0.02f), attacker.handle());
    bot->updateIncommingFire();
    const Pos3 toShooter = Pos3(-10, 0, -1) * (1.0f / Pos3(-10, 0, -1).length());
    for (const bool sighted : {false, true}) {
        if (sighted) {
            BotSpottedObject& seen = spot(attacker);
            seen.m_confirmed = true;
            seen.m_confirmationTime = timer.gameTime; // confirmed just now: the sighting adds nothing
        }
        scout->calculateUrgency(bot.get(), true, 1.0f);
        const float total = sighted ? 2 * 0.1f : 2 * (0.1f + 0.2f);
        EXPECT_FLOAT_EQ(scout->getUrgency(bot.get()), curve(total, sighted ? 0.75f : 1.0f)) << sighted;
        EXPECT_NEAR(generator().direction.x, toShooter.x, 1e-5f) << sighted;
        EXPECT_NEAR(generator().direction.z, toShooter.z, 1e-5f) << sighted;
        EXPECT_EQ(resolveInformation(scout->getScoutPoint(bot.get()))->getPosition().x, -10.0f)
            << "the scout point is where it looked";
    }
}

} // namespace
} // namespace vhtest::ai
