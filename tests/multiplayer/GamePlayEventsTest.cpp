/*
 * Checks gameplay events such as scores, statistics, votes, radio and chat by sending them through
 * bytes and back. Each case pairs a way to build an event with its exact size in bits and a
 * function that turns the event read back into text, so that a single loop can compare events of
 * unrelated types. The expected text shows what arrives, which differs from what was passed in
 * where a value is clamped, masked, cut or not sent at all. Separate tests feed in vote codes past
 * their range and look up the makers by id.
 */
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/SessionFakes.h"
#include "multiplayer/SessionStateEvents.h"

using namespace kelv::vh;
using vhtest::EventPtr;

namespace {

// The makers must be registered before readEvent can turn an id into an event, so this runs ahead
// of each test.
class GamePlayEventsTest : public ::testing::Test {
protected:
    void SetUp() override { GameEvent::initEvents(); }
};

// What a read-back event must hold, as text.
using Describe = std::function<std::string(const StreamableEvent&)>;

// Wraps a function for one event type so that it takes the common base. The cast is unchecked, so
// a case must pair this with a make function of the same type. T cannot be deduced from a lambda,
// which is why callers name it.
template <class T>
Describe describe(std::function<std::string(const T&)> f)
{
    return [f](const StreamableEvent& e) { return f(static_cast<const T&>(e)); };
}

// Going through long prints flags as 0 or 1 and small character types as numbers, not as letters.
std::string n(long v) { return std::to_string(v); }

struct Case {
    const char* name;
    std::function<StreamableEvent*()> make;
    // The sums in the table follow the fields on the wire, beginning with the 7 type bits.
    unsigned bits;
    Describe read;
    std::string expected;
};

// Prints the four flags as one group of digits, then player, total length, fragment length and
// text. "1101 44 11 11 hello there" is thus a first fragment with target zero, a player, and the
// second flag set.
std::string chat(const ChatFragmentEvent& e)
{
    // A full fragment may fill the text without a closing zero, so the search for its end is
    // bounded by the largest fragment.
    return n(e.first) + n(e.targetIsZero) + n(e.noPlayer) + n(e.secondFlag) + " " + n(e.playerId) + " " +
           n(e.totalLength) + " " + n(e.fragmentLength) + " " +
           std::string(e.text, strnlen(e.text, ChatFragmentEvent::c_maxFragment));
}

ChatMessage message(const std::string& text, int target, int player, bool firstFlag, bool secondFlag)
{
    ChatMessage m;
    m.text = text;
    m.target = target;
    m.playerId = player;
    m.firstFlag = firstFlag;
    m.secondFlag = secondFlag;
    return m;
}

std::vector<Case> cases()
{
    // A kind that carries no kill details leaves victim, weapon and material at 0, as in "7 255 0
    // 0 0".
    const auto score = describe<ScoreMsgEvent>([](const ScoreMsgEvent& e) {
        return n(e.kind) + " " + n(e.playerId) + " " + n(e.victimId) + " " + n(e.weaponTemplateId) + " " +
               n(e.hitMaterial);
    });
    const auto vote = describe<VoteEvent>([](const VoteEvent& e) {
        return n(e.target) + " " + n(e.countA) + " " + n(e.countB) + " " + n(e.recordValue) + " " + n(e.voterId) +
               " " + std::to_string(e.votingTime) + " " + n(e.state) + " " + n(e.voteType);
    });
    const auto stats = describe<PlayerStatsEvent>([](const PlayerStatsEvent& e) {
        std::string s = n(e.lastIndex) + " " + n(e.playerId);
        for (const auto& [key, count] : e.entries)
            s += " " + n(key) + ":" + n(count);
        return s;
    });
    const auto chatText = describe<ChatFragmentEvent>(chat);
    // Out-of-range values are handled in different ways. Score kinds are clamped to 0 and 10, so
    // 14 arrives as 10 and -3 as 0, while the special kind is masked, so 6 arrives as 6 & 3 = 2. A
    // player id of 300 keeps its low byte, 300 - 256 = 44. Chat lengths stop at 15 for a fragment
    // and 63 for the total.
    return {
        {"score spawned", [] { return new ScoreMsgEvent(7, 255); }, 7 + 4 + 8, score, "7 255 0 0 0"},
        {"score kill, no weapon, no material",
         [] {
             // The kill adds victim, weapon and material to the 19 bits of a plain score: 19 + 8 +
             // 32 + 8 = 67. A material of -1 crosses as one byte and arrives as 255.
             auto* e = new ScoreMsgEvent(3, 1);
             e->victimId = 254;
             e->weaponTemplateId = 0xFFFFFFFFu;
             e->hitMaterial = -1;
             return e;
         },
         7 + 4 + 8 + 8 + 32 + 8, score, "3 1 254 4294967295 255"},
        {"score kind above the range is the last kind", [] { return new ScoreMsgEvent(14, 5); }, 19, score,
         "10 5 0 0 0"},
        {"score kind below the range is the first kind", [] { return new ScoreMsgEvent(-3, 5); }, 19, score,
         "0 5 0 0 0"},
        {"stats full",
         [] {
             // Fills all ten entries with values near the top of their ranges, so a key narrower
             // than 32 bits or a count narrower than 16 would show in the text.
             auto* e = new StatsShotsEvent;
             e->lastIndex = 9;
             e->playerId = 200;
             for (int i = 0; i < 10; ++i)
                 e->entries[i] = {0xFFFFFFF0u + static_cast<unsigned>(i), static_cast<std::uint16_t>(65535 - i)};
             return e;
         },
         7 + 8 + 8 + 10 * 48, stats,
         "9 200 4294967280:65535 4294967281:65534 4294967282:65533 4294967283:65532 4294967284:65531 "
         "4294967285:65530 4294967286:65529 4294967287:65528 4294967288:65527 4294967289:65526"},
        {"stats one entry",
         [] {
             // All ten entries are sent even when one is in use, so the size stays 7 + 8 + 8 + 480
             // = 503.
             auto* e = new StatsHitsEvent;
             e->entries[0] = {38038, 3};
             return e;
         },
         7 + 8 + 8 + 10 * 48, stats, "0 0 38038:3 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0 0:0"},
        {"hit from the last direction", [] { return new HitFromPosEvent(7, static_cast<char>(255)); }, 18,
         describe<HitFromPosEvent>([](const HitFromPosEvent& e) { return n(e.direction) + " " + n(e.strength); }),
         "7 255"},
        {"vote opened",
         [] {
             // The time is 60.5, which std::to_string prints with six decimals.
             auto* e = new VoteEvent;
             e->target = 255;
             e->countA = 1;
             e->countB = 2;
             e->recordValue = 3;
             e->voterId = 4;
             e->votingTime = 60.5f;
             e->voteType = 3;
             return e;
         },
         7 + 5 * 8 + 32 + 3 + 3, vote, "255 1 2 3 4 60.500000 0 3"},
        {"vote state and type past their ranges take the last values",
         [] {
             // Writing clamps the codes: state 9 becomes 4 and type 4 becomes 3. Reading refuses
             // such codes instead, as VoteCodesPastTheRangeDoNotRead shows.
             auto* e = new VoteEvent;
             e->state = 9;
             e->voteType = 4;
             return e;
         },
         85, vote, "0 0 0 0 0 0.000000 4 3"},
        {"radio", [] { return new RadioMessageEvent(65535, true, 9); }, 7 + 16 + 1 + 8,
         describe<RadioMessageEvent>(
             [](const RadioMessageEvent& e) { return n(e.messageId) + " " + n(e.flag) + " " + n(e.playerId); }),
         "65535 1 9"},
        {"special kind keeps its low two bits", [] { return new SpecialGameEvent(6); }, 9,
         describe<SpecialGameEvent>([](const SpecialGameEvent& e) { return n(e.kind); }), "2"},
        {"special punish", [] { return new SpecialGameEvent(3); }, 9,
         describe<SpecialGameEvent>([](const SpecialGameEvent& e) { return n(e.kind); }), "3"},
        {"flag dropped", [] { return new FlagHolderEvent(false, 17); }, 16,
         describe<FlagHolderEvent>([](const FlagHolderEvent& e) { return n(e.holding) + " " + n(e.playerId); }),
         "0 17"},
        {"control point captured",
         [] {
             auto* e = new ControlPointCapturedEvent;
             e->first = 1;
             e->second = 255;
             return e;
         },
         23,
         describe<ControlPointCapturedEvent>(
             [](const ControlPointCapturedEvent& e) { return n(e.first) + " " + n(e.second); }),
         "1 255"},
        {"chat first fragment of a player",
         [] { return new ChatFragmentEvent(message("hello there", 0, 300, false, true), 0, 11, true); },
         7 + 1 + 3 + 8 + 8 + 4 + 88, chatText, "1101 44 11 11 hello there"},
        {"chat first fragment of the server carries no player",
         [] { return new ChatFragmentEvent(message("hi", 1, 5, true, false), 0, 2, true); }, 7 + 1 + 3 + 8 + 4 + 16,
         chatText, "1010 -1 2 2 hi"},
        {"chat fragment longer than fifteen is fifteen",
         [] {
             // The copy starts at offset 20, just past the letters a, and the asked length of 20
             // is cut to 15, the most a four-bit length can hold. Only a first fragment carries
             // flags, total and player, so here they read back as 0, 0 and -1.
             return new ChatFragmentEvent(message(std::string(20, 'a') + "bcdefghijklmnop", 1, 2, false, false), 20,
                                          20, false);
         },
         7 + 1 + 4 + 120, chatText, "0000 -1 0 15 bcdefghijklmnop"},
        {"chat fragment past the end of the text is zeros",
         [] { return new ChatFragmentEvent(message("abc", 1, 2, false, false), 2, 5, false); }, 7 + 1 + 4 + 40,
         chatText, "0000 -1 0 5 c"},
        {"chat total length is that of a whole message",
         [] { return new ChatFragmentEvent(message(std::string(80, 'x'), 1, 2, false, false), 0, 15, true); },
         7 + 1 + 3 + 8 + 8 + 4 + 120, chatText, "1000 2 63 15 xxxxxxxxxxxxxxx"},
    };
}

} // namespace

