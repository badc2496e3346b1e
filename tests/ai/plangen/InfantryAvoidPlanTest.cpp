// The soldier's dodge: the 45-degree point and where it leads, by whether
// it, the point shifted sideways and the step back lie in the local box.
#include <gtest/gtest.h>

#include <string>

#include "ai/plangen/BBPAvoidCollisionInfantery.h"
#include "support/FakeAIPathfinding.h"

#include "PlanGeneratorFixture.h"
#include "PlanText.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;

// The soldier stands at (100, 0, 100) with its goal at (50, 0, 150), and the obstacle starts with
// a mobile plug-in. A test sets up motion and position, scripts the answer to the box query with
// box(), and then calls dodge(), which initiates the generator afresh and returns the plan it
// decides on.
class InfantryAvoidTest : public PlanGeneratorFixture {
protected:
    InfantryAvoidTest()
    {
        own.information.position = Pos3(100, 0, 100);
        waypoints->goal = Pos3(50, 0, 150);
        obstacle.withMobile();
    }
    // The box from lo to hi around the soldier; a failed query when lo > hi.
    void box(Pos2 lo, Pos2 hi)
    {
        // lo and hi are captured by value because the query runs later, inside the decision. A
        // failing query returns before it writes min and max.
        paths.onBox = [lo, hi](const Pos2&, Pos2& min, Pos2& max, Pos2&) {
            if (lo.x > hi.x)
                return false;
            min = lo;
            max = hi;
            return true;
        };
    }
    BotScript* dodge()
    {
        // Initiating before each decision points the generator at the real obstacle again, so
        // dodge() also recovers after a test has initiated it with another handle.
        avoid.init(bot.get(), Vec3(1, 2, 3), obstacle.handle(), Vec3(), 2.0f);
        return decide(avoid);
    }

    FakeAIPathfinding paths;
    TestRecord obstacle{Pos3(0, 0, 0), 2, 0};
    // The 5 is the plan id that the statements of each built plan are checked for.
    BBPAvoidCollisionInfantery avoid{5};
};

TEST_F(InfantryAvoidTest, TheDodgeAndWhereItLeads)
{
    // The wide box holds every point the cases use. The west box spans x 80 to 90 and z 95 to 105,
    // so it leaves out the soldier at x = 100 but holds a point shifted 12 sideways, at x = 88.
    const Pos2 wide(0, 0), wideHi(1000, 1000), west(80, 95), westHi(90, 105);
    const struct {
        const char* what;
        Vec3 velocity;         // the soldier's
        Vec3 towards;          // the obstacle, from the soldier
        float obstacleSpeed;   // along +x
        Pos2 lo, hi;           // the box; lo > hi fails the query
        int level;
        bool goal;
        Vec3 facing;
        // Only the part that differs; the common head of the tree is put in front of it in the
        // comparison.
        const char* step;
    } cases[] = {
        {"at rest: the point is the soldier's own, behind at full speed", Vec3(), Vec3(3, 0, 5), 0.0f, wide, wideHi,
         0, true, Vec3(0, 0, 1), "Step to (100 0 100) at 3/3 until Or(Time 2.2, FlatPosition (100 100 0) 5)\n"},
        {"crossing fast: +45 degrees at reduced speed", Vec3(0, 0, 2), Vec3(3, 0, 5), 1.0f, wide, wideHi, 0, true,
         Vec3(0, 0, 1),
         "Step to (98.5858 0 101.414) at 0.9/0.9 until Or(Time 2.2, FlatPosition (98.5858 101.414 0) 5)\n"},
        {"from behind: away at full speed", Vec3(0, 0, 1), Vec3(0, 0, -5), 0.0f, wide, wideHi, 0, true,
         Vec3(0, 0, 1),
         "Step to (100.707 0 100.707) at 3/3 until Or(Time 2.2, FlatPosition (100.707 100.707 0) 5)\n"},
        {"a failed box: to the goal without pressing", Vec3(0, 0, 1), Vec3(3, 0, 5), 0.0f, Pos2(1, 1), Pos2(0, 0),
         0, true, Vec3(0, 0, 1), "Step to (50 0 150) at 0/0 until Or(Time 2.2, Position (50 0 150) 2)\n"},
        {"a failed box and no goal: back", Vec3(0, 0, 1), Vec3(3, 0, 5), 0.0f, Pos2(1, 1), Pos2(0, 0), 0, false,
         Vec3(0, 0, 1), "Step to (100 0 98) at 1.5/1.5 until Time 2.2\n"},
        {"s = 0 shifts nothing", Vec3(0, 0, 1), Vec3(0, 0, 5), 0.0f, west, westHi, 2, true, Vec3(0, 0, 1),
         "Step to (50 0 150) at 0/0 until Or(Time 2.2, Position (50 0 150) 2)\n"},
        {"shifted 12 into the box, back point outside: the goal", Vec3(0, 0, 1), Vec3(3, 0, 5), 0.0f, west, westHi, 2,
         true, Vec3(0, 0, 1), "Step to (50 0 150) at 0/0 until Position (50 0 150) 2\n"},
        {"shifted into the box, no goal: back", Vec3(0, 0, 1), Vec3(3, 0, 5), 0.0f, west, westHi, 2, false,
         Vec3(0, 0, 1), "Step to (100 0 98) at 1.5/1.5 until Position (100 0 98) 2\n"},
        {"shifted into the box, back point inside: stop, then back", Vec3(0, 0, 1), Vec3(3, 0, 5), 0.0f, west,
         westHi, 2, true, Vec3(6, 0, 0),
         "Serial\n"
         "    Step to (50 0 150) at 0/0 until Not(Speed)\n"
         "    Step to (88 0 100) at 1.5/1.5 until Position (88 0 100) 2\n"},
    };
    // The dodge point is the velocity turned by 45 degrees and added to the position. A velocity
    // of (0, 0, 2) gives offsets of 2 x 0.7071 = 1.414, hence (98.5858, 101.414); a velocity of
    // zero leaves the soldier's own place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        own.mobile.velocity = c.velocity;
        obstacle.information.position = Pos3(100, 0, 100) + c.towards;
        obstacle.mobile.speed = c.obstacleSpeed;
        box(c.lo, c.hi);
        paths.minLevel = c.level;
        waypoints->hasGoal = c.goal;
        // Row 2 is the facing, and the back point lies two times that row behind the soldier, at
        // the row's own length: (0, 0, 1) leads to z = 98, and (6, 0, 0) to x = 100 - 12 = 88,
        // which is inside the west box.
        own.information.transformation.setRow(2, c.facing);
        BotScript* plan = dodge();
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(planText(plan), std::string("Serial\n  Pose 1 while True\n  ") + c.step);
        for (BAPStatement* s : statementsOf(plan)) {
            EXPECT_EQ(s->m_planId, 5);
            if (s->getId() == BAPSTMoveTo) {
                EXPECT_EQ(s->m_controls, 9u) << "yaw and throttle";
            }
        }
    }
}

