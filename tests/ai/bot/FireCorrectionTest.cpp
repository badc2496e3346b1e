// A bot's tracked shot: which shots are followed, what a hit, a miss, a
// time-out and a passed projectile leave in the record; and how much of an
// object a ground polygon hides.
#include <gtest/gtest.h>

#include "ai/bot/BotCover.h"
#include "ai/bot/FireCorrectionData.h"
#include "ai/core/PlanePolygon.h"
#include "base/math/BoundingBox.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeBotProjectiles.h"

using namespace kelv::vh::ai;
using kelv::sarn::Vec3;

namespace {

struct Shooting : testing::Test {
    Shooting()
    {
        targetObject.object = reinterpret_cast<kelv::sarn::world::IObject*>(&worldObject);
        record.newTarget(target.handle);
        record.aimed(Vec3(0, 0, 1), &aimPoint);
    }
    vhtest::ScopedInformationPool pool;
    const Vec3 aimPoint{0, 1, 10};
    int worldObject = 0; // stands for the target's world object
    vhtest::FakeAIObject targetObject;
    vhtest::FakeInformation target{&targetObject};
    vhtest::FakeBotProjectiles handler;
    FireCorrectionData record;
    static constexpr int bot = 7;
};

} // namespace

TEST_F(Shooting, ANewTargetStartsTheCorrectionOverAndMakesTheNextShotTrackable)
{
    EXPECT_EQ(record.m_targetObject, targetObject.object);
    record.m_correction = Vec3(1, 2, 3);
    record.m_readyToTrack = false;
    record.m_hit = false;
    record.m_missTime = 5.0f;
    record.newTarget(target.handle);
    EXPECT_EQ(record.m_correction, Vec3());
    EXPECT_TRUE(record.m_readyToTrack);
    EXPECT_TRUE(record.m_hit);
    EXPECT_EQ(record.m_missTime, -1.0f);
    record.newTarget(0xFFFFFFFFu);
    EXPECT_EQ(record.m_targetObject, nullptr) << "a handle that names nothing";
}

TEST_F(Shooting, OnlyTheFirstShotIsTrackedUntilAHitMissOrPassedProjectileAndDataWaitingBlocksTracking)
{
    EXPECT_TRUE(record.fired(11, Vec3(1, 0, 0)));
    EXPECT_TRUE(record.m_tracking);
    EXPECT_EQ(record.m_shotId, 11);
    EXPECT_EQ(record.m_firePosition, Vec3(1, 0, 0));
    EXPECT_FALSE(record.fired(12, Vec3(2, 0, 0)));
    EXPECT_FALSE(record.m_tracking);
    EXPECT_EQ(record.m_shotId, 11);
    EXPECT_EQ(record.m_firePosition, Vec3(1, 0, 0));

    // A miss of another shot changes nothing; of the tracked one it takes the trajectory.
    handler.records[bot] = {true, true, Vec3(9, 0, 9), Vec3(4, 1, 4), Vec3(5, 1, 5), 3.5f};
    record.missed(12, Vec3(8, 0, 8), 2.0f, &handler, bot);
    EXPECT_FALSE(record.m_hasProjectileData);
    record.missed(11, Vec3(8, 0, 8), 2.0f, &handler, bot);
    EXPECT_FALSE(record.m_hit);
    EXPECT_EQ(record.m_missPoint, Vec3(8, 0, 8));
    EXPECT_EQ(record.m_missTime, 2.0f);
    EXPECT_TRUE(record.m_hasProjectileData);
    EXPECT_TRUE(record.m_passedPoint);
    EXPECT_EQ(record.m_prePoint, Vec3(4, 1, 4));
    EXPECT_EQ(record.m_postPoint, Vec3(5, 1, 5));
    EXPECT_EQ(record.m_projectileTargetPoint, Vec3(9, 0, 9));
    EXPECT_EQ(record.m_maxHeight, 3.5f);
    EXPECT_EQ(handler.removed, std::vector<int>{bot});
    EXPECT_TRUE(record.m_readyToTrack);
    EXPECT_FALSE(record.fired(13, Vec3())) << "data still waits for a correction";

    // A hit on the target drops the waiting data without correcting.
    EXPECT_TRUE(record.hitTarget(targetObject.object));
    EXPECT_FALSE(record.m_hasProjectileData);
    EXPECT_TRUE(record.m_hit);
    EXPECT_TRUE(record.fired(14, Vec3()));
}

