// The remote console's connection parser without sockets: byte streams in,
// events out, whatever the bytes' chunking.
#include <string>
#include <vector>

#include "console/ConnectionParser.h"
#include "support/RconClient.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using namespace kelv::sarn::io;
using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;
using Event = ConnectionParser::Event;
using Phase = ConnectionParser::Phase;

// Bytes 1 and 2 equal the 'd' of "admin" and the 'c' of "secret": those mask
// to zeros on the wire, which must not end the texts.
const ConnectionParser::Challenge c_challenge = {3, 'd', 'c', 200, 0, 254, 'i', 9, 'n', 77};
// The same challenge as a vector, the form in which it is passed to the client's login encoder.
const std::vector<std::uint8_t> c_challengeBytes(c_challenge.begin(), c_challenge.end());

// The left side is taken by value, so a chain of additions keeps extending one buffer instead of
// changing a named constant such as c_admin.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes u32(std::uint32_t v)
{
    // Lowest byte first, whatever the host's own order: 64 * 1024 + 1 is 0x00010001 and gives 1,
    // 0, 1, 0.
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

Bytes login(const std::string& user, const std::string& password)
{
    return RconClient::loginBytes(user, password, c_challengeBytes);
}

// Has to stay below c_challengeBytes, since namespace constants of one source file are initialised
// in the order they are written.
const Bytes c_admin = login("admin", "secret");

// A request as a client frames it: the count, then each length and text.
Bytes request(const Strings& strings)
{
    // The count is followed by lengths that include the closing zero: "Probe 0" is sent as length
    // 8, seven characters and a 0.
    Bytes out = u32(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& s : strings)
        out = out + u32(static_cast<std::uint32_t>(s.size() + 1)) + Bytes(s.begin(), s.end()) + Bytes{0};
    return out;
}

// Everything one run shows from outside. The defaulted comparison covers all three members, so a
// row fails on a wrong event, text or final phase alike.
struct Outcome {
    std::vector<Event> events;
    std::vector<Strings> requests;
    Phase phase = Phase::UserLength;

    bool operator==(const Outcome&) const = default;
};

// Feeds the bytes in chunks of the given size (0: as many as the parser wants).
Outcome feedAll(const Bytes& bytes, std::size_t chunk, const std::string& password = "secret")
{
    ConnectionParser parser(c_challenge, "admin", password, 0.0);
    Outcome out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t want = chunk ? chunk : parser.wanted();
        // At least one byte, so that each round offers something, and no more than is left of the
        // input.
        const std::size_t size = std::min(std::max<std::size_t>(want, 1), bytes.size() - at);
        const ConnectionParser::Step step = parser.feed({bytes.data() + at, size});
        EXPECT_LE(step.used, size);
        at += step.used;
        // Without an event the parser must have used the whole chunk. It may stop early only at an
        // event, and then the unused rest is offered again in the next round.
        if (step.event == Event::None) {
            EXPECT_EQ(step.used, size);
            continue;
        }
        out.events.push_back(step.event);
        // The request is collected right after its event, before further bytes can start the next
        // one.
        if (step.event == Event::Request) {
            const std::list<std::string> strings = parser.takeRequest();
            out.requests.emplace_back(strings.begin(), strings.end());
        }
        // A closed parser uses no more bytes, so without this break the loop would never reach the
        // end of the input.
        if (parser.phase() == Phase::Closed)
            break;
    }
    out.phase = parser.phase();
    return out;
}

