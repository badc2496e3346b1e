/*
 * Checks the chained hash tables: keys that ignore case against exact keys, lookup through a
 * precomputed bucket, and duplicates in one chain. An insert puts its node at the head of a chain
 * without replacing an equal key, and get and remove act on the first match, so a newer entry
 * hides an older one until it is removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Hash.h"

using namespace kelv::sarn;

TEST(Hash, NoCaseNamesAndExactNetworkableKeys)
{
    NoCaseStringHash<int> names(3011);
    StringHash<int> exact(3011);
    names.insert("Soldier", 1);
    exact.insert("Soldier", 1);

    const struct {
        const char* key;
        bool inNames;
        bool inExact;
    } cases[] = {
        {"Soldier", true, true},
        {"soldier", true, false},
        {"SOLDIER", true, false},
        {"Soldie", false, false},
        {"Soldier ", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A miss must leave the output as it was, so -1 has to survive it.
        int value = -1;
        EXPECT_EQ(names.get(c.key, value), c.inNames);
        EXPECT_EQ(value, c.inNames ? 1 : -1);
        EXPECT_EQ(names.exists(c.key), c.inNames);
        EXPECT_EQ(names.exists(c.key, names.getBucket(c.key)), c.inNames);
        EXPECT_EQ(exact.exists(c.key), c.inExact);
    }
    // The bucket is the case-folded hash modulo the bucket count.
    EXPECT_EQ(names.getBucket("SOLDIER"), calcStringHashValueNoCase("soldier") % 3011);
    // The overload with a bucket searches just the chain it is given, so a stored key is not found
    // through the neighbouring bucket.
    EXPECT_FALSE(names.exists("Soldier", (names.getBucket("Soldier") + 1) % 3011));
    EXPECT_FALSE(names.exists("Soldier", 5000)) << "a bucket past the table is not read";
}

TEST(Hash, ChainsShadowRemoveAndClear)
{
    // One bucket puts every key in one chain.
    NoCaseStringHash<int> h(1);
    for (int i = 0; i < 50; ++i)
        h.insert("key" + std::to_string(i), i);
    h.insert("KEY7", 700); // head of the chain: found first
    EXPECT_EQ(h.size(), 51u);

    int v = 0;
    ASSERT_TRUE(h.get("key7", v));
    EXPECT_EQ(v, 700);
    EXPECT_TRUE(h.remove("key7"));
    ASSERT_TRUE(h.get("key7", v));
    EXPECT_EQ(v, 7) << "removing the newer node shows the older one";
    EXPECT_TRUE(h.remove("Key7"));
    EXPECT_FALSE(h.remove("key7"));
    EXPECT_FALSE(h.get("key7", v));
    // key49 lies near the head and key0 at the tail, so both being found shows that unlinking key7
    // between them kept the chain whole.
    ASSERT_TRUE(h.get("key49", v));
    EXPECT_EQ(v, 49);
    ASSERT_TRUE(h.get("key0", v));
    EXPECT_EQ(v, 0);

    int visited = 0;
    h.forEach([&](const std::string&, int) { ++visited; });
    // 51 inserts less the two removals leave 49.
    EXPECT_EQ(visited, 49);

    h.clear();
    EXPECT_EQ(h.size(), 0u);
    EXPECT_FALSE(h.exists("key1"));
    // A cleared table keeps working and takes new keys.
    h.insert("again", 1);
    EXPECT_TRUE(h.exists("AGAIN"));

    Hash<std::string, int, StringHashFunc> zero(0); // no division by zero
    zero.insert("x", 1);
    EXPECT_TRUE(zero.exists("x"));
}
