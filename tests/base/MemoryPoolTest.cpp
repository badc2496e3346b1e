#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "base/ClassManager.h"
#include "base/MemoryPool.h"
#include "base/SmartPtr.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;

namespace {

using PoolPtr = SmartPtr<IMemoryPool>;

PoolPtr makePool(int elementSize, int blockBytes)
{
    return PoolPtr::adopt(createMemoryPool(elementSize, blockBytes, false, 0));
}

} // namespace

TEST(MemoryPool, ElementSizeRoundingAndBlockLayout)
{
    const struct {
        int elementSize;
        int blockBytes;
        unsigned rounded;
        unsigned perBlock;
    } cases[] = {
        {1, 64, 4, 16}, {4, 64, 4, 16}, {5, 64, 8, 8}, {13, 100, 16, 6}, {256, 262144, 256, 1024},
        {64, 10, 64, 1}, // a block smaller than an element still holds one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elementSize);
        PoolPtr pool = makePool(c.elementSize, c.blockBytes);
        ASSERT_TRUE(pool);
        EXPECT_EQ(pool->getElementSize(), c.rounded);
        EXPECT_EQ(pool->getElementsPerBlock(), c.perBlock);
    }
    vhtest::DebugRecorder rec; // invalid layouts are refused with a warning
    EXPECT_FALSE(makePool(0, 64));
    EXPECT_FALSE(makePool(-8, 64));
    EXPECT_FALSE(makePool(8, -1));
    EXPECT_FALSE(PoolPtr::adopt(createMemoryPool(8, 64, false, 0xBADC1A55))) << "unknown class";
}

TEST(MemoryPool, FullBlocksChainAndFreedElementsReturn)
{
    PoolPtr poolItf = makePool(6, 32); // 8-byte elements, 4 a block
    ASSERT_TRUE(poolItf);
    auto* pool = static_cast<MemoryPool*>(poolItf.get());

    std::set<void*> seen;
    void* elements[10];
    for (int i = 0; i < 10; ++i) {
        elements[i] = pool->alloc(8);
        ASSERT_NE(elements[i], nullptr);
        EXPECT_TRUE(seen.insert(elements[i]).second) << "element handed out twice";
        std::memset(elements[i], 0xAB, 8); // the whole element is usable
        EXPECT_TRUE(pool->owns(elements[i]));
    }
    EXPECT_EQ(pool->getChainLength(), 3u);

    // An element of a chained pool goes back to that pool and is handed out again.
    pool->free(elements[9]);
    pool->free(elements[1]);
    EXPECT_EQ(pool->alloc(4), elements[1]);
    EXPECT_EQ(pool->alloc(8), elements[9]);
    EXPECT_EQ(pool->getChainLength(), 3u);

    // Larger requests come from the heap and go back there (ASan checks both).
    void* big = pool->alloc(9);
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(pool->owns(big));
    std::memset(big, 0, 9);
    pool->free(big);
    pool->free(nullptr);

    // A pointer into the middle of an element is refused, the free list stays sound.
    {
        vhtest::DebugRecorder rec;
        pool->free(static_cast<char*>(elements[0]) + 4);
        EXPECT_EQ(rec.texts(c_DTError).size(), 1u);
    }
    pool->free(elements[0]);
    EXPECT_EQ(pool->alloc(8), elements[0]);
    void* fresh = pool->alloc(8);
    EXPECT_EQ(seen.count(fresh), 0u) << "only whole elements went back";
    // Release frees every block of the chain; ASan reports any left over.
}

TEST(MemoryPool, LongChainsHandOutTheFirstPoolWithRoom)
{
    // One element a block: every element is a pool of its own, past 64 pools.
    PoolPtr poolItf = makePool(8, 8);
    ASSERT_TRUE(poolItf);
    auto* pool = static_cast<MemoryPool*>(poolItf.get());
    std::vector<void*> elements;
    for (int i = 0; i < 200; ++i)
        elements.push_back(pool->alloc(8));
    EXPECT_EQ(pool->getChainLength(), 200u);
    for (int i : {150, 70, 3, 199})
        pool->free(elements[static_cast<std::size_t>(i)]);
    for (int i : {3, 70, 150, 199})
        EXPECT_EQ(pool->alloc(8), elements[static_cast<std::size_t>(i)]) << i;
    void* next = pool->alloc(8);
    EXPECT_EQ(pool->getChainLength(), 201u);
    EXPECT_TRUE(pool->owns(next));
    for (void* e : elements)
        pool->free(e);
    pool->free(next);
    EXPECT_EQ(pool->alloc(8), elements[0]);
}