// Each event writes its size, reads back through the maker of its id with
// the fields given, and refuses every shorter form of itself.
TEST_F(GamePlayEventsTest, EveryEventRoundTripsWithItsFields)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EventPtr event(c.make());
        bool ok = false;
        const vhtest::Written w = vhtest::writeEvent(*event, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(w.bits, c.bits);
        EventPtr back = vhtest::readEvent(w.bytes);
        ASSERT_TRUE(back);
        // Makes sure the event has the expected type, on which the unchecked cast in the next
        // check depends.
        EXPECT_EQ(back->getType(), event->getType());
        EXPECT_EQ(c.read(*back), c.expected);
        // Sizes are cut by whole bytes: a 19-bit score fills 3 bytes and is tried with 0, 1 and 2.
        for (std::size_t size = 0; size < w.bytes.size(); ++size)
            EXPECT_FALSE(vhtest::readEvent(std::vector<std::uint8_t>(w.bytes.data(), w.bytes.data() + size)))
                << size << " bytes";
    }
}

// A client's vote with a state or type code past the range does not read.
TEST_F(GamePlayEventsTest, VoteCodesPastTheRangeDoNotRead)
{
    // States end at 4 and types at 3, but three bits can carry up to 7. Each pair puts one code
    // out of range and leaves the other at a valid zero, so that code alone causes the refusal.
    for (auto [state, type] : {std::pair{5u, 0u}, {7u, 0u}, {0u, 4u}, {0u, 7u}}) {
        // Laid out by hand, since a VoteEvent would clamp the codes while writing: 7 + 40 + 32 + 3
        // + 3 = 85 bits.
        kelv::sarn::io::BitStream s(32);
        s.writeUnsigned(GEVote, 7);
        for (int i = 0; i < 5; ++i)
            s.writeUnsigned(0, 8);
        s.writeUnsigned(0, 32);
        s.writeUnsigned(state, 3);
        s.writeUnsigned(type, 3);
        const unsigned char* buffer = static_cast<const kelv::sarn::io::BitStream&>(s).getBuffer();
        EXPECT_FALSE(vhtest::readEvent({buffer, buffer + s.getByteSize()})) << state << " " << type;
    }
}

TEST_F(GamePlayEventsTest, MadeEventsAreRegisteredUnderTheirIds)
{
    for (GameEventType type : {GEVote, GEFlagHolder, GEControlPointCaptured, GESpecialGameEvent, GEChatFragment,
                               GEScoreMsg, GEStatsKills, GEStatsShots, GEStatsHits, GERadioMessage, GEHitFromPos}) {
        GameEventMaker* maker = GameEvent::getEventMaker(type);
        // An assertion rather than an expectation, because the next line calls through the
        // pointer.
        ASSERT_NE(maker, nullptr) << type;
        EventPtr made(maker->createEvent());
        EXPECT_EQ(made->getType(), type);
    }
}
