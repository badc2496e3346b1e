// The game server's packet cycle and its handling of client events, with a
// session client over loopback driving the real network server.
#include <memory>
#include <string>

#include "game/CycleFixture.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"
#include "support/SessionClient.h"
#include "world/IRenderView.h"

namespace vhtest::game {
namespace {

// The fixture's server with its real receive and send steps.
class CycleServer : public TestServer {
public:
protected:
    void receivePackets(int ticks) override { GameServer::receivePackets(ticks); }
    void sendPackets(float seconds) override { GameServer::sendPackets(seconds); }
};

class NetCycleTest : public CycleTest<CycleServer> {
protected:
    // Connects and reads the greeting; the challenge word, or 0 on failure.
    std::uint32_t greeted(SessionClient& c)
    {
        std::string name;
        const std::uint32_t word = c.greet(VHGameVersionNumber, &name);
        if (word != 0) {
            EXPECT_EQ(name, "fixture server");
        }
        return word;
    }
    void send(SessionClient& c, std::initializer_list<StreamableEvent*> events) { c.send(events); }
    // Everything up to the database; the connection id, or -1.
    int welcomed(SessionClient& c, std::uint32_t contentAnswer = 0)
    {
        const std::uint32_t word = greeted(c);
        if (word == 0)
            return -1;
        const int id = c.transport().connectionId();
        ConnectionTypeEvent type(CTLanT1);
        CreatePlayerEvent request;
        request.setName("tester");
        request.team = 7;
        CreatePlayerAckEvent ack(static_cast<std::uint32_t>(id));
        ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "stats");
        AckEvent content(contentAnswer ^ word);
        send(c, {&type, &request, &ack, &answer, &content});
        return c.waitFor(GEDatabaseComplete) ? id : -1;
    }
    ClientConnection* session(int id)
    {
        IClientConnection* c = cycle->getClient(id);
        return c ? c->getSession() : nullptr;
    }
    // Serves the client until the condition holds (bounded); whether it does.
    template <class Done>
    static bool until(SessionClient& c, Done done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            c.pump(1);
        return done();
    }
    // Whether the server has read the client's debug number by now.
    bool debugNumberReached(SessionClient& c, std::int32_t number)
    {
        return until(c, [&] {
            ClientConnection* s = session(c.transport().connectionId());
            return s && s->lastDebugNumber == number;
        });
    }
    // Reads until the server's disconnect comes (bounded); its reason or 0.
    static std::uint32_t dropReason(SessionClient& c)
    {
        for (int i = 0; i < 40 && c.disconnectReason() == 0; ++i)
            c.pump();
        return c.disconnectReason();
    }

};

TEST_F(NetCycleTest, AClientJoinsUpToReady)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = welcomed(*c);
    ASSERT_GE(id, 0);
    ClientConnection* s = session(id);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->getInGame());
    EXPECT_FALSE(cycle->isClientReady(id));
    EXPECT_EQ(s->getConnectionType(), CTLanT1);
    EXPECT_EQ(s->getSendRate(), 20);
    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(s->getPlayer(), player);
    EXPECT_TRUE(player->getIsRemote());
    EXPECT_EQ(player->getName(), "tester");
    // A team outside 1 and 2 lets the server choose.
    EXPECT_TRUE(player->getTeam() == 1 || player->getTeam() == 2);
    EXPECT_EQ(player->m_statsChallengeResponse, "stats");
    // Its own view, as far as the start-up's view distance reaches.
    ASSERT_NE(player->getRenderView(), nullptr);
    EXPECT_EQ(player->getRenderView()->getAspect(), 0.75f);
    EXPECT_EQ(player->getRenderView()->getViewDistance(), 100.0f);

    DatabaseCompleteAckEvent ready;
    send(*c, {&ready});
    EXPECT_TRUE(c->waitFor(GESimulation));
    EXPECT_TRUE(cycle->isClientReady(id));
    EXPECT_TRUE(player->getIsConnected());
    // The time sync goes to clients in game every ten seconds.
    c->takeEvents();
    clock.advance(10.0);
    EXPECT_TRUE(c->waitFor(GETimerSync));
    EXPECT_EQ(cycle->getPlayerIPAndPort(id).rfind("127.0.0.1:", 0), 0u);
    EXPECT_EQ(cycle->getPlayerIPAndPort(99), "");
    EXPECT_FALSE(debug.contains(c_DTWarning, ""));
}

