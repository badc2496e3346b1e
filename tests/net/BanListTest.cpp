/*
 * Checks how ban entries are made from a text and a ban time, listed, saved, looked up and swept
 * away. The current time is an argument of the calls, so expiry is tested with fixed numbers and
 * without waiting. A ban time becomes a kind and an absolute expiry when an entry is added;
 * listing turns the expiry back into time left for display, or writes it as it is for saving.
 * Expired entries stay in the list until a sweep reaches them. Each test builds its own lists.
 */
#include "net/BanList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "support/DebugRecorder.h"

using namespace kelv::sarn::io;

namespace {
// Lies below 2^31, so the small offsets added in the tests fit the unsigned 32-bit expiry.
constexpr std::int64_t c_now = 1800000000;
}

TEST(BanList, ParsesBanTimes)
{
    struct Row {
        const char* text;
        bool ok;
        std::uint32_t kind;
        std::uint32_t expiry;
    };
    // A bare number counts seconds from now, while a colon marks an absolute expiry. Only leading
    // digits count: "12x" is 12 seconds and "abc" is 0, which expires at once. An absolute time
    // too large for 32 bits becomes the largest value. Negative times are refused, and the kind
    // and expiry in those rows are not compared.
    const Row rows[] = {
        {"", true, BanInfo::Permanent, 0},
        {"PERM", true, BanInfo::Permanent, 0},
        {"Round", true, BanInfo::Round, 0},
        {"60", true, BanInfo::Timed, std::uint32_t(c_now + 60)},
        {"12x", true, BanInfo::Timed, std::uint32_t(c_now + 12)},
        {"abc", true, BanInfo::Timed, std::uint32_t(c_now)},
        {":1000", true, BanInfo::Timed, 1000},
        {":0", true, BanInfo::Timed, 0},
        {":99999999999", true, BanInfo::Timed, 0xFFFFFFFFu},
        {"-5", false, 0, 0},
        {":-5", false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        BanInfo info;
        ASSERT_EQ(BanList::parseBanTime(r.text, c_now, info), r.ok);
        if (r.ok) {
            EXPECT_EQ(info.kind, r.kind);
            EXPECT_EQ(info.expiry, r.expiry);
        }
    }
}

TEST(BanList, ListsForDisplayAndSavesInAFormThatReadsBack)
{
    BanList list;
    ASSERT_TRUE(list.add("10.0.0.1", "perm", c_now));
    ASSERT_TRUE(list.add("10.0.0.2", "round", c_now));
    ASSERT_TRUE(list.add("10.0.0.3", "90", c_now));
    ASSERT_TRUE(list.add("10.0.0.4", ":3000000000", c_now)); // past 2^31: must not print negative
    EXPECT_FALSE(list.add("10.0.0.5", "-1", c_now));
    EXPECT_FALSE(list.contains("10.0.0.5"));

    std::vector<std::string> shown, saved;
    // Thirty seconds after adding, 90 has become 60 left, and 3000000000 - 1800000030 gives
    // 1199999970. The saved form keeps absolute times and leaves out the round ban.
    list.list(shown, true, "Key: ", "key:", c_now + 30);
    list.list(saved, false, "Key: ", "key:", c_now + 30);
    EXPECT_EQ(shown, (std::vector<std::string>{"Key: 10.0.0.1 Perm", "Key: 10.0.0.2 Round", "Key: 10.0.0.3 Time Left: 60",
                                               "Key: 10.0.0.4 Time Left: 1199999970"}));
    EXPECT_EQ(saved, (std::vector<std::string>{"key:10.0.0.1 Perm", "key:10.0.0.3 :1800000090",
                                               "key:10.0.0.4 :3000000000"}));

    // The part after the last blank is a ban time giving the same entry back.
    BanList again;
    for (const std::string& line : saved) {
        const std::string::size_type blank = line.rfind(' ');
        ASSERT_TRUE(again.add(line.substr(4, blank - 4), line.substr(blank + 1), c_now + 500));
    }
    std::vector<std::string> savedAgain;
    again.list(savedAgain, false, "Key: ", "key:", c_now + 500);
    EXPECT_EQ(savedAgain, saved);
}

TEST(BanList, SweepRemovesExpiredTimedEntriesTenAtATime)
{
    BanList list;
    // Counting from 100 gives all names three digits, so their order as text and as numbers agree.
    for (int i = 0; i < 25; ++i)
        list.add("k" + std::to_string(100 + i), "5", c_now);
    list.add("perm", "", c_now);
    list.add("round", "round", c_now);
    // An expiry of 0 is a timed entry that the sweep must leave alone, however late it is.
    list.add("noexpiry", ":0", c_now);
    list.add("later", "1000", c_now);
    ASSERT_EQ(list.size(), 29u);
    list.sweep(c_now + 4); // k100..k109 looked at, none expired yet
    EXPECT_EQ(list.size(), 29u);
    // Each sweep goes on after the last entry it looked at, wrapping at the end.
    std::vector<std::size_t> sizes;
    // The first round takes k110 to k119 and leaves 19. The second takes k120 to k124, passes the
    // four lasting entries and wraps to k100, leaving 13. The third takes k101 to k109 and leaves
    // 4.
    for (int i = 0; i < 3; ++i) {
        list.sweep(c_now + 5);
        sizes.push_back(list.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{19, 13, 4}));
    EXPECT_TRUE(list.contains("perm") && list.contains("round") && list.contains("noexpiry") && list.contains("later"));
}

TEST(BanList, TwentyFiveExpiredEntriesGoInThreeSweeps)
{
    BanList list;
    // "abc" expires at c_now itself, so this also shows that an entry is due as soon as the time
    // equals its expiry.
    for (int i = 0; i < 25; ++i)
        list.add("10.1.0." + std::to_string(i), "abc", c_now);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 3; ++i) {
        list.sweep(c_now);
        sizes.push_back(list.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{15, 5, 0}));
    list.sweep(c_now); // an empty list is fine
}

