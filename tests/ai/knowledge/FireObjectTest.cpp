// Fire objects: which points lie near the line of a shot, on the ground
// plane and past both its ends, and the danger a shot stands for.
#include <gtest/gtest.h>

#include <memory>

#include "ai/knowledge/FireObject.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos3;
using kelv::vh::ai::FireObject;

TEST(FireObjectTest, PointsNearTheLineOfFire)
{
    const struct {
        Pos3 origin, target, point;
        float radius;
        bool within;
    } cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 50, 2}, 2.0f, true},
        {{0, 0, 0}, {10, 0, 0}, {5, 50, 2}, 1.9f, false},
        {{0, 0, 0}, {10, 0, 0}, {-20, 0, 1}, 1.0f, true},
        {{0, 0, 0}, {10, 0, 0}, {300, -4, -0.5f}, 0.5f, true},
        {{3, 0, 3}, {6, 0, 6}, {0, 0, 2}, 1.0f, false},
        {{3, 0, 3}, {6, 0, 6}, {0, 0, 1}, 0.75f, true},
        // Straight up: no direction on the ground, so every point is on it.
        {{1, 0, 1}, {1, 30, 1}, {500, 0, -500}, 0.0f, true},
    };
    for (const auto& c : cases) {
        const auto fire = std::unique_ptr<FireObject>(new FireObject(c.origin, c.target, nullptr, false, 0.0f, 1.0f));
        ASSERT_NE(fire, nullptr);
        EXPECT_EQ(fire->isWithinRadius(c.point, c.radius), c.within)
            << c.point.x << "," << c.point.z << " r " << c.radius;
    }
}

TEST(FireObjectTest, ADangerStandsForItsShotsOrigin)
{
    const float strengths[FireObject::c_battleStrengths] = {1, 2, 3, 4, 5, 6};
    const auto fire =
        std::unique_ptr<FireObject>(new FireObject(Pos3(1, 2, 3), Pos3(4, 5, 6), strengths, true, 7.0f, 1.0f));
    EXPECT_EQ(fire->battleStrengths[5], 6.0f);
    kelv::vh::ai::FireDanger danger(fire.get());
    Pos3 at;
    EXPECT_TRUE(danger.getPosition(at));
    EXPECT_EQ(at, Pos3(1, 2, 3));
    kelv::vh::ai::FireDanger none(nullptr);
    at = Pos3(9, 9, 9);
    EXPECT_FALSE(none.getPosition(at));
    EXPECT_EQ(at, Pos3(9, 9, 9));
    EXPECT_TRUE(danger == kelv::vh::ai::FireDanger(fire.get()));
    EXPECT_FALSE(danger == none);
    // Two that stand for nothing are no danger seen again: a bot must not keep hiding from it.
    EXPECT_FALSE(none == kelv::vh::ai::FireDanger(nullptr));
}

} // namespace
} // namespace vhtest::ai