TEST_F(NetCycleTest, AWrongChallengeAnswerIsDisconnectedWith27)
{
    ASSERT_TRUE(started);
    auto c = client();
    const std::uint32_t word = greeted(*c);
    ASSERT_NE(word, 0u);
    const int id = c->transport().connectionId();
    CreatePlayerEvent request;
    request.setName("wrong");
    ChallengeResponseEvent answer(CRC_VH6620 ^ word ^ 1u, 0, 0, -1, "");
    send(*c, {&request, &answer});
    EXPECT_EQ(dropReason(*c), DRCheckFailed);
    EXPECT_EQ(cycle->getClient(id), nullptr);
    EXPECT_EQ(cycle->getPlayer(id), nullptr);
}

TEST_F(NetCycleTest, RequestsBeforeTheWelcomeAndRepeatsAreIgnored)
{
    ASSERT_TRUE(started);
    auto c = client();
    const std::uint32_t word = greeted(*c);
    ASSERT_NE(word, 0u);
    const int id = c->transport().connectionId();
    CreatePlayerEvent request;
    request.setName("first");
    CreatePlayerEvent again;
    again.setName("second");
    DatabaseCompleteAckEvent early;
    SuicideEvent suicide;
    DebugEvent handled(1);
    send(*c, {&request, &again, &early, &suicide, &handled});
    ASSERT_TRUE(debugNumberReached(*c, 1));
    EXPECT_FALSE(cycle->isClientReady(id));
    EXPECT_EQ(players.getPlayers().size(), 1u);
    EXPECT_EQ(cycle->getPlayer(id)->getName(), "first");

    // A right answer after a wrong one does not welcome the client.
    ChallengeResponseEvent wrong(0, 0, 0, -1, "");
    ChallengeResponseEvent right(CRC_VH6620 ^ word, 0, 0, -1, "");
    send(*c, {&wrong, &right});
    EXPECT_EQ(dropReason(*c), DRCheckFailed);
    EXPECT_FALSE(c->waitFor(GEDatabaseComplete, 0));
}

// A group chosen sets the group and the kit; group 0 only clears the group;
// a group past the last is ignored.
TEST_F(NetCycleTest, SpawnRequestsChooseTheGroupAndKit)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = welcomed(*c);
    ASSERT_GE(id, 0);
    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ASSERT_NE(player, nullptr);
    SpawnRequestEvent choose(3, 2);
    DebugEvent first(1);
    send(*c, {&choose, &first});
    ASSERT_TRUE(debugNumberReached(*c, 1));
    EXPECT_EQ(player->m_spawnGroup, 3);
    EXPECT_EQ(player->m_kit, 2);
    SpawnRequestEvent clear(0, 9);
    SuicideEvent suicide;
    DebugEvent second(2);
    send(*c, {&clear, &suicide, &second});
    ASSERT_TRUE(debugNumberReached(*c, 2));
    EXPECT_EQ(player->m_spawnGroup, 0);
    EXPECT_EQ(player->m_kit, 2);
    // A group past the last one is no request: group and kit stay.
    SpawnRequestEvent past(128, 7);
    DebugEvent third(3);
    send(*c, {&choose, &past, &third});
    ASSERT_TRUE(debugNumberReached(*c, 3));
    EXPECT_EQ(player->m_spawnGroup, 3);
    EXPECT_EQ(player->m_kit, 2);
}

TEST_F(NetCycleTest, TheContentAnswerDecidesAtReadiness)
{
    ASSERT_TRUE(started);
    setup.contentCrcs = {0x1111u, 0x2222u};
    const struct {
        int level;
        std::uint32_t answer;
        bool kept;
    } cases[] = {{1, 0x1111u, true}, {1, 0x2222u, false}, {2, 0x2222u, true}, {2, 0x3333u, false}, {0, 7u, true}};
    for (const auto& k : cases) {
        setup.contentCheck = k.level;
        auto c = client();
        const int id = welcomed(*c, k.answer);
        ASSERT_GE(id, 0);
        DatabaseCompleteAckEvent ready;
        send(*c, {&ready});
        if (k.kept)
            EXPECT_TRUE(c->waitFor(GESimulation)) << k.level << " " << k.answer;
        else
            EXPECT_EQ(dropReason(*c), DRCheckFailed) << k.level << " " << k.answer;
        EXPECT_EQ(cycle->getClient(id) != nullptr, k.kept);
        c->transport().sendDisconnect(13, "");
    }
}

