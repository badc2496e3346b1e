// The soldier's take-cover and medic plans through the bot core: where the
// soldier hides without a cover, when a plan is kept for a danger that
// moved, and how far a medic comes to its patient.
#include <gtest/gtest.h>

#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/BBPMedicAssist.h"
#include "ai/plangen/BBPTakeCoverInfantry.h"
#include "support/FakeAIPathfinding.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

class TakeCoverMedicTest : public PlanGeneratorFixture {
protected:
    TakeCoverMedicTest()
    {
        own.information.plugIns[IPKControlInfo] = &controlInfo;
        settings->setWorldMapSize(256.0f, 256.0f);
    }

    IPIControlInfo controlInfo{nullptr};
    FakeAIPathfinding paths;
};

TEST_F(TakeCoverMedicTest, TheArrivalRadiusFollowsTheTopSpeed)
{
    const struct {
        float speed, radius;
    } cases[] = {{3.9f, 4.0f}, {4.0f, 2.0f}, {6.0f, 3.0f}, {10.0f, 5.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(BBPTakeCoverSoldier::arrivalRadius(c.speed), c.radius) << c.speed;
}

TEST_F(TakeCoverMedicTest, WithoutCoverTheLowestGroundAwayFromTheDangerInAtMost625Samples)
{
    int samples = 0;
    // Flat ground: nothing is lower than where the bot stands.
    EXPECT_EQ(BBPTakeCoverSoldier::lowPoint(Pos3(128, 0, 128), Pos3(200, 0, 128), -1, &samples), Pos3(128, 0, 128));
    EXPECT_EQ(samples, 625);
    // At x = 0 with the danger towards +x the field is empty.
    EXPECT_EQ(BBPTakeCoverSoldier::lowPoint(Pos3(0, 0, 100), Pos3(50, 0, 100), -1, &samples), Pos3(0, 0, 100));
    EXPECT_EQ(samples, 0);
}

TEST_F(TakeCoverMedicTest, APlanIsKeptWhileTheDangerStaysWhereItWas)
{
    BBPTakeCoverSoldier cover(3);
    // A danger point: kept within 3, rebuilt at 3.
    cover.init(bot.get(), Pos3(10, 0, 0), Pos3(), c_noHandle);
    BotScript* first = decide(cover);
    auto* wrapper = dynamic_cast<BAPIWTakeCover*>(first);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->m_hasCoverObject);
    cover.init(bot.get(), Pos3(12.9f, 0, 0), Pos3(), c_noHandle);
    EXPECT_EQ(ask(cover), first);
    cover.init(bot.get(), Pos3(13, 0, 0), Pos3(), c_noHandle);
    BotScript* moved = decide(cover);
    EXPECT_NE(moved, first);

    // A danger object: kept while it moved less than 1.
    TestRecord& danger = enemy(Pos3(10, 0, 0));
    cover.init(bot.get(), danger.handle(), Pos3(), c_noHandle);
    BotScript* object = decide(cover);
    ASSERT_NE(dynamic_cast<BAPIWTakeCover*>(object), nullptr);
    EXPECT_TRUE(dynamic_cast<BAPIWTakeCover*>(object)->m_hasCoverObject);
    danger.information.position = Pos3(10.9f, 0, 0);
    EXPECT_EQ(ask(cover), object);
    danger.information.position = Pos3(11, 0, 0);
    EXPECT_NE(decide(cover), object);

    // A danger that no longer resolves leaves the bot without the plan.
    cover.init(bot.get(), 0xABCDEFu, Pos3(), c_noHandle);
    EXPECT_FALSE(cover.isInitiated(bot.get()));
}

TEST_F(TakeCoverMedicTest, AMedicComesWithinReachOfItsPatientAndKeepsThePlanForIt)
{
    FakeAIWeapon& kit = weapon(4, -1, 10.0f, 0.0f);
    templates.back()->setHealing(true);
    own.armament.active = 0;
    own.armament.weapon = &kit;
    TestRecord& patient = enemy(Pos3(30, 0, 0));
    patient.physical.radius = 0.5f;
    BBPMedicAssist medic(2);
    medic.init(patient.handle(), 0, bot.get());
    BotScript* plan = decide(medic);
    auto* root = dynamic_cast<BAPIWFire*>(plan);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->m_target, patient.handle());
    auto* serial = dynamic_cast<BAPCombinerSerial*>(root->m_statement);
    ASSERT_NE(serial, nullptr);
    ASSERT_EQ(serial->m_children.size(), 4u) << "ready, move, release, heal";
    auto* move = dynamic_cast<BAPAMoveToObjectFinding*>(*std::next(serial->m_children.begin()));
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->m_radius, 0.9f * 10.0f + 0.5f);
    EXPECT_EQ(ask(medic), plan) << "the same patient keeps the plan";

    // Healing itself it does not move.
    medic.init(own.handle(), 0, bot.get());
    auto* self = dynamic_cast<BAPIWFire*>(decide(medic));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(dynamic_cast<BAPCombinerSerial*>(self->m_statement)->m_children.size(), 2u);

    // Without a healing weapon there is no plan.
    templates.back()->setHealing(false);
    bot->invalidatePlan();
    EXPECT_EQ(decide(medic), nullptr);
}

} // namespace
} // namespace vhtest::ai
