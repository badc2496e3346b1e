// A connection's chat: queue limits, fragments of 15 characters released
// half a second apart, and fragments from a client put back together.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/StringManager.h"
#include "support/FakeClock.h"

using namespace kelv::vh;

namespace {

// Builds a message whose target is 0 for the team and 1 otherwise, the same values that
// addStringMsg is given in the tests here.
ChatMessage messageOf(const std::string& text, bool teamOnly = false, int playerId = 3, bool first = false,
                      bool second = false)
{
    ChatMessage m;
    m.text = text;
    m.target = teamOnly ? 0 : 1;
    m.playerId = playerId;
    m.firstFlag = first;
    m.secondFlag = second;
    return m;
}

// The first flag is passed apart from the offset, so a test can also build a fragment that
// contradicts its place, such as the text's opening characters sent as a continuation.
ChatFragmentEvent fragmentOf(const ChatMessage& m, int offset, int length, bool first)
{
    return ChatFragmentEvent(m, offset, length, first);
}

class StringManagerTest : public ::testing::Test {
protected:
    // Every fragment released while the clock moves on in steps.
    std::vector<ChatFragmentEvent> drain(StringManager& from, double step, int turns)
    {
        // Takes at most one fragment per turn and asks before the clock moves. The caller must
        // allow enough turns: at half a second per step, 63 characters need five of them, four of
        // 15 and one of 3.
        std::vector<ChatFragmentEvent> out;
        for (int i = 0; i < turns; ++i) {
            if (std::optional<ChatFragmentEvent> f = from.updateSendStream())
                out.push_back(*f);
            clock.advance(step);
        }
        return out;
    }
    vhtest::FakeClock clock{50.0};
    // Built from clock and therefore declared after it.
    StringManager chat{clock};
};

TEST_F(StringManagerTest, AMessageGoesOutInFragmentsOfFifteenHalfASecondApart)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789ABCD"; // 40
    ASSERT_TRUE(chat.addStringMsg(text, 0, 7, false, true));
    // An empty text is accepted and takes a place in the queue like others do.
    ASSERT_TRUE(chat.addStringMsg("", 1, 7, false, false));
    // A tenth of a second per turn: a fragment every fifth turn.
    std::vector<int> releasedAt;
    std::vector<ChatFragmentEvent> fragments;
    // 40 characters make fragments of 15, 15 and 10 at turns 0, 5 and 10. The empty message waits
    // its half second too and follows at turn 15; the remaining turns show that nothing comes
    // after it.
    for (int turn = 0; turn < 30; ++turn) {
        if (std::optional<ChatFragmentEvent> f = chat.updateSendStream()) {
            fragments.push_back(*f);
            releasedAt.push_back(turn);
        }
        clock.advance(0.1);
    }
    ASSERT_EQ(fragments.size(), 4u);
    EXPECT_EQ(releasedAt, (std::vector<int>{0, 5, 10, 15}));
    const ChatFragmentEvent& first = fragments[0];
    EXPECT_TRUE(first.first);
    EXPECT_TRUE(first.targetIsZero);
    EXPECT_FALSE(first.noPlayer);
    EXPECT_TRUE(first.secondFlag);
    EXPECT_EQ(first.playerId, 7);
    EXPECT_EQ(first.totalLength, 40);
    std::string joined;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fragments[i].first, i == 0);
        // The characters are taken by fragmentLength, since a full fragment need not end in a
        // terminator.
        joined.append(fragments[i].text, fragments[i].fragmentLength);
    }
    EXPECT_EQ(fragments[2].fragmentLength, 10);
    EXPECT_EQ(joined, text);
    // The empty message: one fragment without characters, then it is gone.
    EXPECT_TRUE(fragments[3].first);
    EXPECT_EQ(fragments[3].fragmentLength, 0);
    EXPECT_EQ(chat.getQueuedCount(), 0u);
}

