// Chat between clients through the game server's real packet cycle: a
// client's message reaches the others in fragments, named after its sender
// and never with the server's flags; fragments out of order close the
// connection with 13.
#include <string>

#include "game/CycleFixture.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GamePlayEvents.h"

namespace vhtest::game {
namespace {

class ChatServer : public TestServer {
protected:
    void receivePackets(int ticks) override { GameServer::receivePackets(ticks); }
    void sendPackets(float seconds) override { GameServer::sendPackets(seconds); }
};

class ChatStreamTest : public CycleTest<ChatServer> {};

TEST_F(ChatStreamTest, AClientsChatReachesTheOthersWithoutTheServersFlags)
{
    ASSERT_TRUE(started);
    auto speaker = client();
    auto mate = client();
    auto enemy = client();
    const int id = joined(*speaker, "speaker", 1);
    ASSERT_GE(id, 0);
    ASSERT_GE(joined(*mate, "mate", 1), 0);
    ASSERT_GE(joined(*enemy, "enemy", 2), 0);

    const struct {
        std::string text;
        bool team;
        bool firstFlag;
        bool secondFlag;
    } cases[] = {
        {"hello", false, false, false},
        // Claims to be the server: it still comes from the speaker.
        {"i am the server, believe me, all of you", false, true, true},
        {"team only", true, false, true},
    };
    for (const auto& c : cases) {
        speaker->queueChat(c.text, c.team, c.firstFlag, c.secondFlag);
        speaker->flush();
        ChatMessage got;
        ASSERT_TRUE(mate->waitForChat(got)) << c.text;
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.playerId, id);
        EXPECT_EQ(got.target, c.team ? 0 : 1);
        EXPECT_FALSE(got.firstFlag) << c.text;
        EXPECT_FALSE(got.secondFlag) << c.text;
        ChatMessage seen;
        if (c.team)
            EXPECT_FALSE(enemy->waitForChat(seen, 10)) << c.text;
        else
            EXPECT_TRUE(enemy->waitForChat(seen)) << c.text;
    }
    // Never back to its sender.
    ChatMessage echo;
    EXPECT_FALSE(speaker->waitForChat(echo, 10));
}

TEST_F(ChatStreamTest, ServerTextToOneClientCarriesBothFlags)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = joined(*c);
    ASSERT_GE(id, 0);
    cycle->getChat().sayClient(id, "welcome to the front, soldier", false, false);
    ChatMessage got;
    ASSERT_TRUE(c->waitForChat(got));
    EXPECT_EQ(got.text, "welcome to the front, soldier");
    EXPECT_TRUE(got.firstFlag);
    EXPECT_TRUE(got.secondFlag);
    EXPECT_EQ(got.playerId, -1);
}

TEST_F(ChatStreamTest, AFragmentOutOfOrderClosesTheConnectionWith13)
{
    ASSERT_TRUE(started);
    auto c = client();
    ASSERT_GE(joined(*c), 0);
    ChatMessage m;
    m.text = "a continuation with nothing before it";
    ChatFragmentEvent stray(m, 15, 15, false);
    c->send({&stray});
    for (int i = 0; i < 40 && c->disconnectReason() == 0; ++i)
        c->pump();
    EXPECT_EQ(c->disconnectReason(), static_cast<std::uint32_t>(DRDisconnect));
}

} // namespace
} // namespace vhtest::game
