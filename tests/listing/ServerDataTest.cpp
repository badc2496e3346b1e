// The server data store: its order, its number reading and its sections.
#include <gtest/gtest.h>

#include "listing/ServerData.h"

using kelv::matchmaking::KT_BASIC;
using kelv::matchmaking::KT_INFO;
using kelv::matchmaking::KT_PLAYERS;
using kelv::matchmaking::ServerData;

// Capitals sort before small letters, so gameId comes before gamemode, and a key that is the start
// of another, like map, comes before it.
TEST(ServerData, OrdersByIndexThenByKeyByteForByte)
{
    ServerData store;
    for (const char* key : {"mapname", "gamemode", "mapId", "gameId", "averageFPS", "active_mods", "map"})
        store.addData(KT_INFO, key, "x");
    std::vector<std::string> keys;
    for (const auto& [at, value] : store.getMapFromKey(KT_INFO))
        keys.push_back(at.second);
    EXPECT_EQ(keys, (std::vector<std::string>{"active_mods", "averageFPS", "gameId", "gamemode", "map", "mapId",
                                              "mapname"}));

    // Added in reverse: 2 must come before 10 as a number, where text order would put 10 first,
    // and the index outweighs the keys a and z.
    store.addData(KT_PLAYERS, 10, "a", "ten");
    store.addData(KT_PLAYERS, 2, "z", "two");
    EXPECT_EQ(store.getMapFromKey(KT_PLAYERS).begin()->second, "two");
}

// Reading stops at the first character that is no digit, so 64abc is 64 and x1 is 0. Values beyond
// 32 bits stop at the nearest limit instead of wrapping.
TEST(ServerData, ReadsNumbersAsStrtolAndMissingKeysAsEmpty)
{
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"64abc", 64}, {" -3", -3}, {"", 0}, {"x1", 0}, {"+7", 7}, {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN}};
    ServerData store;
    for (const auto& c : cases) {
        store.addData(KT_INFO, "n", c.text);
        EXPECT_EQ(store.getIntData(KT_INFO, "n"), c.value) << c.text;
    }
    EXPECT_EQ(store.getStringData(KT_INFO, "missing"), "");
    EXPECT_EQ(store.getIntData(KT_INFO, "missing"), 0);
}

TEST(ServerData, RewritesKeepOneEntryAndOtherTypesAreTheBasicSection)
{
    ServerData store;
    store.addData(KT_INFO, "hostname", "first");
    store.addData(KT_INFO, "hostname", "second");
    EXPECT_EQ(store.getMapFromKey(KT_INFO).size(), 1u);
    EXPECT_EQ(store.getStringData(KT_INFO, "hostname"), "second");

    // Types outside the five sections, on either side, land in section 0. The address comparison
    // below shows that it is the same map, not a copy.
    store.addData(9, "k", "v");
    store.addData(-1, "j", "w");
    EXPECT_EQ(store.getStringData(KT_BASIC, "k"), "v");
    EXPECT_EQ(store.getStringData(0, "j"), "w");
    EXPECT_EQ(&store.getMapFromKey(5), &store.getMapFromKey(KT_BASIC));
}
