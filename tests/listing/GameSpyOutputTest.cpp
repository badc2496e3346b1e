// The internet and LAN service writes a section over as many buffers as it
// needs, at pair boundaries, and the reply is cut into numbered datagrams.
#include <gtest/gtest.h>

#include <cstring>

#include "listing/GameSpyHost.h"
#include "listing/HostMatchmaking.h"
#include "listing/kits/QueryReporting.h"
#include "support/FakeClock.h"

using namespace kelv::matchmaking;
using kelv::matchmaking::gamespy::GameSpyHost;
using kelv::matchmaking::kits::Query;
using kelv::matchmaking::kits::QueryReporting;
using kelv::matchmaking::kits::QuerySection;

namespace {

// The members are built in this order because owner is given clock and host is given owner.
struct Host {
    vhtest::FakeClock clock;
    HostMatchmaking owner{{}, nullptr, "vhorst6620", "vhorst6620", clock};
    GameSpyHost host{"gamespy", owner, "127.0.0.1", 0};
};

// The chunks of one section until the empty one, at most limit calls.
template <class Write>
std::vector<std::string> chunks(Write write, int size, int limit = 50)
{
    std::vector<std::string> out;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    // The limit ends the loop if a writer never gives the empty chunk, so a broken writer fails a
    // test instead of hanging it.
    for (int i = 0; i < limit; ++i) {
        // Clears the last chunk, so a call that writes nothing reads as empty and not as a repeat.
        buffer[0] = '\0';
        write(buffer.data(), size);
        const std::string text(buffer.data());
        if (text.empty())
            break;
        out.push_back(text);
    }
    return out;
}

// Splits "\k\v\k\v" into its pairs.
std::vector<std::string> pairsOf(const std::string& text)
{
    std::vector<std::string> pairs;
    std::size_t start = 0;
    while (start < text.size()) {
        // start is at the backslash before a key, second at the one before its value, and next at
        // the one that opens the following pair. For "\a\1\b\2" these are 0, 2 and 4, which cuts
        // out "\a\1". An empty value works too, since next may directly follow second.
        std::size_t second = text.find('\\', start + 1);
        std::size_t next = second == std::string::npos ? std::string::npos : text.find('\\', second + 1);
        pairs.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next - start));
        start = next == std::string::npos ? text.size() : next;
    }
    return pairs;
}

} // namespace

TEST(GameSpyOutput, ALongSectionComesInChunksAtPairBoundariesThenOneEmptyCall)
{
    Host h;
    ServerData store;
    std::string whole;
    for (int i = 0; i < 40; ++i) {
        // The numbers all have three digits, so the keys have the same order whether sorted or as
        // added, and whole can be compared directly.
        const std::string key = "key" + std::to_string(100 + i);
        const std::string value(50, static_cast<char>('a' + i % 26));
        store.addData(KT_INFO, key, value);
        whole += "\\" + key + "\\" + value;
    }
    // Forty pairs of 58 bytes make 2320, too many for one buffer. Without this the test could pass
    // without any cut.
    ASSERT_GT(whole.size(), 1399u);
    // The same map is passed on each call. The host itself remembers where the last chunk ended.
    const auto parts =
        chunks([&](char* b, int s) { h.host.createGameSpyOutput(store.getMapFromKey(KT_INFO), b, s); }, 1400);
    ASSERT_GE(parts.size(), 2u);
    std::string joined;
    for (const std::string& part : parts) {
        // Strictly less, because the terminator needs a byte of the buffer.
        EXPECT_LT(part.size(), 1400u);
        EXPECT_EQ(pairsOf(part).front().rfind("\\key", 0), 0u) << "starts at a pair";
        joined += part;
    }
    EXPECT_EQ(joined, whole) << "no pair split, lost or repeated";
}