TEST(ConnectionParserTest, LoginAndRequestsWhateverTheChunking)
{
    // A hand-made login whose user length is 5 instead of 6, so the name arrives without a closing
    // zero and still has to match.
    Bytes unterminated = u32(5);
    // Masks as the client does, each character XORed with the challenge byte at the same position.
    for (std::size_t i = 0; i < 5; ++i)
        unterminated.push_back(static_cast<std::uint8_t>("admin"[i] ^ c_challenge[i]));
    // Skips the 4 length bytes and 6 user bytes of the regular login and keeps its password part.
    unterminated = unterminated + Bytes(c_admin.begin() + 10, c_admin.end());
    // A user length of 40 is read as 32; the 8 bytes beyond are the password's length and text.
    const Bytes overlong = u32(40) + Bytes(32, 'x') + u32(4) + Bytes(4, 'x');
    // Exactly the largest length accepted, 65536. The text carries no zero at all and must then be
    // taken whole; the row with one more is closed on the length alone.
    const Bytes string64k = u32(1) + u32(64 * 1024) + Bytes(64 * 1024, 'z');

    const struct Row {
        const char* what;
        Bytes bytes;
        Outcome expected;
        // Last and defaulted, so rows can leave it out. The one row that sets it shows that an
        // empty expected password refuses even an empty password sent by the client.
        std::string password = "secret";
    } rows[] = {
        {"accepted", c_admin, {{Event::LoginAccepted}, {}, Phase::Count}},
        {"wrong password", login("admin", "secreT"), {{Event::LoginRefused}, {}, Phase::Closed}},
        {"password cut short", login("admin", "secre"), {{Event::LoginRefused}, {}, Phase::Closed}},
        {"user other case", login("Admin", "secret"), {{Event::LoginRefused}, {}, Phase::Closed}},
        {"empty texts", login("", ""), {{Event::LoginRefused}, {}, Phase::Closed}},
        {"empty password expected", login("admin", ""), {{Event::LoginRefused}, {}, Phase::Closed}, ""},
        {"user without its zero", unterminated, {{Event::LoginAccepted}, {}, Phase::Count}},
        {"bytes after a refusal are not read", login("admin", "x") + request({"a"}),
         {{Event::LoginRefused}, {}, Phase::Closed}},
        {"overlong user", overlong, {{Event::LoginRefused}, {}, Phase::Closed}},
        {"half a login", Bytes(c_admin.begin(), c_admin.end() - 3), {{}, {}, Phase::Password}},
        {"requests back to back", c_admin + request({"Probe 0", "x"}) + request({}) + request({"Probe 1"}),
         {{Event::LoginAccepted, Event::Request, Event::Request, Event::Request},
          {{"Probe 0", "x"}, {}, {"Probe 1"}},
          Phase::Count}},
        // Lengths 1 and 0 both give the empty text; a text ends at its first zero.
        {"empty and cut texts", c_admin + u32(3) + u32(1) + Bytes{0} + u32(0) + u32(4) + Bytes{'a', 0, 'b', 0},
         {{Event::LoginAccepted, Event::Request}, {{"", "", "a"}}, Phase::Count}},
        {"half a request", c_admin + u32(2) + u32(3) + Bytes{'a'}, {{Event::LoginAccepted}, {}, Phase::Body}},
        {"256 strings", c_admin + u32(256) + [] {
             // Each of the 256 strings is just a length of 0, which makes the largest count
             // allowed cheap to send. The 257 row sends no strings, since the count by itself
             // closes the connection.
             Bytes b;
             for (int i = 0; i < 256; ++i)
                 b = b + u32(0);
             return b;
         }(),
         {{Event::LoginAccepted, Event::Request}, {Strings(256)}, Phase::Count}},
        {"257 strings", c_admin + u32(257), {{Event::LoginAccepted, Event::Closed}, {}, Phase::Closed}},
        {"string of 64 KiB", c_admin + string64k,
         {{Event::LoginAccepted, Event::Request}, {{std::string(64 * 1024, 'z')}}, Phase::Count}},
        {"string above 64 KiB", c_admin + u32(1) + u32(64 * 1024 + 1),
         {{Event::LoginAccepted, Event::Closed}, {}, Phase::Closed}},
        {"huge length", c_admin + u32(1) + u32(0xFFFFFFFF), {{Event::LoginAccepted, Event::Closed}, {}, Phase::Closed}},
    };
    for (const Row& r : rows) {
        // The parser's own wish, single bytes, sevens that straddle the 4-byte fields, and
        // everything at once, where each step has to stop at its event.
        for (std::size_t chunk : {std::size_t(0), std::size_t(1), std::size_t(7), r.bytes.size()})
            EXPECT_EQ(feedAll(r.bytes, chunk, r.password), r.expected) << r.what << ", chunks of " << chunk;
    }
}

