// The medium-detail movers: a vehicle, a boat or a soldier placed along its
// move's next point by their kinematic rules, with their physics asleep and
// steering released, on the ground or the water.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/interpreter/EntryMoveToMedium.h"
#include "ai/interpreter/EntryTurnToMedium.h"
#include "ai/interpreter/SoldierBotFixture.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "support/FakeAIPathfinding.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Mat4;
using kelv::sarn::Pos2;

// The ground a test shapes: the path surface's height, normal and the
// vehicle's radius there, and the terrain's normal under the water.
class ShapedWorld final : public FakeAIEnvironment {
public:
    bool getPathfindingHeightAndNormal(Bot*, float, float, float& h, Vec3& n, float& r) override
    {
        h = ground;
        n = pathNormal;
        r = radius;
        return true;
    }
    float getHeightAndNormal(float, float, Vec3& n) override
    {
        n = terrainNormal;
        return ground;
    }
    Vec3 pathNormal{0.0f, 1.0f, 0.0f};
    Vec3 terrainNormal{0.0f, 1.0f, 0.0f};
    float radius = 0.0f;
};

// A move to a point the test moves, reached within a set distance.
class ScriptedMove final : public BAPAMoveTo {
public:
    explicit ScriptedMove(Pos2 at, BAPCondition* stop = nullptr)
        : BAPAMoveTo(Pos3(at.x, 0, at.y), 10.0f, 10.0f, stop, 0, 1), point(at)
    {
    }
    ~ScriptedMove() override { deleteConditions(); }
    Pos2& getFirstPoint() override { return point; }
    Pos2& getFirstPointAndBox(Pos2&, Pos2&, Bot*) override { return point; }
    Pos2& getSecondPoint(bool& ok) override
    {
        ok = valid;
        return point;
    }
    float getMaxPointRemovalDistance() const override { return removal; }
    void getNewPoints(Bot*) override {}
    bool usesPathfinding() override { return pathfinding; }
    Pos2 point;
    bool valid = true;
    float removal = 0.1f;
    bool pathfinding = false;
};

class ScriptedObjectMove final : public BAPAMoveToObject {
public:
    ScriptedObjectMove(unsigned target, Pos2 at) : BAPAMoveToObject(target, 1.0f, 10.0f, 10.0f, nullptr, 0, 1), point(at) {}
    ~ScriptedObjectMove() override { deleteConditions(); }
    Pos2& getFirstPoint() override { return point; }
    Pos2& getFirstPointAndBox(Pos2&, Pos2&, Bot*) override { return point; }
    Pos2& getSecondPoint(bool& ok) override
    {
        ok = true;
        return point;
    }
    float getMaxPointRemovalDistance() const override { return 0.1f; }
    void getNewPoints(Bot*) override {}
    bool usesPathfinding() override { return false; }
    Pos2 point;
};

class MediumEntriesTest : public SoldierBotFixture {
protected:
    MediumEntriesTest()
    {
        hullMobile->m_maxSpeed = 10.0f;
        hullTemplate->addPlugIn(hullMobile);
        hullTemplate->addPlugIn(std::make_shared<AITemplateControlInfo>());
        hullTemplate->addPlugIn(std::make_shared<AITemplatePhysical>());
        hull = hullTemplate->createAIObject(1, &hullPlace);
        hull->setObject(&hullPlace);
        hull->init();
        timer.timeIncrease = 0.1f;
        shaped.water = -100.0f;
        aboard();
        moveHull(Pos3(100, 0.75f, 100));
    }
    ~MediumEntriesTest() override { hull->release(); }

    void aboard() { bot->setCurrentEquipment(hull->getInformation(1)); }
    // The hull at p facing along z.
    void moveHull(Pos3 p)
    {
        hullPlace.m_position = p;
        hullPlace.m_matrix = Mat4();
        hullPlace.m_matrix.setTranslation(p);
    }
    Pos3 where() const { return hullPlace.m_matrix.getTranslation(); }
    Vec3 facing() const { return hullPlace.m_matrix.getRow(2); }
    // The heading's angle from z towards x.
    float yaw() const { return std::atan2(facing().x, facing().z); }

