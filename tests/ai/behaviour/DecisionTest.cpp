// The bot core's decisions over real behaviours and the fake generators: a
// soldier idles until it spots an enemy, then fires at it through the fire
// plan, and idles again once the enemy is gone.
#include "ai/behaviour/BBFire.h"
#include "ai/behaviour/BBIdle.h"

#include "BehaviourFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

class DecisionTest : public BehaviourFixture {
protected:
    DecisionTest()
    {
        // The bot's player sits in what its own record describes.
        seat.information[1] = own.handle();
        player.vehicle = &vehicle;
        idle = make<BBIdle>(BehaviourKind::Idle, "BBPIdleInfantery", 0);
        fire = make<BBFireInfantery>(BehaviourKind::FireInfantery, "BBPFireInfantery", 1);
        bot->addBehaviour(idle.get(), 0);
        bot->addBehaviour(fire.get(), 1);
        // Idling is wanted a fifth as much as fighting, as in the demo's script.
        bot->setPersonality(personality);
        bot->calculateMods();
        own.unit.setBattleStrength(0, 3.0f);
        weapon(8);
        timer.gameTime = 10.0f;
    }
    int decide()
    {
        timer.gameTime += 0.5f;
        bot->decisionMaking(1.0);
        BotBehaviour* chosen = bot->getActiveBehaviour();
        return chosen ? chosen->getId() : -1;
    }

    float personality[3] = {0.2f, 1.0f, 1.0f};
    FakeAIObject seat;
    AITestObject vehicle{&seat};
    std::unique_ptr<BBIdle> idle;
    std::unique_ptr<BBFireInfantery> fire;
};

TEST_F(DecisionTest, ASoldierFiresAtWhatItSpotsAndIdlesWithoutIt)
{
    EXPECT_EQ(decide(), 0);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    TestRecord& target = enemy(Pos3(20, 0, 0), 4.0f);
    spot(target);
    EXPECT_EQ(decide(), 1);
    EXPECT_GT(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_EQ(bot->getFiringTarget(), target.handle());
    ASSERT_NE(bot->getPlan(), nullptr);
    EXPECT_EQ(static_cast<BAPStatement*>(bot->getPlan())->m_planId, 1) << "the fire plan";
    EXPECT_GT(bot->getFireInclination(), 0.0f);

    records.clear();
    bot->spottedEnemies().clear();
    EXPECT_EQ(decide(), 0);
    EXPECT_EQ(fire->getUrgency(bot.get()), 0.0f);
    EXPECT_EQ(bot->getFiringTarget(), c_noHandle);
}

} // namespace
} // namespace vhtest::ai