TEST_F(StringManagerTest, QueuesHoldFourPlayerOrSixteenServerMessagesOfAtMost63Characters)
{
    // Player 2 is refused at the fifth message although the queue still has room for the server,
    // whose id here is -1. The limit of 16 counts both kinds: 4 from the player and 12 from the
    // server.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(chat.addStringMsg("m", 1, 2, false, false));
    EXPECT_FALSE(chat.addStringMsg("m", 1, 2, false, false));
    for (int i = 4; i < 16; ++i)
        EXPECT_TRUE(chat.addStringMsg("s", 1, -1, true, true)) << i;
    EXPECT_FALSE(chat.addStringMsg("s", 1, -1, true, true));
    EXPECT_EQ(chat.getQueuedCount(), 16u);

    // Long texts are cut, never inside a character.
    StringManager other(clock);
    // The accented letter takes two bytes. After 62 letters its second byte would be the 64th, so
    // the whole character is dropped and 62 remain; after 61 it ends exactly at 63 and stays.
    const struct {
        std::string text;
        std::size_t kept;
    } cases[] = {
        {std::string(100, 'x'), 63},
        {std::string(62, 'x') + "\xC3\xA9", 62},
        {std::string(61, 'x') + "\xC3\xA9", 63},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(other.addStringMsg(c.text, 1, 2, true, false));
        std::string sent;
        std::size_t announced = 0;
        // Six turns empty the queue, so the next case starts with nothing left over. Only the
        // opening fragment's totalLength is compared; it has to announce the length after the cut,
        // not that of the text passed in.
        for (const ChatFragmentEvent& f : drain(other, 0.5, 6)) {
            if (f.first)
                announced = f.totalLength;
            sent.append(f.text, f.fragmentLength);
        }
        EXPECT_EQ(announced, c.kept);
        EXPECT_EQ(sent, c.text.substr(0, c.kept));
    }
}

TEST_F(StringManagerTest, FragmentsFromAClientArePutTogetherInOrderOnly)
{
    std::optional<ChatMessage> done;
    const ChatMessage m = messageOf("0123456789abcdefghijklmno", true, 9, true, true); // 25
    EXPECT_FALSE(chat.processReceivedEvent(fragmentOf(m, 15, 10, false), 4, done)) << "no message begun";
    ASSERT_TRUE(chat.processReceivedEvent(fragmentOf(m, 0, 15, true), 4, done));
    EXPECT_FALSE(done);
    EXPECT_FALSE(chat.processReceivedEvent(fragmentOf(m, 0, 15, true), 4, done)) << "the first is unfinished";
    // The refused second opening must not have dropped the message in progress: this piece still
    // completes it, 15 + 10 reaching the announced 25.
    ASSERT_TRUE(chat.processReceivedEvent(fragmentOf(m, 15, 10, false), 4, done));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->text, m.text);
    EXPECT_EQ(done->target, 0);
    // The sending client names the message, whatever the fragment said.
    EXPECT_EQ(done->playerId, 4);
    EXPECT_TRUE(done->firstFlag);
    EXPECT_TRUE(done->secondFlag);
    EXPECT_FALSE(chat.isReceiving());

    // An announced length never reached: more than 64 characters are refused.
    ChatMessage endless = messageOf(std::string(15, 'y'));
    ChatFragmentEvent opening = fragmentOf(endless, 0, 15, true);
    opening.totalLength = 200;
    // From the finished message above done still holds a value, so the last check also proves that
    // these calls reset it.
    ASSERT_TRUE(chat.processReceivedEvent(opening, 4, done));
    // The opening and three more fragments make 60 characters, still within 64. A fifth would make
    // 75 and is refused, although the announced 200 is far off.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(chat.processReceivedEvent(fragmentOf(endless, 0, 15, false), 4, done)) << i;
    EXPECT_FALSE(chat.processReceivedEvent(fragmentOf(endless, 0, 15, false), 4, done));
    EXPECT_FALSE(done);
}

} // namespace