TEST_F(InfantryAvoidTest, TheDodgePointOfTheParts)
{
    // With the soldier at the origin, the returned point is the offset itself, so the sign of x
    // tells the side: an obstacle at x = -3 must give a positive x, one at x = 3 a negative one.
    const Pos2 P(0, 0);
    // Across the obstacle's course: the fast test picks +45 degrees.
    auto d = BBPAvoidCollisionInfantery::dodgePoint(P, Pos2(0, 5), Vec2(0, 10), Vec2(1, 0));
    EXPECT_NEAR(d.point.x, -7.071f, 1e-3f);
    EXPECT_NEAR(d.point.y, 7.071f, 1e-3f);
    EXPECT_FALSE(d.behind);
    // Straight behind on the same course.
    d = BBPAvoidCollisionInfantery::dodgePoint(P, Pos2(0, -5), Vec2(0, 1), Vec2(0, 1));
    EXPECT_TRUE(d.behind);
    // The side away from the obstacle.
    d = BBPAvoidCollisionInfantery::dodgePoint(P, Pos2(-3, 5), Vec2(0, 1), Vec2(0, -1));
    EXPECT_GT(d.point.x, 0.0f);
    d = BBPAvoidCollisionInfantery::dodgePoint(P, Pos2(3, 5), Vec2(0, 1), Vec2(0, -1));
    EXPECT_LT(d.point.x, 0.0f);
    const Vec2 unit = BBPAvoidCollisionInfantery::normalised(Vec2(0.6f, 0.8f));
    // Exact equality on purpose: a vector that already has unit length comes back unchanged, while
    // one as short as 1e-8 becomes zero instead of being scaled up.
    EXPECT_EQ(unit.x, 0.6f);
    EXPECT_EQ(BBPAvoidCollisionInfantery::normalised(Vec2(1e-8f, 0)).x, 0.0f);
    EXPECT_FLOAT_EQ(BBPAvoidCollisionInfantery::normalised(Vec2(3, 4)).y, 0.8f);
}

TEST_F(InfantryAvoidTest, NoPlanWithoutAMovingObstacleOrAnInitiation)
{
    box(Pos2(0, 0), Pos2(1000, 1000));
    ASSERT_NE(dodge(), nullptr);
    // A plan exists at this point, so the null plan checked below shows that a decision without a
    // result also takes the earlier plan from the bot.
    obstacle.information.plugIns.erase(IPKMobile);
    EXPECT_EQ(dodge(), nullptr);
    EXPECT_EQ(bot->getPlan(), nullptr) << "the old plan goes first";
    obstacle.withMobile();
    avoid.init(bot.get(), Vec3(), obstacle.handle() + 1000, Vec3(), 1.0f);
    EXPECT_EQ(decide(avoid), nullptr) << "an obstacle that is gone";
    BotScript* plan = dodge();
    ASSERT_NE(plan, nullptr);
    EXPECT_NE(dodge(), nullptr) << "every call builds anew";
    avoid.unInit(bot.get());
    EXPECT_EQ(decide(avoid), nullptr);
    auto made = this->made("BBPAvoidCollisionInfantery", 3);
    EXPECT_NE(dynamic_cast<BBPAvoidCollisionInfantery*>(made.get()), nullptr);
}

} // namespace
} // namespace vhtest::ai
