// A fire arm's refill: whole rounds reloaded, the fraction carried to the
// next refill, and nothing for a refill below none or of no number.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ai/knowledge/Weapon.h"

namespace vhtest::ai {
namespace {

using kelv::vh::ai::WeaponFireArm;

TEST(WeaponRefillTest, QuarterRefillsCarryTheirFractions)
{
    float remainder = 0.0f;
    std::vector<int> reloaded;
    for (int i = 0; i < 4; ++i)
        reloaded.push_back(WeaponFireArm::refillUnits(10, 0.25f, remainder));
    EXPECT_EQ(reloaded, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(remainder, 0.0f);
}

TEST(WeaponRefillTest, OddRefillsReloadNothingAndCarryNoPoison)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        int refill;
        float fraction;
        float remainder;
        int units;
        float remainderAfter;
    } cases[] = {
        {"below none", 10, -0.5f, 0.5f, 0, 0.5f},
        {"no number", 10, nan, 0.5f, 0, 0.0f},
        {"no refill", 0, 1.0f, 0.25f, 0, 0.25f},
        {"infinite", 10, std::numeric_limits<float>::infinity(), 0.0f, 0, 0.0f},
        {"huge", 1000, 1e30f, 0.0f, 1'000'000'000, 0.0f},
        {"full", 30, 1.0f, 0.0f, 30, 0.0f},
    };
    for (const auto& c : cases) {
        float remainder = c.remainder;
        EXPECT_EQ(WeaponFireArm::refillUnits(c.refill, c.fraction, remainder), c.units) << c.name;
        EXPECT_EQ(remainder, c.remainderAfter) << c.name;
    }
}

} // namespace
} // namespace vhtest::ai
