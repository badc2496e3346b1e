// Aiming in a plan: the aim actions' solutions and learnt correction, and
// the precision tests that let a plan fire only when the shot would hit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ai/plan/BAPAimAt.h"
#include "ai/plan/BAPLook.h"
#include "ai/plan/BAPPrecision.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

// An aim action whose predicted miss is the test's: the shot lands miss
// units beside the predicted target.
class ScriptedAim final : public BAPAAimAt {
public:
    ScriptedAim() { m_aimingValid = true; }
    int getAimAtType() override { return AATObject; }
    bool getAimVec(const Mat4&, const Vec3&, const Vec3&, bool, const Vec3&, Vec3&, float, float, float, float, bool,
                   Bot*) override
    {
        return true;
    }
    bool getVectorToTarget(const Pos3&, Vec3&) const override { return true; }
    void getImpactPosition(Vec3& out, float) const override { out = Vec3(miss, 0.0f, 0.0f); }
    float miss = 0.0f;
};

class ScriptedAim3d final : public BAPAAimAt3d {
public:
    ScriptedAim3d() : BAPAAimAt3d(Vec3(), nullptr, 0, 0, 0.0f, 0.0f) { m_aimingValid = true; }
    int getAimAtType() override { return 1; }
    bool getVectorToTarget(const Pos3&, Vec3&) const override { return true; }
    bool getAimVec(const Mat4&, const Vec3&, const Vec3&, Vec3&, float, float, float, float, bool) override
    {
        return true;
    }
    void getImpactPosition(Vec3& out, float) const override { out = Vec3(miss, 0.0f, 0.0f); }
    float miss = 0.0f;
};

struct PlanAim : ::testing::Test {
    PlanAim() { bot.equipment = own.handle; }
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::PlacedInformation own{Pos3(0, 0, 0)};
    vhtest::PlacedInformation target{Pos3(0, 0, 50)};
    vhtest::FakePlanBot bot;
};

} // namespace

TEST_F(PlanAim, WaitingForTheClosestApproachFiresWhenTheMissGrowsAgainAfterAPreciseOne)
{
    ScriptedAim aim;
    BAPCConPrecision precise(target.handle, &aim, std::sqrt(2.0f), true);
    const float misses[] = {9.0f, 4.0f, 1.0f, 4.0f, 9.0f};
    const bool expected[] = {false, false, false, true, false};
    std::vector<std::size_t> stampsAt;
    for (std::size_t i = 0; i < 5; ++i) {
        timer.gameTime = static_cast<float>(i);
        aim.miss = std::sqrt(misses[i]);
        EXPECT_EQ(precise.evaluate(&bot), expected[i]) << i;
        stampsAt.push_back(bot.precisionStamps.size());
    }
    // Stamped at the precise miss of 1 and at the decision.
    EXPECT_EQ(stampsAt, (std::vector<std::size_t>{0, 0, 1, 2, 2}));

    // Without waiting the ground test is strict and the aircraft test is not.
    aim.miss = std::sqrt(2.0f);
    EXPECT_FALSE(BAPCConPrecision(target.handle, &aim, std::sqrt(2.0f), false).evaluate(&bot));
    ScriptedAim3d aim3d;
    aim3d.miss = std::sqrt(2.0f);
    EXPECT_TRUE(BAPCConPrecision3d(target.handle, &aim3d, std::sqrt(2.0f), false).evaluate(&bot));
    EXPECT_FLOAT_EQ(BAPCConPrecision(target.handle, &aim, 0.05f, false).m_precisionSq, 0.01f);

    aim.m_aimingValid = false;
    aim.miss = 0.0f;
    EXPECT_FALSE(BAPCConPrecision(target.handle, &aim, 1.0f, false).evaluate(&bot));
}

TEST_F(PlanAim, ALookDeviationAngleIsClampedToAHalfTurn)
{
    BAPALookInDir look(Vec3(1, 0, 0), 1.0f, nullptr, 0, 0);
    EXPECT_FLOAT_EQ(BAPCConLookDeviation(&look, -1.0f, false).m_minCosine, 1.0f);
    EXPECT_FLOAT_EQ(BAPCConLookDeviation(&look, 4.0f, false).m_minCosine, -1.0f);
    // Without a player there is no camera to compare with.
    EXPECT_FALSE(BAPCConLookDeviation(&look, 4.0f, true).evaluate(&bot));
    EXPECT_TRUE(bot.precisionStamps.empty());
}

