// The plan of update slots for ten frequency levels.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/DebugRecorder.h"
#include "world/FrequencyManager.h"

namespace vhtest::world {
namespace {

using kelv::sarn::world::FrequencyManager;

TEST(FrequencyManagerTest, ThirtyHertzSpreadsTenLevelsOverFiveHundredTwelveSlots)
{
    FrequencyManager manager;
    const float t = 1.0f / 30.0f;
    FrequencyManager::Slots slots;
    ASSERT_TRUE(manager.getUpdateList(t, slots));
    ASSERT_EQ(slots.size(), 512u);
    ASSERT_EQ(slots[0].size(), 10u);
    EXPECT_EQ(slots[256].size(), 9u);
    EXPECT_EQ(slots[128].size(), 8u);
    // Each level receives t / c[k] per due slot, levels from 9 down.
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_NEAR(slots[0][9 - k], t / static_cast<float>(1 << k), 1e-6f) << "level " << k;
    float total = 0.0f;
    for (std::size_t j = 1; j < slots.size(); j += 2) {
        ASSERT_EQ(slots[j].size(), 1u) << j;
        EXPECT_NEAR(slots[j][0], t / 512.0f, 1e-7f);
    }
    // Level 9 sees the whole span over the cycle.
    for (const auto& slot : slots)
        total += slot[0];
    EXPECT_NEAR(total, t, 1e-5f);

    // A second call appends to what the slots hold.
    ASSERT_TRUE(manager.getUpdateList(t, slots));
    EXPECT_EQ(slots.size(), 512u);
    EXPECT_EQ(slots[0].size(), 20u);
    EXPECT_EQ(slots[1].size(), 2u);
}

TEST(FrequencyManagerTest, SlotCountFollowsTheBaseFrequency)
{
    struct Case {
        float base;
        float span;
        std::size_t slots;
    };
    // c[9] is the smallest power of two, at least 256, with c / t >= B * 512 / 3.
    for (const Case& c : {Case{60.0f, 1.0f / 30.0f, 512}, Case{60.0f, 1.0f / 60.0f, 256},
                          Case{60.0f, 0.1f, 1024}, Case{30.0f, 1.0f / 30.0f, 256}, Case{120.0f, 1.0f / 30.0f, 1024}}) {
        FrequencyManager manager;
        manager.setBaseFrequency(c.base);
        FrequencyManager::Slots slots(3000, std::vector<float>{1.0f});
        ASSERT_TRUE(manager.getUpdateList(c.span, slots));
        EXPECT_EQ(slots.size(), c.slots) << c.base << " " << c.span;
        EXPECT_EQ(slots[0].size(), 11u); // the old entry kept, ten new values
    }
}

TEST(FrequencyManagerTest, RefusesSpansThatNeverEndTheCount)
{
    DebugRecorder debug;
    const float inf = std::numeric_limits<float>::infinity();
    FrequencyManager manager;
    for (float span : {0.0f, -1.0f, inf, -inf, std::nanf("")}) {
        FrequencyManager::Slots slots(2);
        EXPECT_FALSE(manager.getUpdateList(span, slots)) << span;
        EXPECT_EQ(slots.size(), 2u);
    }
    manager.setBaseFrequency(inf);
    FrequencyManager::Slots slots;
    EXPECT_FALSE(manager.getUpdateList(0.1f, slots));
    EXPECT_TRUE(slots.empty());
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 6u);
}

} // namespace
} // namespace vhtest::world
