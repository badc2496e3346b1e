#include <string>

#include <utility>

#include "console/OldConsole.h"
#include "game/GameFixture.h"
#include "multiplayer/SessionStateEvents.h"
#include "support/FakeAIRadio.h"

namespace vhtest::game {
namespace {

class ChatTest : public GameTest {
protected:
    ChatTest()
    {
        setup.logging = true;
        // Players 1 and 2 in team 1, 3 in team 2, connection 4 still joining, 5 without a player.
        for (int id : {1, 2, 3, 4}) {
            FakeConnection& c = server->connect(id);
            c.player = human("P" + std::to_string(id), id, id == 3 ? 2 : 1);
        }
        client(4).inGame = false;
        server->connect(5);
    }
    FakeConnection& client(int id) { return *static_cast<FakeConnection*>(server->getClient(id)); }
    // Which connections got a chat message, as their ids.
    std::string readers()
    {
        std::string ids;
        for (int id = 1; id <= 5; ++id)
            if (!client(id).chat.empty())
                ids += std::to_string(id);
        return ids;
    }
    void clearChat()
    {
        for (int id = 1; id <= 5; ++id)
            client(id).chat.clear();
    }
};

TEST_F(ChatTest, MessagesReachWhoMayReadThem)
{
    const struct {
        int target;
        int sender;
        bool first;
        bool second;
        const char* readers;
    } cases[] = {
        {1, 1, false, false, "23"},  // everyone in the game with a player, not the sender
        {0, 1, false, false, "2"},   // the sender's team
        {0, 3, false, false, ""},    // nobody else in team 2
        {1, 9, false, false, "123"}, // no such player: everyone with a player
        {0, 9, false, false, ""},    // no team known: nobody
        {1, 1, true, true, "23"},    // a client cannot make its line a server message
    };
    for (const auto& c : cases) {
        ChatMessage m;
        m.target = c.target;
        m.playerId = c.sender;
        m.text = "hi";
        m.firstFlag = c.first;
        m.secondFlag = c.second;
        server->getChat().handleChatMessage(m);
        EXPECT_EQ(readers(), c.readers) << c.target << " " << c.sender;
        for (int id = 1; id <= 5; ++id)
            for (const QueuedChat& q : client(id).chat)
                EXPECT_FALSE(q.first || q.second);
        clearChat();
    }
    // A server message goes to everyone in the game, also without a player.
    server->serverMessage("restart soon");
    EXPECT_EQ(readers(), "1235");
    const QueuedChat& q = client(5).chat.front();
    EXPECT_EQ(q.sender, -1);
    EXPECT_EQ(q.target, 1);
    EXPECT_TRUE(q.first && q.second);
    // Only players' own lines are logged.
    EXPECT_EQ(setup.log.events, (Log{"chat P1 team=0 text=hi", "chat P1 team=1 text=hi", "chat P3 team=2 text=hi",
                                     "chat P1 team=0 text=hi"}));
}

TEST_F(ChatTest, TextsAreCutOnACharacterAndShownWithoutControlBytes)
{
    std::string text(62, 'a');
    text += "\xC3\xA9" "tail"; // the two-byte letter straddles the limit
    server->say(1, text, false, false);
    EXPECT_EQ(client(2).chat.at(0).text, std::string(62, 'a'));
    server->say(1, "", false, false);
    EXPECT_EQ(client(2).chat.size(), 1u);
    server->say(1, "a\x1b[2Jb\n", true, false);
    EXPECT_EQ(client(2).chat.at(1).text, "a\x1b[2Jb\n");
    EXPECT_EQ(client(2).chat.at(1).target, 0);
}

TEST_F(ChatTest, TheConsoleShowsPlayersLinesWithoutControlBytes)
{
    struct Recording : io::OldConsole {
        Recording() : OldConsole(true) {}
        void output(const std::string& text) override { lines.push_back(text); }
        Log lines;
    } console;
    io::Console* previous = std::exchange(io::mainConsole, &console);
    server->say(1, "go\x1b[2J", false, false);
    server->say(1, "left", true, false);
    server->say(3, "right", true, false);
    server->serverMessage("from the server");
    io::mainConsole = previous;
    EXPECT_EQ(console.lines, (Log{"-- [Global] P1: go [2J\n", "-- [Axis] P1: left\n", "-- [Allies] P3: right\n"}));
}

TEST_F(ChatTest, SayClientReachesOnePlayerInTheGame)
{
    server->getChat().sayClient(2, "only you", false, false);
    server->getChat().sayClient(4, "still joining", false, false);
    EXPECT_EQ(readers(), "2");
    const QueuedChat& q = client(2).chat.front();
    EXPECT_TRUE(q.first && q.second);
    EXPECT_EQ(q.sender, 2);
}

TEST_F(ChatTest, RadioReachesTheTeamOrThoseNearby)
{
    // As on a dedicated server, every player is a remote one.
    for (int id : {1, 2, 3, 4}) {
        client(id).player->m_isAlive = true;
        client(id).player->setIsRemote(true);
    }
    cameraOf(client(1).player)->setAbsolutePosition(Pos3{0.0f, 0.0f, 0.0f});
    cameraOf(client(2).player)->setAbsolutePosition(Pos3{80.0f, 0.0f, 0.0f});
    cameraOf(client(3).player)->setAbsolutePosition(Pos3{70.0f, 0.0f, 0.0f});
    auto heard = [this] {
        std::string ids;
        for (int id = 1; id <= 5; ++id) {
            if (auto* e = client(id).queuedEvent<RadioMessageEvent>()) {
                ids += std::to_string(id);
                EXPECT_EQ(e->messageId, 12);
            }
            client(id).queued.clear();
        }
        return ids;
    };
    server->radioMessage(1, 12, true);
    EXPECT_EQ(heard(), "2");
    server->radioMessage(1, 12, false);
    EXPECT_EQ(heard(), "3");
    // Without a sender only a team-wide message reaches those of team -1: nobody here.
    server->radioMessage(9, 12, true);
    server->radioMessage(9, 12, false);
    EXPECT_EQ(heard(), "");
    client(1).player->m_isAlive = false;
    server->radioMessage(1, 12, true);
    EXPECT_EQ(heard(), "");
}

TEST_F(ChatTest, OnAnAILevelTheBotsHearTheRadioWithTheSendersTeamAndPlace)
{
    FakeAIRadio radio;
    client(3).player->m_isAlive = true;
    cameraOf(client(3).player)->setAbsolutePosition(Pos3{3.0f, 0.0f, 4.0f});
    server->radioMessage(3, 12, true);
    EXPECT_TRUE(radio.messages.empty());
    server->setIsAiLevel(true);
    // Any number goes to the radio, which keeps to its own table.
    server->radioMessage(3, 65535, false);
    ASSERT_EQ(radio.messages.size(), 1u);
    const FakeAIRadio::Message& m = radio.messages[0];
    EXPECT_EQ(m.message, 65535);
    EXPECT_EQ(m.side, 2);
    EXPECT_EQ(m.sender, 3);
    EXPECT_EQ(m.position.z, 4.0f);
    EXPECT_EQ(m.range, 70.0f);
    EXPECT_FALSE(m.broadcast);
}

} // namespace
} // namespace vhtest::game
