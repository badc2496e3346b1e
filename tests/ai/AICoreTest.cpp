// The AI's pool, checkpoint ring, information handles, interface instances
// and the one shared operation of AI objects.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ai/core/AIIds.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAITimer.h"
#include "ai/core/MemoryPool.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakeGameLink.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VH_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VH_TEST_ASAN)
#define VH_TEST_ASAN 1
#endif
#ifdef VH_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

using namespace kelv::vh::ai;

TEST(AIMemoryPool, ABlockHandsOutItsSlotsInOrderAndFreedSlotsComeBackFirstInFirstOut)
{
    // Each block holds twenty 24-byte slots, so the twenty allocations below use up exactly one
    // block.
    MemoryPool pool(24, 20);
    std::vector<unsigned char*> slots;
    for (int i = 0; i < 20; ++i)
        slots.push_back(static_cast<unsigned char*>(pool.allocate(24)));
    EXPECT_EQ(pool.getBlockCount(), 1u);
    for (int i = 1; i < 20; ++i)
        EXPECT_GT(slots[static_cast<std::size_t>(i)], slots[static_cast<std::size_t>(i - 1)]);
    // Slot 7 is freed before slot 3, so the expected order 7, 3 tells a queue of free slots from a
    // stack, which would hand back slot 3 first.
    pool.deallocate(slots[7], 24);
    pool.deallocate(slots[3], 24);
    EXPECT_EQ(pool.allocate(24), slots[7]);
    EXPECT_EQ(pool.allocate(24), slots[3]);
    EXPECT_EQ(pool.getBlockCount(), 1u);
    // Both freed slots are out again, so twenty are live and this twenty-first request has to open
    // a second block.
    pool.allocate(24);
    EXPECT_EQ(pool.getBlockCount(), 2u);
}

TEST(AIMemoryPool, OtherSizesGoToTheHeap)
{
    MemoryPool pool(16, 4);
    // The pool's slots are 16 bytes, so a request for 200 bypasses them. The block count stays 0
    // because no block is made until a slot-sized request arrives.
    void* big = pool.allocate(200);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(pool.getBlockCount(), 0u);
    pool.deallocate(big, 200);
    // Null with the pool's own slot size must be ignored; queued as a free slot, it would later be
    // handed out as memory.
    pool.deallocate(nullptr, 16);
    EXPECT_EQ(pool.getBlockCount(), 0u);
}

TEST(AIMemoryPool, APoolAtItsBlockLimitWithNoFreeSlotGivesNull)
{
    // The search nodes: 28 blocks of 4096.
    MemoryPool pool(8, 4096, 28);
    void* last = nullptr;
    // 28 x 4096 is 114688 slots, so the loop ends with the last permitted block full.
    for (int i = 0; i < 28 * 4096; ++i)
        last = pool.allocate(8);
    EXPECT_NE(last, nullptr);
    EXPECT_EQ(pool.allocate(8), nullptr);
    // With every other slot in use, the one freed here is the only one the pool can give, so the
    // next call must return the same address.
    pool.deallocate(last, 8);
    EXPECT_EQ(pool.allocate(8), last);
}

// Under the address sanitizer a free slot is unaddressable from its first
// byte, so that a use after free of a pooled object is reported; a slot
// handed out again is whole.
TEST(AIMemoryPool, AFreeSlotCannotBeTouchedUntilItIsHandedOutAgain)
{
#ifndef VH_TEST_ASAN
    GTEST_SKIP() << "only the address sanitizer sees poisoned memory";
#else
    // Three slots for two early allocations leave one never used, which the order check on the
    // third allocation relies on.
    MemoryPool pool(24, 3);
    auto* first = static_cast<unsigned char*>(pool.allocate(24));
    auto* second = static_cast<unsigned char*>(pool.allocate(24));
    EXPECT_EQ(__asan_region_is_poisoned(first, 24), nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(second, 24), nullptr);
    pool.deallocate(second, 24);
    // __asan_region_is_poisoned returns the first poisoned address in the range, or null when
    // there is none. Getting the slot's own start back therefore means that even its first byte is
    // poisoned.
    EXPECT_EQ(__asan_region_is_poisoned(second, 24), second);
    EXPECT_EQ(__asan_region_is_poisoned(first, 24), nullptr) << "its neighbour in use";
    auto* third = static_cast<unsigned char*>(pool.allocate(24));
    EXPECT_NE(third, second) << "the block's unused slot comes first";
    EXPECT_EQ(__asan_region_is_poisoned(third, 24), nullptr);
    EXPECT_EQ(pool.allocate(24), second);
    EXPECT_EQ(__asan_region_is_poisoned(second, 24), nullptr);
    // Writing the last of the 24 bytes would make the sanitizer abort if the slot had been
    // unpoisoned only in part.
    second[23] = 1;
    for (unsigned char* p : {first, second, third})
        pool.deallocate(p, 24);
#endif
}

