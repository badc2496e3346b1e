// The information handle pool: first-in-first-out reuse, generations that
// make old handles resolve to null, and a replay against a plain Python
// model under random allocation and freeing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ai/knowledge/InformationPool.h"
#include "support/TempDir.h"

namespace vhtest::ai {
namespace {

using Pool = kelv::sarn::SpHandlePool<std::uint32_t, 65535>;

// Returns what the command writes to its standard output; error output is included only if the
// command redirects it. Without a pipe the text returned cannot equal the expected "ok" line, so
// the caller's check fails.
std::string run(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "no python3";
    std::string out;
    char buffer[4096];
    // The count from fread bounds each append, as the buffer has no terminating zero. A count of 0
    // ends the loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

TEST(InformationHandleTest, SlotsComeBackLastAndWithTheNextGeneration)
{
    auto pool = std::make_unique<Pool>();
    std::uint32_t value = 7;
    // A handle holds its slot in the low 16 bits and its generation in the high 16, so in
    // generation 0 the handle equals the slot number.
    EXPECT_EQ(pool->allocateHandle(&value), 1u);
    EXPECT_EQ(pool->allocateHandle(&value), 2u);
    pool->freeHandle(1);
    EXPECT_EQ(pool->get(1), nullptr);
    EXPECT_FALSE(pool->setObject(1, &value));
    // If it did, slot 1 would stand in the free list twice and be handed to two owners.
    pool->freeHandle(1); // a second free changes nothing
    // Slot 1 waits behind every slot that was free before it.
    for (std::uint32_t slot = 3; slot <= 65535; ++slot)
        ASSERT_EQ(pool->allocateHandle(&value), slot);
    // 65537 is 1 << 16 | 1: slot 1 again, in generation 1.
    EXPECT_EQ(pool->allocateHandle(&value), 65537u);
    EXPECT_EQ(pool->allocateHandle(&value), 0u) << "the 65536th live handle has no slot";
    EXPECT_EQ(pool->get(0), nullptr);

    // Slot 40 is now the only free one, so it comes straight back, and the pool is full again
    // after that.
    pool->freeHandle(40);
    EXPECT_EQ(pool->allocateHandle(&value), 1u << 16 | 40u);
    EXPECT_EQ(pool->allocateHandle(&value), 0u);
}

TEST(InformationHandleTest, AnEmptiedHandleKeepsItsSlotUntilFreed)
{
    auto pool = std::make_unique<Pool>();
    std::uint32_t a = 1;
    std::uint32_t b = 2;
    const std::uint32_t h = pool->allocateHandle(&a);
    EXPECT_TRUE(pool->setObject(h, &b));
    EXPECT_EQ(pool->get(h), &b);
    // From here get returns null for a handle that is still allocated, so a null answer alone does
    // not tell an emptied handle from a freed one.
    EXPECT_TRUE(pool->setObject(h, nullptr));
    EXPECT_EQ(pool->get(h), nullptr);
    EXPECT_EQ(pool->allocateHandle(&a), 2u);
    pool->freeHandle(h);
    EXPECT_EQ(pool->get(h), nullptr);
    EXPECT_EQ(pool->get(0xFFFFFFFFu), nullptr);
}

TEST(InformationHandleTest, AgreesWithAPlainModelUnderRandomUse)
{
    TempDir temp;
    const std::string path = temp / "handles.txt";
    std::ofstream out(path);
    auto pool = std::make_unique<Pool>();
    // The pool's object pointers name allocations by serial number.
    std::vector<std::uint32_t> serials(2'000'000);
    std::uint32_t next = 0;
    std::vector<std::uint32_t> live;
    std::vector<std::uint32_t> issued;
    std::mt19937 random(61);
    // Phases that fill the pool, drain it and churn one slot many times,
    // so generations wrap and the free list empties and refills.
    const struct { int steps; int allocatePercent; } phases[] = {
        {80'000, 90}, {40'000, 20}, {30'000, 50}, {70'000, 95}, {60'000, 10}, {20'000, 50}};
    for (const auto& phase : phases)
        for (int i = 0; i < phase.steps; ++i) {
            const unsigned roll = random() % 100;
            if (roll < static_cast<unsigned>(phase.allocatePercent)) {
                // Serials start at 1, which leaves 0 free to mean "nothing found" in the log.
                serials[next] = next + 1;
                const std::uint32_t h = pool->allocateHandle(&serials[next]);
                // Counts failed allocations as well, so a serial is the number of the attempt, not
                // of the success.
                ++next;
                out << "a=" << h << '\n';
                if (h != 0) {
                    live.push_back(h);
                    issued.push_back(h);
                }
            } else if (roll < 97 && !live.empty()) {
                const std::size_t k = random() % live.size();
                const std::uint32_t h = live[k];
                // Filling the gap with the last entry removes one without shifting the rest; the
                // order of this list does not matter.
                live[k] = live.back();
                live.pop_back();
                pool->freeHandle(h);
                out << "f " << h << "=0\n";
            } else {
                // Old, live or made-up handles, freed or looked up.
                std::uint32_t h = random();
                if (!issued.empty() && random() % 2 == 0)
                    h = issued[random() % issued.size()];
                if (random() % 4 == 0) {
                    pool->freeHandle(h);
                    // The handle picked may be live. Left in the list, it would be freed a second
                    // time later as if it were still held; for an old or made-up handle nothing is
                    // erased.
                    std::erase(live, h);
                    out << "f " << h << "=0\n";
                } else {
                    const std::uint32_t* found = pool->get(h);
                    out << "g " << h << '=' << (found ? *found : 0u) << '\n';
                }
            }
        }
    for (std::uint32_t h : live) {
        const std::uint32_t* found = pool->get(h);
        out << "g " << h << '=' << (found ? *found : 0u) << '\n';
    }
    // Closing flushes the log, which must be complete on disk before the model reads it.
    out.close();
    // Error output is merged in, so a Python traceback breaks the match and shows up in the
    // failure message.
    EXPECT_EQ(run("python3 " VH_TESTS_DIR "/ai/knowledge/handle_pool_model.py '" + path + "' 2>&1"), "ok\n");
}

TEST(InformationHandleTest, AllOnesIsNeverIssued)
{
    auto pool = std::make_unique<Pool>();
    std::uint32_t value = 0;
    for (std::uint32_t slot = 1; slot <= 65535; ++slot)
        pool->allocateHandle(&value);
    // Churn the last slot through every generation.
    std::uint32_t h = 65535;
    for (int round = 0; round < 65536; ++round) {
        ASSERT_NE(h, 0xFFFFFFFFu);
        ASSERT_EQ(pool->get(h), &value);
        pool->freeHandle(h);
        h = pool->allocateHandle(&value);
    }
    // Generations 0 to 0xFFFE are 65,535 values, so round 65,535 is back at generation 0 and the
    // last round reaches 1. With all 65,536 values in use it would end at 0.
    EXPECT_EQ(h >> 16, 1u) << "generation 0xFFFF is skipped, so the count wraps one sooner";
}

} // namespace
} // namespace vhtest::ai