// The texts end up as lines of the saved ban-list script: anything that could
// start a line or a command of its own is refused with a Warning.
TEST(BanList, EntryTextsHoldOnlyWhatNamesTheirKind)
{
    struct Row {
        BanList::Holds holds;
        std::string text;
        bool ok;
    };
    // An address may carry one port made of digits; a missing host, an empty port or a second
    // colon is refused. Keys take letters and digits, but neither the dot nor the hyphen that an
    // address may hold.
    const Row rows[] = {
        {BanList::Addresses, "1.2.3.4", true},
        {BanList::Addresses, "1.2.3.4:5000", true},
        {BanList::Addresses, "host-7.example.org", true},
        {BanList::Addresses, "1.2.3.4\nquit", false},
        {BanList::Addresses, "1.2.3.4 quit", false},
        {BanList::Addresses, "1.2.3.4\"", false},
        {BanList::Addresses, "1.2.3.4:", false},
        {BanList::Addresses, "1.2.3.4:50a", false},
        {BanList::Addresses, "1.2.3.4:5000:1", false},
        {BanList::Addresses, ":5000", false},
        {BanList::Addresses, "", false},
        {BanList::Addresses, std::string(256, 'a'), false},
        {BanList::Keys, "0123abcDEF", true},
        {BanList::Keys, "abc\rdef", false},
        {BanList::Keys, "ab-cd", false},
        {BanList::Keys, "ab.cd", false},
        {BanList::Keys, "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // A new recorder per row, so that exactly one warning can be expected for each refused
        // text.
        vhtest::DebugRecorder recorder;
        BanList list(r.holds);
        EXPECT_EQ(list.add(r.text, "perm", c_now), r.ok);
        EXPECT_EQ(list.contains(r.text), r.ok);
        EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning).size(), r.ok ? 0u : 1u);
        // A refused text may itself contain a line break, which must not reach the warning
        // unchanged.
        for (const std::string& line : recorder.texts(kelv::sarn::c_DTWarning))
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
}

TEST(BanList, TimeLeftSaturatesInsteadOfWrapping)
{
    struct Row {
        const char* time;
        std::int64_t now;
        const char* shown;
    };
    // The time left is held to the signed 32-bit range. 2147484647 - 1000 is exactly the largest
    // value and one second less is shown as it is. With :1 and a clock at 2^40 the difference
    // stops at the smallest value, while :0 gives a plain -1800000000.
    const Row rows[] = {
        {":4294967295", 1000, "IP: a Time Left: 2147483647"},
        {"99999999999", c_now, "IP: a Time Left: 2147483647"},
        {":2147484647", 1000, "IP: a Time Left: 2147483647"},
        {":2147484646", 1000, "IP: a Time Left: 2147483646"},
        {":1", std::int64_t(1) << 40, "IP: a Time Left: -2147483648"},
        {":0", c_now, "IP: a Time Left: -1800000000"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.time);
        BanList list;
        ASSERT_TRUE(list.add("a", r.time, c_now));
        std::vector<std::string> shown;
        list.list(shown, true, "IP: ", "", r.now);
        EXPECT_EQ(shown, std::vector<std::string>{r.shown});
    }
}

// The address check looks resolved addresses up directly; the lookup must
// follow every way an entry comes and goes.
TEST(BanList, AddressCheckFollowsOverwritesRemovalsAndSweeps)
{
    // Sets only the outer two bytes; the addresses below match only if a new BanInfo holds zeros
    // in the middle two.
    const auto resolvedTo = [](unsigned char last) {
        BanInfo info;
        info.resolved = true;
        info.ip[0] = 10;
        info.ip[3] = last;
        return info;
    };
    const unsigned char one[4] = {10, 0, 0, 1}, two[4] = {10, 0, 0, 2};
    BanList list;
    ASSERT_TRUE(list.add("first", "perm", c_now, resolvedTo(1)));
    // With and without a port these are two entries for one resolved address, so removing one must
    // not lift the ban of the other.
    ASSERT_TRUE(list.add("first:80", "perm", c_now, resolvedTo(1)));
    ASSERT_TRUE(list.remove("first"));
    EXPECT_TRUE(list.bansAddress(one)); // the other entry still names it
    ASSERT_TRUE(list.add("first:80", "perm", c_now, resolvedTo(2)));
    EXPECT_FALSE(list.bansAddress(one));
    EXPECT_TRUE(list.bansAddress(two));
    ASSERT_TRUE(list.add("first:80", "perm", c_now)); // overwritten by an unresolved entry
    EXPECT_FALSE(list.bansAddress(two));

    // The list holds two entries here, fewer than a sweep looks at, so both sweeps below reach
    // this one.
    ASSERT_TRUE(list.add("timed", "5", c_now, resolvedTo(1)));
    list.sweep(c_now + 4);
    EXPECT_TRUE(list.bansAddress(one)); // expired entries ban until swept
    list.sweep(c_now + 5);
    EXPECT_FALSE(list.bansAddress(one));

    ASSERT_TRUE(list.add("again", "perm", c_now, resolvedTo(2)));
    // Clearing must empty the address lookup together with the entries.
    list.clear();
    EXPECT_FALSE(list.bansAddress(two));
}