    ShapedWorld shaped;
    std::shared_ptr<AITemplate> hullTemplate = std::make_shared<AITemplate>("hull");
    std::shared_ptr<AITemplateMobile> hullMobile = std::make_shared<AITemplateMobile>();
    BoxPlace hullPlace{Vec3(-1, -1, -2), Vec3(1, 1, 2)};
    AIObject* hull = nullptr;
    EntryMoveToMedium land;
    EntryMoveToMediumBoat boat;
    EntryMoveToMediumSoldier trooper;
};

TEST_F(MediumEntriesTest, AVehicleDrivesAShareOfItsTopSpeedAndTurnsWithinItsBudget)
{
    ASSERT_EQ(bot->getSide(), 1);
    // dt 0.1, top speed 10: a straight step of the land share is 0.6.
    const float pi = 3.1415927f;
    const struct {
        const char* what;
        Pos2 point;
        float turnRadius;
        float moved; // along the way to the point
        float yaw;   // the new heading from z
    } cases[] = {
        {"straight ahead", Pos2(100, 200), 0.0f, 0.6f, 0.0f},
        // Facing away it still creeps at 0.2 of the share while it turns, by
        // the step over the radius, the radius at least 1.
        {"behind to the right", Pos2(200, 0), 0.0f, 0.12f, 0.12f},
        {"behind, radius 0.5", Pos2(200, 0), 0.5f, 0.12f, 0.12f},
        {"behind, radius 2", Pos2(200, 0), 2.0f, 0.12f, 0.06f},
        // A wide circle still turns 0.225 degrees a step.
        {"behind, radius 1000", Pos2(200, 0), 1000.0f, 0.12f, 0.003926991f},
        {"behind to the left", Pos2(0, 0), 2.0f, 0.12f, -0.06f},
        // The budget covers a small error: the heading snaps onto the point.
        {"a little to the right", Pos2(101, 200), 1.0f, 0.6f, std::atan2(1.0f, 100.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveHull(Pos3(100, 0.75f, 100));
        hullMobile->m_turnRadius = c.turnRadius;
        ScriptedMove move(c.point);
        move.m_status = 3;
        EXPECT_EQ(run(land, &move), "ok/running");
        const Vec3 d = Vec3(c.point.x, 0.75f, c.point.y) - Pos3(100, 0.75f, 100);
        const Vec3 step = where() - Pos3(100, 0.75f, 100);
        EXPECT_NEAR(step.length(), c.moved, 1e-4f);
        EXPECT_NEAR(kelv::sarn::dot(step, d) / d.length(), c.moved, 1e-4f) << "along the way to the point";
        EXPECT_NEAR(yaw(), c.yaw, 1e-5f);
        EXPECT_NEAR(where().y, 0.75f, 1e-6f) << "its lod height over flat ground";
        EXPECT_EQ(move.m_status, 0);
        EXPECT_LT(std::fabs(yaw()), pi);
    }
}

TEST_F(MediumEntriesTest, NearThePointItJumpsOnItOrCreepsAndAtItTheEndOfThePathDecides)
{
    const struct {
        Pos2 point;
        Pos3 after;
    } cases[] = {
        {Pos2(100, 100.8f), Pos3(100, 0.75f, 100.8f)}, // beyond half a unit it jumps onto the point
        {Pos2(100.3f, 100), Pos3(100, 0.75f, 100.5f)}, // within it creeps half a unit as it faces
    };
    for (const auto& c : cases) {
        moveHull(Pos3(100, 0.75f, 100));
        timer.timeIncrease = 1.0f;
        ScriptedMove move(c.point);
        EXPECT_EQ(run(land, &move), "ok/running");
        EXPECT_NEAR((where() - c.after).length(), 0.0f, 1e-4f) << c.point.x;
    }
    moveHull(Pos3(100, 0.75f, 100));
    ScriptedMove there(Pos2(100, 100.05f));
    EXPECT_EQ(run(land, &there), bot->reachedEndOfPath() ? "ok/done" : "ok/running");
    EXPECT_EQ(where(), Pos3(100, 0.75f, 100)) << "nothing moves at the point";
    there.removal = 0.0f;
    there.point = Pos2(100, 100);
    EXPECT_NE(run(land, &there), "failed/done") << "standing on it with no removal distance";
    EXPECT_TRUE(std::isfinite(facing().x)) << "no direction gives no heading";

    there.valid = false;
    EXPECT_EQ(run(land, &there), "failed/done") << "no next point";
    ScriptedMove stopped(Pos2(900, 900), new Flag(true));
    EXPECT_EQ(run(land, &stopped), "ok/done") << "the break condition, however far";
    EXPECT_EQ(where(), Pos3(100, 0.75f, 100));
    bot->setCurrentEquipment(12345);
    ScriptedMove away(Pos2(100, 200));
    EXPECT_EQ(run(land, &away), "failed/done") << "no record";
}

TEST_F(MediumEntriesTest, ItSitsOnTheGroundAtItsLodHeightTiltedWithItUnlessItFalls)
{
    shaped.ground = 2.0f;
    shaped.pathNormal = Vec3(0.6f, 0.8f, 0.0f);
    hullMobile->m_lodHeight = 0.5f;
    moveHull(Pos3(100, 2.5f, 100));
    ScriptedMove move(Pos2(100, 200));
    EXPECT_EQ(run(land, &move), "ok/running");
    EXPECT_FLOAT_EQ(where().y, 2.5f);
    EXPECT_EQ(hullPlace.m_matrix.getRow(1), Vec3(0.6f, 0.8f, 0.0f)) << "up along the slope's normal";
    EXPECT_NEAR(kelv::sarn::dot(facing(), Vec3(0.6f, 0.8f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(facing().z, 1.0f, 1e-6f);
    const float z = where().z;
    hullPlace.m_position = where(); // the stub world object keeps its position apart
    EXPECT_EQ(run(land, &move), "ok/running");
    EXPECT_NEAR(where().z - z, 0.1f * 0.8f * 0.6f * 10.0f, 1e-4f) << "standing tilted slows it";

    // More than twice its radius up, it sinks by its radius a step.
    shaped.pathNormal = Vec3(0, 1, 0);
    shaped.radius = 1.5f;
    moveHull(Pos3(100, 6.0f, 100));
    EXPECT_EQ(run(land, &move), "ok/running");
    EXPECT_FLOAT_EQ(where().y, 4.5f);
    moveHull(Pos3(100, 4.9f, 100));
    EXPECT_EQ(run(land, &move), "ok/running");
    EXPECT_FLOAT_EQ(where().y, 2.5f) << "2.9 up is within twice the radius";
}

TEST_F(MediumEntriesTest, ABoatFloatsUprightOrSitsOnTheShallowBottomAndWaitsOffItsWater)
{
    shaped.water = 1.0f;
    shaped.ground = -5.0f;
    shaped.terrainNormal = Vec3(0.0f, 0.8f, 0.6f);
    ScriptedMove move(Pos2(100, 200));
    EXPECT_EQ(run(boat, &move), "ok/running");
    EXPECT_FLOAT_EQ(where().y, 1.75f) << "the water plus its lod height";
    EXPECT_EQ(hullPlace.m_matrix.getRow(1), Vec3(0, 1, 0));
    EXPECT_NEAR(where().z - 100.0f, 0.1f * 0.9f * 10.0f, 1e-4f) << "the boat's share to a point";

    shaped.ground = 0.5f; // under a water 0.75 less than lod height deep
    moveHull(Pos3(100, 1.75f, 100));
    EXPECT_EQ(run(boat, &move), "ok/running");
    EXPECT_FLOAT_EQ(where().y, 0.5f + 1.0f) << "half its box above the bottom";
    EXPECT_EQ(hullPlace.m_matrix.getRow(1), Vec3(0.0f, 0.8f, 0.6f));

    // A searched passage whose start and end are both off the boat's water waits.
    FakeAIPathfinding maps;
    maps.usedVehicles = 2;
    hullMobile->m_vehicleNumber = 1;
    move.pathfinding = true;
    moveHull(Pos3(-50, 1.75f, 100));
    move.point = Pos2(-50, 200);
    move.m_status = 2;
    EXPECT_EQ(run(boat, &move), "ok/running");
    EXPECT_EQ(where(), Pos3(-50, 1.75f, 100));
    EXPECT_EQ(move.m_status, 2) << "a step it did not move keeps the manoeuvre";
    hullMobile->m_vehicleNumber = -1; // no path map: open water
    EXPECT_EQ(run(boat, &move), "ok/running");
    EXPECT_GT(where().z, 100.0f);

    // The rudder goes; a boat still running forward is throttled back.
    bot->getPlayerInput()->values[io::PIYaw] = 0.5f;
    EXPECT_EQ(run(boat, &move), "ok/running");
    EXPECT_EQ(at(io::PIYaw), 0.0f);
    EXPECT_EQ(at(io::PIThrottle), 0.0f) << "at rest";

    bot->setCurrentEquipment(soldier->getInformation(1));
    EXPECT_EQ(run(boat, &move), "failed/done") << "a boat without its physical plug-in";
}

TEST_F(MediumEntriesTest, ASoldierWalksByItsPoseAndStandsUprightUnlessItLies)
{
    bot->setCurrentEquipment(soldier->getInformation(1));
    const struct {
        int pose; // the soldier face's: 0 standing, 1 crouching, 2 lying, 9 none
        float moved;
        float height;
    } cases[] = {{0, 1.0f, 5.75f}, {1, 0.5f, 5.75f}, {2, 0.25f, 5.25f}, {9, 0.0f, 5.75f}};
    shaped.ground = 5.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pose);
        place(Pos3(100, 5.75f, 100));
        body.m_matrix = Mat4();
        body.m_matrix.setTranslation(Pos3(100, 5.75f, 100));
        body.pose = c.pose;
        ScriptedMove move(Pos2(200, 100));
        EXPECT_EQ(run(trooper, &move), "ok/running");
        const Pos3 now = body.m_matrix.getTranslation();
        EXPECT_NEAR(now.x - 100.0f, c.moved, 1e-5f);
        EXPECT_FLOAT_EQ(now.y, c.height);
        EXPECT_EQ(body.m_matrix.getRow(2), Vec3(1, 0, 0)) << "heading for the point, at once";
        EXPECT_EQ(body.m_matrix.getRow(1), Vec3(0, 1, 0));
        EXPECT_EQ(bot->getRequestedSoldierPose(), SPStanding) << "what its move's pose rule asks for";
    }
}

TEST_F(MediumEntriesTest, AnObjectMoveFollowsItsTargetAndNeverEndsByArriving)
{
    EntryMoveToObjectMedium follow;
    EntryMoveToObjectMediumBoat followBoat;
    const unsigned target = soldier->getInformation(1);
    ScriptedObjectMove move(target, Pos2(100, 200));
    EXPECT_EQ(run(follow, &move), "ok/running");
    EXPECT_NEAR(where().z - 100.0f, 0.6f, 1e-5f);
    moveHull(Pos3(100, 0.75f, 100));
    shaped.water = 1.0f;
    shaped.ground = -5.0f;
    EXPECT_EQ(run(followBoat, &move), "ok/running");
    EXPECT_NEAR(where().z - 100.0f, 0.6f, 1e-5f) << "a boat follows at the land share";
    move.point = Pos2(100, where().z);
    EXPECT_EQ(run(follow, &move), "ok/running") << "at the object it keeps following";
    move.m_target = 9999;
    EXPECT_EQ(run(follow, &move), "ok/done") << "the target gone";

    // Moves of the aircraft share the statement types; these entries serve none.
    ScriptedMove point(Pos2(0, 0));
    EXPECT_EQ(run(follow, &point), "failed/done");
}

TEST_F(MediumEntriesTest, AMediumTurnTurnsAFixedAngleAStepTowardsTheDirection)
{
    EntryTurnToMedium entry;
    const float step = 0.003926991f;
    const struct {
        Vec3 direction;
        float yaw;
    } cases[] = {
        {Vec3(1, 0, 0), step},            // to the right
        {Vec3(-1, 0, 1), -step},          // ahead to the left
        {Vec3(0, 0, -1), -step},          // straight behind: a half turn, to the left
        {Vec3(0.002f, 0, 1), 0.002f},     // within one step it snaps on
        {Vec3(0.0001f, 0, 1), 0.0f},      // within the tolerance it stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction.x);
        moveHull(Pos3(100, 0.75f, 100));
        BAPATurnTowardsDirection turn(c.direction, 0.001f, nullptr, 0, 1);
        EXPECT_EQ(run(entry, &turn), "ok/running");
        EXPECT_NEAR(yaw(), c.yaw, 1e-5f);
        EXPECT_EQ(where(), Pos3(100, 0.75f, 100));
        EXPECT_EQ(turn.m_entryVector, Vec3(0, 0, 1)) << "the facing before the step";
    }
    BAPATurnTowardsDirection stop(Vec3(1, 0, 0), 0.001f, new Flag(true), 0, 1);
    EXPECT_EQ(run(entry, &stop), "ok/done");
}

} // namespace
} // namespace vhtest::ai