TEST(GameSpyOutput, PlayersThenTeamsResumeAtTheTeamPairThatDidNotFit)
{
    Host h;
    ServerData store;
    store.addData(KT_PLAYERS, 0, "playername", "alice");
    store.addData(KT_PLAYERS, 0, "score", "3");
    store.addData(KT_TEAMS, 0, "teamname", "axis");
    store.addData(KT_TEAMS, 1, "teamname", "allied");
    auto write = [&](char* b, int s) {
        h.host.createGameSpyPlayersOutput(store.getMapFromKey(KT_PLAYERS), store.getMapFromKey(KT_TEAMS), b, s);
    };
    // Room for everything but the last team pair.
    const std::string first = "\\playername_0\\alice\\score_0\\3\\teamname_0\\axis";
    // Five bytes over the first text hold the terminator and four more, while the last team pair
    // needs 18. The second call has to resume among the teams without writing the players again.
    const auto parts = chunks(write, static_cast<int>(first.size()) + 5);
    EXPECT_EQ(parts, (std::vector<std::string>{first, "\\teamname_1\\allied"}));

    // Clears the map inside store, so the teams have to start straight away. The empty call that
    // ended the loop above has put the host back to the beginning.
    store.getMapFromKey(KT_PLAYERS).clear();
    EXPECT_EQ(chunks(write, 1400), (std::vector<std::string>{"\\teamname_0\\axis\\teamname_1\\allied"}));
}

TEST(GameSpyOutput, AnEmptySectionLeavesNoEndMarkForTheNext)
{
    Host h;
    ServerData store;
    store.addData(KT_RULES, "time_limit", "unlimited");
    std::vector<char> buffer(1400);
    // An empty text is also the mark that ends a section. Here it must not count as pending, or
    // the rules would lose their first call.
    h.host.createGameSpyOutput(store.getMapFromKey(KT_INFO), buffer.data(), 1400);
    EXPECT_STREQ(buffer.data(), "");
    h.host.createGameSpyOutput(store.getMapFromKey(KT_RULES), buffer.data(), 1400);
    EXPECT_STREQ(buffer.data(), "\\time_limit\\unlimited");
}

TEST(QueryParsing, RefusesWhatIsNotAQuery)
{
    // The text with a zero byte is built with its length, 9, because a plain literal would end
    // before that byte. The last text has 8 + 505 = 513 bytes, one more than the 512 a query may
    // have.
    const std::string cases[] = {
        "",
        "status",
        "\\stat",
        // Only words it does not know.
        "\\bogus\\",
        "\\xserverquery",
        std::string("\\status\\\0", 9),
        "\\status\\\n",
        "\\secure\\abcdef",
        "\\",
        "\\\\\\",
        "\\status\\" + std::string(505, 'x'),
    };
    for (const std::string& c : cases) {
        Query q;
        EXPECT_FALSE(QueryReporting::parseQuery(reinterpret_cast<const unsigned char*>(c.data()), c.size(), q))
            << c;
    }
}

TEST(QueryParsing, ReadsTheSectionsAskedForInOrderAndTheEcho)
{
    using S = QuerySection;
    // "\status\" stands for four sections in a fixed order, while single words keep the order in
    // which they were asked for. An echo sets the flag and adds no section, so a query may be
    // valid with an empty list.
    const struct {
        std::string text;
        std::vector<S> sections;
        bool echo;
    } cases[] = {
        {"\\status\\", {S::Basic, S::Info, S::Rules, S::Players}, false},
        {"\\basic\\\\info\\", {S::Basic, S::Info}, false},
        {"\\players\\", {S::Players}, false},
        {"\\echo\\hello", {}, true},
        {"\\echo\\\\rules\\", {S::Rules}, true},
        {"\\info\\\\secure\\abc", {S::Info}, false},
        // Words it does not know are passed over, as standard clients add them.
        {"\\status\\bogus\\", {S::Basic, S::Info, S::Rules, S::Players}, false},
        {"\\status\\xserverquery", {S::Basic, S::Info, S::Rules, S::Players}, false},
        {"\\xserverquery\\players\\", {S::Players}, false},
    };
    for (const auto& c : cases) {
        // A new Query for each case, so no section or flag carries over.
        Query q;
        ASSERT_TRUE(QueryReporting::parseQuery(reinterpret_cast<const unsigned char*>(c.text.data()),
                                               c.text.size(), q))
            << c.text;
        EXPECT_EQ(q.sections, c.sections) << c.text;
        EXPECT_EQ(q.echo, c.echo) << c.text;
    }
}

