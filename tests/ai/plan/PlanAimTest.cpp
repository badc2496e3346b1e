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
    // The nearest approach of the shot passes nearestMiss beside the target.
    bool getNearestImpactPosition(Vec3& out, float& time) const override
    {
        out = Vec3(nearestMiss, 0.0f, 0.0f);
        time = 0.0f;
        return true;
    }
    using BAPAAimAt3d::getPredictedPosition;
    void getPredictedPosition(float, Vec3& out) const override { out = Vec3(); }
    float miss = 0.0f;
    float nearestMiss = 0.0f;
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

TEST_F(PlanAim, BombPrecisionTakesTheImpactTimeOrTheNearestApproachAndKeepsItsClosestAfterAMiss)
{
    ScriptedAim3d aim;
    // Not waiting: either test may succeed.
    struct Now {
        float impactSq, nearestSq;
        bool expected;
    };
    const Now now[] = {{0.5f, 9.0f, true}, {4.0f, 0.5f, true}, {4.0f, 4.0f, false}};
    for (const Now& c : now) {
        aim.miss = std::sqrt(c.impactSq);
        aim.nearestMiss = std::sqrt(c.nearestSq);
        EXPECT_EQ(BAPCConBombPrecision3d(&aim, 1.0f, false).evaluate(&bot), c.expected) << c.impactSq;
    }

    // Waiting: each test decides once its miss grows again after a precise one.
    BAPCConBombPrecision3d bomb(&aim, 1.0f, true);
    const Now steps[] = {{9.0f, 9.0f, false}, {4.0f, 9.0f, false},  {0.5f, 16.0f, false},
                         {4.0f, 16.0f, true}, {4.0f, 0.25f, false}, {9.0f, 1.0f, true}};
    std::vector<std::size_t> stamps;
    bot.precisionStamps.clear();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        aim.miss = std::sqrt(steps[i].impactSq);
        aim.nearestMiss = std::sqrt(steps[i].nearestSq);
        EXPECT_EQ(bomb.evaluate(&bot), steps[i].expected) << i;
        stamps.push_back(bot.precisionStamps.size());
    }
    EXPECT_EQ(stamps, (std::vector<std::size_t>{0, 0, 1, 2, 3, 4}));

    aim.m_aimingValid = false;
    EXPECT_FALSE(BAPCConBombPrecision3d(&aim, 1.0f, false).evaluate(&bot));
}

TEST_F(PlanAim, PointAndAircraftAimsAimAtTheirTargetsWithTheirOwnOffsetsAndCorrections)
{
    bot.correction = Vec3(0, 2, 0); // learnt by the ground weapons only
    auto* point = bot.context.newVariable<Vec3>(Vec3(0, 0, 50));
    // Within the half metre at 50 the aimer is asked for.
    auto unit = [](Vec3 v) {
        v.normalize();
        return v;
    };
    Vec3 out;
    BAPAAimAtPoint ground(&bot, point, Vec3(), nullptr, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(ground.getAimVec(Mat4(), Vec3(), Vec3(), false, Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false, &bot));
    const Vec3 corrected = unit(Vec3(0, 2, 50));
    EXPECT_NEAR(out.y, corrected.y, 5e-3f);
    EXPECT_NEAR(out.z, corrected.z, 5e-3f);

    BAPAAimAtObject3d air(&bot, target.handle, Pos3(1, 0, 0), nullptr, 0, 0, 0.0f, 0.0f);
    ASSERT_TRUE(air.getAimVec(Mat4(), Vec3(), Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false));
    const Vec3 offset = unit(Vec3(1, 0, 50));
    EXPECT_NEAR(out.x, offset.x, 5e-3f);
    EXPECT_NEAR(out.y, 0.0f, 5e-3f) << "no learnt correction";
    Vec3 last;
    EXPECT_TRUE(air.getLastAimVec(last));
    EXPECT_EQ(last, out);

    // The fixed point is point + offset, and the offset is added again.
    BAPAAimAtPoint3d fixed(Pos3(0, 0, 50), Pos3(0, 5, 0), nullptr, 0, 0, 0.0f, 0.0f);
    ASSERT_TRUE(fixed.getAimVec(Mat4(), Vec3(), Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false));
    const Vec3 doubled = unit(Vec3(0, 10, 50));
    EXPECT_NEAR(out.y, doubled.y, 5e-3f);
    Vec3 towards;
    ASSERT_TRUE(fixed.getVectorToTarget(Pos3(0, 0, 10), towards));
    EXPECT_EQ(towards, Vec3(0, 5, 40));

    // Nothing to aim at, or out of reach.
    BAPAAimAtPoint nowhere(&bot, nullptr, Vec3(), nullptr, 0, 0, nullptr, nullptr);
    EXPECT_FALSE(nowhere.getAimVec(Mat4(), Vec3(), Vec3(), false, Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false, &bot));
    unsigned gone;
    {
        vhtest::PlacedInformation passing(Pos3(0, 0, 20));
        gone = passing.handle;
    }
    EXPECT_FALSE(BAPAAimAtObject3d(&bot, gone, Pos3(), nullptr, 0, 0, 0.0f, 0.0f)
                     .getAimVec(Mat4(), Vec3(), Vec3(), out, 0.5f, 0.0f, 100.0f, 0.0f, false));
    EXPECT_FALSE(fixed.getAimVec(Mat4(), Vec3(), Vec3(), out, 0.5f, 1.0f, 1.0f, 0.0f, false)) << "drag stops it short";
}