TEST(AICheckpoints, TheRingKeepsTheLastEight)
{
    // The ring is global state that other tests may already have moved, so positions are checked
    // relative to where it stands now.
    const int start = currentCheckpoint;
    for (int i = 0; i < 9; ++i)
        checkpointPassed("AIBotActionPlan/BAPAIdle", 100 + i);
    // The mask wraps the index within eight entries: from 5, nine steps give 14, and 14 & 7 is 6.
    // The index names the entry written last, which is why the ninth number, 108, is found there.
    EXPECT_EQ(currentCheckpoint, (start + 9) & 7);
    EXPECT_EQ(codeCheckpointsInt[currentCheckpoint], 108);
    checkpointPassed("AI Begin");
    EXPECT_STREQ(codeCheckpointsStr[currentCheckpoint], "AI Begin");
    // A call without a number must store 0. This entry last held 101 from the loop above, so a
    // number left in place would show.
    EXPECT_EQ(codeCheckpointsInt[currentCheckpoint], 0);
}

TEST(InformationHandles, FreedHandlesGoStaleAndSlotsAreReusedInOrder)
{
    InformationPool pool;
    vhtest::FakeInformation a, b;
    const unsigned first = pool.allocateHandle(&a);
    // Slots count from 1, which leaves handle 0 free to mean no information.
    EXPECT_EQ(first, 1u);
    const unsigned second = pool.allocateHandle(&b);
    EXPECT_EQ(pool.get(second), &b);
    pool.freeHandle(first);
    EXPECT_EQ(pool.get(first), nullptr);
    pool.freeHandle(first); // stale: ignored
    EXPECT_EQ(pool.get(0), nullptr);
    // Slot 1 waits behind every slot never used.
    for (unsigned slot = 3; slot <= 65535; ++slot)
        pool.allocateHandle(&a);
    // The upper 16 bits count a slot's reuse and the lower 16 hold the slot, so slot 1 comes back
    // as 65537 and the old handle 1 no longer matches it.
    EXPECT_EQ(pool.allocateHandle(&b), (1u << 16) | 1u);
    // All 65535 slots are now taken, and a full pool answers 0. Had the repeated free above queued
    // slot 1 twice, this call would still find a slot.
    EXPECT_EQ(pool.allocateHandle(&b), 0u);
}

TEST(AIInstances, TheLastMadeIsTheInstanceAndOnlyItClearsIt)
{
    auto first = std::make_unique<vhtest::FakeAITimer>();
    auto second = std::make_unique<vhtest::FakeAITimer>();
    EXPECT_EQ(IAITimer::instance, second.get());
    // Destroying the older timer must leave the pointer alone, because it now names the newer one.
    first.reset();
    EXPECT_EQ(IAITimer::instance, second.get());
    second.reset();
    EXPECT_EQ(IAITimer::instance, nullptr);
}

TEST(AIObjects, PartsOfOneHierarchyShareTheirParent)
{
    vhtest::AITestObject hull, turret, other;
    // The hull has no parent and the turret hangs from it, so both lead to the hull, whichever of
    // the two asks.
    turret.m_parent = &hull;
    vhtest::FakeAIObject a, b, c, none;
    a.object = &hull;
    b.object = &turret;
    c.object = &other;
    EXPECT_TRUE(a.hasSameParentObject(&b));
    EXPECT_TRUE(b.hasSameParentObject(&a));
    EXPECT_FALSE(a.hasSameParentObject(&c));
    EXPECT_FALSE(none.hasSameParentObject(&a));
    vhtest::FakeAIObject alsoNone;
    // Two AI objects without an object compare as equal, while one with and one without do not;
    // callers cannot take true as proof that an object exists.
    EXPECT_TRUE(none.hasSameParentObject(&alsoNone));
}

TEST(AIIds, TheAIsIdsAreDistinct)
{
    // A set drops duplicates, so five ids that leave five members are all different.
    const std::set<u32> ids{IID_IAIObject, CID_DummyObjectTemplate, IID_IWeapon, CID_Weapon, CID_AIObject};
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(IID_IAIObject, 9990001u);
    EXPECT_EQ(CID_DummyObjectTemplate, 9990003u);
}