TEST_F(NetCycleTest, UnreadablePayloadsDisconnectWith29AndTheServerGoesOn)
{
    ASSERT_TRUE(started);
    auto fifteen = [] {
        // An actions block announcing 15 actions, with the bits they take.
        std::vector<std::uint8_t> payload(1 + (4 + 32 + 15 * PlayerAction::c_wireBits) / 8 + 1, 0);
        payload[0] = 0xC1; // mask 1, then the count's two low bits
        payload[1] = 0x03;
        return payload;
    };
    const std::vector<std::vector<std::uint8_t>> payloads = {
        {0x04},       // a ghost block
        {0x10},       // a stream no one has
        fifteen(),    // too many actions
        {0x02, 0x40}, // an events block cut short
    };
    for (const auto& payload : payloads) {
        auto c = client();
        ASSERT_NE(greeted(*c), 0u);
        const int id = c->transport().connectionId();
        c->transport().sendData(payload);
        EXPECT_EQ(dropReason(*c), DRUnreadable) << static_cast<int>(payload[0]);
        EXPECT_EQ(cycle->getClient(id), nullptr);
    }
    auto good = client();
    EXPECT_GE(welcomed(*good), 0);
}

TEST_F(NetCycleTest, APeerThatLeavesTakesItsPlayerAlong)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = welcomed(*c);
    ASSERT_GE(id, 0);
    c->transport().sendDisconnect(13, "");
    EXPECT_TRUE(until(*c, [&] { return cycle->getClient(id) == nullptr; }));
    EXPECT_EQ(cycle->getPlayer(id), nullptr);
    EXPECT_TRUE(players.getPlayers().empty());
}

TEST_F(NetCycleTest, APlayerThatCannotBeMadeClosesItsConnectionWith13)
{
    ASSERT_TRUE(started);
    templates->deleteAll();
    auto c = client();
    ASSERT_NE(greeted(*c), 0u);
    CreatePlayerEvent request;
    request.setName("homeless");
    send(*c, {&request});
    EXPECT_EQ(dropReason(*c), DRDisconnect);
    EXPECT_TRUE(debug.contains(c_DTWarning, "MultiPlayerFreeCamera template not found"));
    EXPECT_TRUE(players.getPlayers().empty());
    auto next = client();
    EXPECT_NE(greeted(*next), 0u);
}

TEST_F(NetCycleTest, ADueConnectionSendsOncePerFrameOnItsPeriod)
{
    ASSERT_TRUE(started);
    auto c = client();
    ASSERT_NE(greeted(*c), 0u);
    ClientConnection* s = session(c->transport().connectionId());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getSendRate(), 4);
    // Runs the countdown to the given overdue time.
    const auto overdueBy = [s](float late) { s->runTimers(s->getSendTimer() + late); };
    overdueBy(0.3f);
    cycle->getPackets().processGameStateAndSendPackets(0.0f);
    EXPECT_NEAR(s->getSendTimer(), 0.2f, 1e-5f);
    overdueBy(1.6f);
    cycle->getPackets().processGameStateAndSendPackets(0.0f);
    EXPECT_NEAR(s->getSendTimer(), 0.15f, 1e-5f);
    // A connection choked to no rate is skipped rather than divided by.
    s->setSendRate(0);
    overdueBy(1.0f);
    cycle->getPackets().processGameStateAndSendPackets(0.0f);
    EXPECT_NEAR(s->getSendTimer(), -1.0f, 1e-5f);
}

TEST_F(NetCycleTest, RemoteAdminAttemptsAreCountedAndNeverLogTheirPassword)
{
    ASSERT_TRUE(started);
    auto c = client();
    ASSERT_NE(greeted(*c), 0u);
    // Remote administration off: no attempt counts.
    RemoteCommandEvent off("guess", "game.serverName x");
    DebugEvent first(1);
    send(*c, {&off, &first});
    ASSERT_TRUE(debugNumberReached(*c, 1));
    EXPECT_FALSE(debug.contains(c_DTWarning, "Remote admin"));

    ASSERT_TRUE(cycle->getAdmin().enableRemoteAdmin("secret"));
    RemoteCommandEvent right("secret", "rem");
    RemoteCommandEvent wrong("secreT", "rem");
    DebugEvent second(2);
    send(*c, {&wrong, &right, &wrong, &wrong, &second});
    ASSERT_TRUE(debugNumberReached(*c, 2));
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 3u);
    EXPECT_FALSE(debug.contains(c_DTWarning, "secre"));
    send(*c, {&wrong});
    EXPECT_EQ(dropReason(*c), DRCheckFailed);
}