TEST_F(PlanAim, AnAimActionFailsOnItsOwnAndAnswersSharedResultsWithoutSolving)
{
    auto* valid = bot.context.newVariable<bool>(true);
    auto* shared = bot.context.newVariable<Vec3>(Vec3(0, 1, 0));
    BAPAAimAtObject aim(&bot, target.handle, Pos3(), nullptr, 0, 0, true, valid, shared);
    const vhtest::StepFlags f = vhtest::runStep(aim, &bot);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
    Vec3 out;
    EXPECT_TRUE(aim.getAimVec(Mat4(), Vec3(), Vec3(), false, Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false, &bot));
    EXPECT_EQ(out, Vec3(0, 1, 0));
    EXPECT_FALSE(aim.isAimingValid());
    EXPECT_FALSE(aim.getLastAimVec(out));
}

TEST_F(PlanAim, AnAimActionLeadsAStandingTargetFromTheMuzzle)
{
    BAPAAimAtObject aim(&bot, target.handle, Pos3(), nullptr, 0, 0, true, nullptr, nullptr);
    Vec3 out;
    float impact = -1.0f;
    EXPECT_FALSE(aim.getImpactTime(impact));
    EXPECT_EQ(impact, -1.0f);
    Mat4 frame;
    frame.setRow(3, Vec3(0, 1, 0));
    ASSERT_TRUE(aim.getAimVec(frame, Vec3(), Vec3(), false, Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false, &bot));
    EXPECT_NEAR(out.z, 1.0f, 0.01f);
    Pos3 predicted;
    ASSERT_TRUE(aim.getPredictedPosition(predicted));
    EXPECT_NEAR(predicted.z, 50.0f, 0.5f);
    EXPECT_TRUE(aim.getImpactTime(impact));
    EXPECT_NEAR(impact, 0.5f, 0.05f);

    // Without a sighting and without the information position, nothing to aim at.
    BAPAAimAtObject blind(&bot, target.handle, Pos3(), nullptr, 0, 0, false, nullptr, nullptr);
    EXPECT_FALSE(blind.getAimVec(frame, Vec3(), Vec3(), false, Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false, &bot));
}

TEST_F(PlanAim, TheLearntCorrectionRisesAfterAShortShotFadesWhenIdleAndStaysFinite)
{
    bot.shot.firePosition = Vec3(0, 0, 0);
    bot.shot.prePoint = Vec3(0, 0, 30);
    bot.shot.projectileTargetPoint = Vec3(0, 0, 50);
    bot.hasProjectileData = true;
    EXPECT_FLOAT_EQ(BAPAAimAt::correctAim(&bot).y, 2.0f); // a tenth of the 20 it fell short
    EXPECT_FALSE(bot.hasProjectileData);                   // used once
    EXPECT_FLOAT_EQ(BAPAAimAt::correctAim(&bot).y, 2.0f);

    timer.gameTime = 20.0f; // more than 10 s after the last shot
    EXPECT_FLOAT_EQ(BAPAAimAt::correctAim(&bot).y, 1.98f);

    // Past the target, to one side: the miss is taken back at 0.8.
    bot.correction = Vec3();
    bot.shot.passedPoint = true;
    bot.shot.postPoint = Vec3(0, 5, 60);
    bot.hasProjectileData = true;
    const Vec3 c = BAPAAimAt::correctAim(&bot);
    EXPECT_NEAR(c.y, -0.8f * 50.0f * 5.0f / std::sqrt(3625.0f), 0.01f);
    // A shot at right angles to the target teaches nothing.
    bot.correction = Vec3();
    bot.shot.postPoint = Vec3(10, 0, 0);
    bot.hasProjectileData = true;
    EXPECT_EQ(BAPAAimAt::correctAim(&bot), Vec3(0, 0, 0));

    vhtest::FakeBot plain(1, nullptr);
    EXPECT_EQ(BAPAAimAt::correctAim(&plain), Vec3(0, 0, 0));
}