TEST_F(Shooting, AHitElsewhereIsAMissForTheCallerAndATimeOutLeavesTheRecordUnready)
{
    int other = 0;
    record.fired(21, Vec3());
    EXPECT_FALSE(record.hitTarget(reinterpret_cast<kelv::sarn::world::IObject*>(&other)));
    EXPECT_FALSE(record.m_readyToTrack);

    record.timedOut(99, &handler, bot);
    EXPECT_TRUE(handler.removed.empty());
    record.timedOut(21, &handler, bot);
    EXPECT_EQ(handler.removed, std::vector<int>{bot});
    EXPECT_FALSE(record.m_readyToTrack);
    EXPECT_FALSE(record.fired(22, Vec3()));

    // Until a passed projectile makes it ready again.
    record.takePassedProjectile(&handler, bot);
    EXPECT_FALSE(record.m_readyToTrack) << "nothing passed";
    handler.records[bot] = {true, true, Vec3(3, 0, 3), Vec3(1, 0, 1), Vec3(2, 0, 2), 1.0f};
    record.takePassedProjectile(&handler, bot);
    EXPECT_TRUE(record.m_readyToTrack);
    EXPECT_TRUE(record.m_hasProjectileData);
    EXPECT_TRUE(record.m_passedPoint);
    EXPECT_EQ(record.m_postPoint, Vec3(2, 0, 2));
    EXPECT_EQ(handler.removed.size(), 2u);
}

TEST_F(Shooting, OnceAPlanStepTookAPassedShotItsLaterMissOrTimeOutTeachesNothingButAHitStillCounts)
{
    const vhtest::FakeBotProjectiles::Record passed{true, true, Vec3(0, 1, 10), Vec3(0, 1, 9), Vec3(0, 1.5f, 11), 1.5f};
    const vhtest::FakeBotProjectiles::Record after{true, false, Vec3(), Vec3(0, 0, 30), Vec3(0, 0, 31), 0.0f};
    for (const char* then : {"miss", "hit elsewhere", "time-out", "hit"}) {
        const std::string event = then;
        record.newTarget(target.handle);
        record.m_hasProjectileData = false;
        record.aimed(Vec3(0, 0, 1), &aimPoint);
        handler.records.clear();
        handler.removed.clear();
        ASSERT_TRUE(record.fired(31, Vec3(0, 1, 0)));
        handler.records[bot] = passed;
        record.takePassedProjectile(&handler, bot);
        ASSERT_TRUE(record.m_hasProjectileData);
        // The handler follows the round no more; what it would answer now is another shot's.
        handler.records[bot] = after;
        int other = 0;
        if (event == "miss") {
            record.missed(31, Vec3(0, 0, 31), 3.0f, &handler, bot);
        } else if (event == "hit elsewhere") {
            if (!record.hitTarget(reinterpret_cast<kelv::sarn::world::IObject*>(&other)))
                record.missed(31, Vec3(0, 0, 31), 3.0f, &handler, bot);
        } else if (event == "time-out") {
            record.timedOut(31, &handler, bot);
        } else {
            EXPECT_TRUE(record.hitTarget(targetObject.object));
        }
        EXPECT_EQ(record.m_hasProjectileData, event != "hit") << event;
        EXPECT_EQ(record.m_hit, true) << event;
        EXPECT_TRUE(record.m_passedPoint) << event;
        EXPECT_EQ(record.m_postPoint, Vec3(0, 1.5f, 11)) << event;
        EXPECT_EQ(record.m_missTime, -1.0f) << event;
        EXPECT_EQ(handler.removed, std::vector<int>{bot}) << event << ": removed once, when taken";
    }
    // The next shot is tracked as before once the data is used.
    record.m_hasProjectileData = false;
    EXPECT_TRUE(record.fired(32, Vec3()));
    handler.records[bot] = after;
    record.missed(32, Vec3(0, 0, 31), 4.0f, &handler, bot);
    EXPECT_TRUE(record.m_hasProjectileData);
    EXPECT_FALSE(record.m_passedPoint);
    EXPECT_EQ(record.m_missTime, 4.0f);
}