namespace {

// Answers every section with pairs of the given count and value length, in
// buffers as the service fills them, and counts the starts of queries.
class PairSource : public kits::IQueryAnswerer {
public:
    PairSource(int pairs, std::size_t valueLength) : m_pairs(pairs), m_length(valueLength) {}
    void beginQuery() override
    {
        ++begins;
        m_next = 0;
    }
    // Writes as many whole pairs as fit and continues from m_next on the next call, whichever
    // section is asked for.
    void section(QuerySection, char* buffer, int size) override
    {
        std::size_t used = 0;
        for (; m_next < m_pairs; ++m_next) {
            const std::string pair = "\\k" + std::to_string(m_next) + "\\" + std::string(m_length, 'v');
            // Stops when the pair would fill the buffer exactly, so used stays below size and the
            // terminator fits.
            if (used + pair.size() >= static_cast<std::size_t>(size))
                break;
            std::memcpy(buffer + used, pair.data(), pair.size());
            used += pair.size();
        }
        buffer[used] = '\0';
        // The empty answer ends a section. Going back to the first pair here gives the next
        // section the full set again.
        if (used == 0)
            m_next = 0;
    }
    int begins = 0;

private:
    int m_pairs;
    std::size_t m_length;
    int m_next = 0;
};

} // namespace

TEST(QueryReply, DatagramsAreNumberedCutAtPairsAndEndWithFinal)
{
    // Ten pairs of 34 bytes and ninety of 35 make 3490 bytes, more than two datagrams of 1400 hold
    // and less than three.
    PairSource source(100, 30);
    Query q;
    q.sections = {QuerySection::Players};
    const auto datagrams = QueryReporting::buildReply(q, source, 7);
    ASSERT_EQ(datagrams.size(), 3u);
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < datagrams.size(); ++i) {
        const std::string& d = datagrams[i];
        EXPECT_LE(d.size(), 1400u);
        // The 7 is the query number passed to buildReply(), and the part after the dot counts the
        // datagrams from 1.
        const std::string tail = "\\queryid\\7." + std::to_string(i + 1);
        ASSERT_EQ(d.substr(d.size() - tail.size()), tail) << d;
        std::string body = d.substr(0, d.size() - tail.size());
        const bool last = i + 1 == datagrams.size();
        // The end mark "\final\" has 7 characters and must be in the last datagram and in no
        // other.
        EXPECT_EQ(body.size() >= 7 && body.substr(body.size() - 7) == "\\final\\", last) << d;
        // Removed before splitting, because pairsOf() would take the mark for one more pair.
        if (last)
            body.resize(body.size() - 7);
        for (const std::string& p : pairsOf(body))
            pairs.push_back(p);
    }
    ASSERT_EQ(pairs.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(pairs[std::size_t(i)], "\\k" + std::to_string(i) + "\\" + std::string(30, 'v'));
}

TEST(QueryReply, AnAnswerIsAtMostFourDatagramsAndEchoesNoMoreThanTheQuery)
{
    // Far more than four datagrams can hold, so the reply is cut in the middle of a section.
    PairSource source(2000, 40);
    Query q;
    q.sections = {QuerySection::Basic, QuerySection::Info, QuerySection::Rules, QuerySection::Players};
    const auto datagrams = QueryReporting::buildReply(q, source, 1);
    ASSERT_EQ(datagrams.size(), 4u);
    std::size_t bytes = 0;
    for (const std::string& d : datagrams)
        bytes += d.size();
    EXPECT_LE(bytes, 5600u);
    EXPECT_NE(datagrams.back().find("\\final\\\\queryid\\1.4"), std::string::npos);
    // The second start follows the cut: the source stopped partway, and the next query must not
    // continue from there.
    EXPECT_EQ(source.begins, 2) << "marks are reset after a cut-short reply";

    // Six bytes and 500 make 506, within the limit for a query. Since no section is asked for, the
    // reply is the query itself and the end marks.
    const std::string query = "\\echo\\" + std::string(500, 'e');
    Query echo;
    ASSERT_TRUE(
        QueryReporting::parseQuery(reinterpret_cast<const unsigned char*>(query.data()), query.size(), echo));
    const auto echoed = QueryReporting::buildReply(echo, source, 12);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0], query + "\\final\\\\queryid\\12.1");
}