TEST_F(NetCycleTest, DebugNumbersReportAGapOnce)
{
    ASSERT_TRUE(started);
    auto c = client();
    ASSERT_NE(greeted(*c), 0u);
    DebugEvent one(1), three(3), four(4);
    send(*c, {&one, &three, &four});
    ASSERT_TRUE(debugNumberReached(*c, 4));
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 1u);
    EXPECT_TRUE(debug.contains(c_DTWarning, "out of range"));
}

// A rename names the sender whoever the event names, reaches everyone in the
// game cleaned, and a rename to the name held is no rename.
TEST_F(NetCycleTest, ARenameRenamesTheSenderForEveryone)
{
    ASSERT_TRUE(started);
    auto a = client();
    auto b = client();
    const int first = joined(*a, "Ann");
    const int second = joined(*b, "Bob");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    b->takeEvents();
    SetPlayerNameEvent rename(static_cast<std::uint8_t>(second), "Ri\x01\"ta");
    DebugEvent one(1);
    send(*a, {&rename, &one});
    ASSERT_TRUE(debugNumberReached(*a, 1));
    EXPECT_EQ(cycle->getPlayer(first)->getName(), "Rita");
    EXPECT_EQ(cycle->getPlayer(second)->getName(), "Bob");
    EventPtr told = b->waitFor(GESetPlayerName);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(static_cast<SetPlayerNameEvent&>(*told).playerId, first);
    EXPECT_EQ(static_cast<SetPlayerNameEvent&>(*told).getName(), "Rita");

    SetPlayerNameEvent same(static_cast<std::uint8_t>(first), "Rita");
    DebugEvent two(2);
    send(*a, {&same, &two});
    ASSERT_TRUE(debugNumberReached(*a, 2));
    EXPECT_EQ(b->waitFor(GESetPlayerName, 5), nullptr);
}

// Kinds 2 and 3 answer the team kill pending against the sender's player as
// the punish mode allows; kind 0 asks for the simulation message again.
TEST_F(NetCycleTest, AVictimForgivesOrPunishesItsTeamKiller)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = joined(*c, "Victim");
    ASSERT_GE(id, 0);
    VHPlayer* victim = getVHPlayer(cycle->getPlayer(id));
    VHPlayer* killer = human("Killer", 40);
    struct Case {
        bool punishMode;
        std::uint8_t kind;
        int killsAfter;
        bool answered;
    };
    std::int32_t number = 0;
    for (const Case& k : {Case{false, 2, 0, true}, Case{true, 3, 2, true}, Case{true, 2, 1, false},
                          Case{false, 3, 1, false}}) {
        SCOPED_TRACE(std::to_string(k.punishMode) + " " + std::to_string(k.kind));
        cycle->setTKPunishMode(k.punishMode);
        victim->m_teamKillerRef = killer->getId();
        killer->m_teamKillCount = 1;
        SpecialGameEvent answer(k.kind);
        DebugEvent sync(++number);
        send(*c, {&answer, &sync});
        ASSERT_TRUE(debugNumberReached(*c, number));
        EXPECT_EQ(killer->m_teamKillCount, k.killsAfter);
        EXPECT_EQ(victim->m_teamKillerRef == -1, k.answered);
    }
    c->takeEvents();
    SpecialGameEvent again(0);
    send(*c, {&again});
    EXPECT_NE(c->waitFor(GESimulation), nullptr);
}

// Radio reaches the sender's team in its own name; the log names the
// server's player, here the last of a list of remote players.
TEST_F(NetCycleTest, RadioReachesTheTeamInTheSendersName)
{
    ASSERT_TRUE(started);
    setup.logging = true;
    auto a = client();
    auto b = client();
    const int first = joined(*a, "Ann", 1);
    const int second = joined(*b, "Bob", 1);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    getVHPlayer(cycle->getPlayer(first))->m_isAlive = true;
    b->takeEvents();
    RadioMessageEvent radio(7, true, static_cast<std::uint8_t>(second));
    send(*a, {&radio});
    EventPtr heard = b->waitFor(GERadioMessage);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(static_cast<RadioMessageEvent&>(*heard).messageId, 7);
    EXPECT_EQ(static_cast<RadioMessageEvent&>(*heard).playerId, first);
    EXPECT_EQ(setup.log.events.back(), "radioMessage " + cycle->getPlayer(second)->getName() +
                                           " message=7 broadcast=1");
}

} // namespace
} // namespace vhtest::game