TEST(ConnectionParserTest, ReadsNoFurtherThanItsCurrentField)
{
    ConnectionParser parser(c_challenge, "admin", "secret", 0.0);
    // A new parser starts with the 4-byte user length.
    EXPECT_EQ(parser.wanted(), 4u);
    const Bytes bytes = c_admin + request({"Probe 0"});
    // The user length 6: then exactly the user's six bytes are wanted.
    EXPECT_EQ(parser.feed({bytes.data(), 4}).used, 4u);
    EXPECT_EQ(parser.wanted(), 6u);
    // Whole: the step ends at the login, leaving the request's bytes.
    const ConnectionParser::Step step = parser.feed({bytes.data() + 4, bytes.size() - 4});
    EXPECT_EQ(step.event, Event::LoginAccepted);
    // Four bytes of the login were fed before, so only the remainder counts here.
    EXPECT_EQ(step.used, c_admin.size() - 4);
    EXPECT_TRUE(parser.loggedIn());

    ConnectionParser refused(c_challenge, "admin", "secret", 0.0);
    const Bytes wrong = login("admin", "wrong");
    EXPECT_EQ(refused.feed(wrong).event, Event::LoginRefused);
    // After a refusal nothing is wanted and nothing offered is used, so a second login on the same
    // connection cannot be tried.
    EXPECT_EQ(refused.wanted(), 0u);
    EXPECT_EQ(refused.feed(wrong).used, 0u);
}

TEST(ConnectionParserTest, LoginExpiresUnlessAccepted)
{
    // An accepted login, a refused one and no bytes at all. Only the first stops the clock.
    for (const std::string password : {"secret", "wrong", ""}) {
        ConnectionParser parser(c_challenge, "admin", "secret", 100.0);
        EXPECT_FALSE(parser.loginExpired(100.0 + ConnectionParser::c_loginTimeOut - 0.001));
        if (!password.empty())
            parser.feed(login("admin", password));
        // The limit itself already counts as expired, measured from the 100.0 given at
        // construction.
        EXPECT_EQ(parser.loginExpired(100.0 + ConnectionParser::c_loginTimeOut), password != "secret") << password;
    }
}

TEST(ConnectionParserTest, RequestHeaderNamesServiceAndFlag)
{
    // The flag has to fill the whole second word: "1x" gives -1, not 1. Words after it are
    // ignored, as in "1 and more".
    const struct Row {
        const char* header;
        const char* name;
        int flag;
    } rows[] = {
        {"ConsoleRun 0", "ConsoleRun", 0},
        {"  Probe\t 1 and more", "Probe", 1},
        {"Probe", "Probe", -1},
        {"Probe x", "Probe", -1},
        {"Probe 1x", "Probe", -1},
        {"Probe 7", "Probe", 7},
        {"", "", -1},
    };
    for (const Row& r : rows) {
        // Both outputs start with wrong values, so the empty header proves that each is
        // overwritten even when there is nothing to read.
        std::string name = "stale";
        int flag = 99;
        parseRequestHeader(r.header, name, flag);
        EXPECT_EQ(name, r.name) << r.header;
        EXPECT_EQ(flag, r.flag) << r.header;
    }
}

TEST(ConnectionParserTest, ReplyIsCountThenLengthsPlusOneAndZeroEndedTexts)
{
    // "ab" has length 3 and the empty text length 1, as the closing zero counts: 4 + 4 + 3 + 4 + 1
    // = 16 bytes. The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(encodeReply({"ab", ""}), (Bytes{2, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(encodeReply({}), u32(0));
}

} // namespace
} // namespace vhtest