TEST_F(Shooting, AShotIsTrackedOnceAPointIsAimedAtForThePresentTarget)
{
    FireCorrectionData fresh;
    EXPECT_FALSE(fresh.fired(1, Vec3())) << "no target, no point";
    fresh.newTarget(target.handle);
    fresh.aimed(Vec3(0, 0, 1), nullptr);
    EXPECT_FALSE(fresh.fired(2, Vec3())) << "an aim without a solution";
    // The shot before any solved aim is not followed, but the next aimed one is.
    fresh.aimed(Vec3(0, 0, 1), &aimPoint);
    EXPECT_EQ(fresh.m_targetPoint, aimPoint);
    EXPECT_TRUE(fresh.fired(3, Vec3()));
    EXPECT_TRUE(fresh.m_following);
    // While that shot is followed the aim keeps being sampled.
    const Vec3 later(4, 5, 6);
    fresh.aimed(Vec3(0, 1, 0), &later);
    EXPECT_EQ(fresh.m_targetPoint, later);
    // A new target asks for its own point again.
    fresh.newTarget(target.handle);
    fresh.aimed(Vec3(0, 0, 1), &aimPoint);
    EXPECT_TRUE(fresh.fired(5, Vec3()));
    EXPECT_EQ(fresh.m_targetPoint, aimPoint);
    // Another target: the last target's point is not this one's.
    fresh.m_readyToTrack = true;
    fresh.newTarget(0xFFFFFFFFu);
    EXPECT_FALSE(fresh.fired(4, Vec3()));
}

namespace {

// A physical plug-in with a fixed world box.
struct BoxPhysical : vhtest::FakePIPhysical {
    kelv::sarn::BoundingBox* getBoundingBox() override { return &box; }
    kelv::sarn::BoundingBox box;
};

} // namespace

TEST(Cover, BothSidesHiddenCoverOneSidePartlyAndNoneOrNoBoxNot)
{
    using kelv::sarn::Pos3;
    using kelv::sarn::Vec2;
    // A 2 x 2 m box 10 m ahead of the observer; the extreme lines run to its
    // near corners, crossing z = 5 at x = +-0.56.
    BoxPhysical physical;
    physical.box.initWithLocalBoundingBox(kelv::sarn::LocalBoundingBox(Vec3(-1, 0, 9), Vec3(1, 2, 11)));
    vhtest::FakeInformation object(nullptr, Pos3(0, 0, 10));
    object.plugIns[IPKPhysical] = &physical;
    const Pos3 observer(0, 0, 0);
    auto wall = [](float x0, float x1) {
        return kelv::sarn::PlanePolygon({Vec2(x0, 5.0f), Vec2(x1, 5.0f), Vec2(x1, 5.5f), Vec2(x0, 5.5f)});
    };
    const struct {
        float x0, x1, cover;
    } cases[] = {{-2.0f, 2.0f, 1.0f}, {0.0f, 2.0f, 0.25f}, {-2.0f, 0.0f, 0.25f}, {3.0f, 5.0f, 0.0f}};
    for (const auto& c : cases) {
        auto polygon = wall(c.x0, c.x1);
        Pos3 unused;
        EXPECT_EQ(hasCoverObjects(&object, observer, &polygon, unused), c.cover) << c.x0 << ".." << c.x1;
    }

    auto polygon = wall(-2.0f, 2.0f);
    Pos3 unused;
    EXPECT_EQ(hasCoverObjects(&object, observer, nullptr, unused), 0.0f);
    object.plugIns.clear();
    EXPECT_EQ(hasCoverObjects(&object, observer, &polygon, unused), 0.0f) << "no physical state, no box";
}
