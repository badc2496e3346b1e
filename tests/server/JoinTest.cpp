// A session client joins the real program over loopback, and hostile clients
// leave it serving the others.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>
#include <vector>

#include "game/GameServer.h"
#include "game/GameVersion.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {

constexpr double c_limit = 30.0;
// The players' free camera, made once the level has loaded.
const char* const c_autoexec = "ObjectTemplate.create FreeCamera MultiPlayerFreeCamera\n";

class JoinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameEvent::initEvents();
        server.installDefault("");
        server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
        rconPort = server.enableRemoteConsole();
        ASSERT_NE(rconPort, 0);
        ASSERT_TRUE(server.start({}));
        ASSERT_TRUE(server.waitForLog("serving testlevel on port", c_limit)) << server.debugLog();
    }
    void TearDown() override
    {
        server.signal(SIGTERM);
        EXPECT_EQ(server.wait(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }

    std::unique_ptr<SessionClient> client(std::uint8_t host = 1)
    {
        auto c = std::make_unique<SessionClient>(host);
        c->transport().setServerPort(server.gamePort());
        return c;
    }
    // The transport handshake and the greeting; the challenge word, or 0.
    std::uint32_t greeted(SessionClient& c) { return c.greet(VHGameVersionNumber, &serverName); }
    static void send(SessionClient& c, std::initializer_list<StreamableEvent*> events) { c.send(events); }
    static bool createPlayer(SessionClient& c, const char* name)
    {
        ConnectionTypeEvent type(CTLanT1);
        CreatePlayerEvent request;
        request.setName(name);
        request.team = 1;
        CreatePlayerAckEvent ack(c.transport().connectionId());
        send(c, {&type, &request, &ack});
        return true;
    }
    // The whole join, up to the simulation message that readiness brings.
    bool joined(SessionClient& c, const char* name = "joiner")
    {
        const std::uint32_t word = greeted(c);
        return word != 0 && readied(c, name, word);
    }
    // The join after the greeting that gave the word.
    bool readied(SessionClient& c, const char* name, std::uint32_t word)
    {
        createPlayer(c, name);
        ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
        AckEvent content(word);
        send(c, {&answer, &content});
        if (!c.waitFor(GEDatabaseComplete))
            return false;
        DatabaseCompleteAckEvent ready;
        send(c, {&ready});
        return c.waitFor(GESimulation) != nullptr && c.disconnectReason() == 0;
    }
    static std::uint32_t dropReason(SessionClient& c)
    {
        for (int i = 0; i < 20 && c.disconnectReason() == 0; ++i)
            c.pump();
        return c.disconnectReason();
    }

    ServerProcess server;
    std::string serverName;
    std::uint16_t rconPort = 0;
};

TEST_F(JoinTest, AClientJoinsUpToReadyAndAWrongAnswerIsRefusedWith27)
{
    auto c = client();
    EXPECT_TRUE(joined(*c)) << server.debugLog() << server.standardOutput();
    EXPECT_EQ(serverName, "test");

    auto wrong = client();
    const std::uint32_t word = greeted(*wrong);
    ASSERT_NE(word, 0u);
    createPlayer(*wrong, "wrong");
    ChallengeResponseEvent answer(CRC_VH6620 ^ word ^ 0x100u, 0, 0, -1, "");
    send(*wrong, {&answer});
    EXPECT_EQ(dropReason(*wrong), DRCheckFailed);
    EXPECT_FALSE(wrong->waitFor(GEDatabaseComplete, 0));
}

TEST_F(JoinTest, HostileClientsLeaveTheProgramServingOthers)
{
    // Gameplay events and the database acknowledgement before the welcome,
    // and a second player request: ignored, the client stays.
    auto early = client();
    ASSERT_NE(greeted(*early), 0u);
    createPlayer(*early, "early");
    DatabaseCompleteAckEvent ready;
    SuicideEvent suicide;
    CreatePlayerEvent again;
    again.setName("again");
    send(*early, {&ready, &suicide, &again});
    EXPECT_EQ(dropReason(*early), 0u);
    EXPECT_FALSE(early->waitFor(GESimulation, 0));

    std::vector<std::uint8_t> fifteen(2 + (32 + 15 * PlayerAction::c_wireBits) / 8, 0);
    fifteen[0] = 0xC1; // actions, then the count's two low bits
    fifteen[1] = 0x03;
    // An events block that claims more than the payload holds.
    std::vector<std::uint8_t> truncated = {0x02 | 0xC0, 0xFF, 0x00, 0x01};
    const std::vector<std::vector<std::uint8_t>> unreadable = {{0x04}, fifteen, truncated};
    for (const auto& payload : unreadable) {
        auto c = client();
        ASSERT_NE(greeted(*c), 0u);
        c->transport().sendData(payload);
        EXPECT_EQ(dropReason(*c), DRUnreadable) << payload.size();
    }

    // An events block bigger than any payload a client may send is lost, not read.
    auto big = client();
    ASSERT_NE(greeted(*big), 0u);
    std::vector<std::uint8_t> oversized(1400, 0xA5);
    oversized[0] = 0x02;
    big->transport().sendData(oversized);
    EXPECT_EQ(dropReason(*big), 0u);

    // Connect requests from many ports that never finish their handshake.
    std::vector<std::unique_ptr<vhtest::TransportClient>> flood;
    for (int i = 0; i < 48; ++i) {
        flood.push_back(std::make_unique<vhtest::TransportClient>(static_cast<std::uint8_t>(2 + i % 4)));
        flood.back()->setServerPort(server.gamePort());
        flood.back()->sendConnectRequest("", VHGameVersionNumber);
    }

    auto good = client(9);
    EXPECT_TRUE(joined(*good, "good"));
    EXPECT_EQ(early->disconnectReason(), 0u);
}

// Connect requests that are never acknowledged, from 40 addresses with two
// ports each and resent every 50 ms, once filled every player slot; eight
// remote-console connections from one address that never log in once held
// every console connection, and so did two from each of four addresses.
TEST_F(JoinTest, FloodsOfHalfOpenConnectionsKeepNobodyOut)
{
    std::vector<std::unique_ptr<vhtest::TransportClient>> flood;
    for (int i = 0; i < 80; ++i) {
        flood.push_back(std::make_unique<vhtest::TransportClient>(static_cast<std::uint8_t>(100 + i / 2)));
        flood.back()->setServerPort(server.gamePort());
    }
    const auto resend = [&] {
        for (auto& f : flood)
            f->sendConnectRequest("", VHGameVersionNumber);
    };
    resend();
    // Paces the flood; nothing waits on it. Stopped and joined on the way out.
    std::jthread resender([&](std::stop_token stop) {
        for (int i = 0; i < 600 && !stop.stop_requested(); ++i) {
            resend();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    std::vector<std::unique_ptr<vhtest::RconClient>> idle;
    int challenged = 0;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(std::make_unique<vhtest::RconClient>());
        ASSERT_TRUE(idle.back()->connectWhenListening(rconPort, 7)) << i;
        vhtest::RconClient& c = *idle.back();
        ASSERT_TRUE(c.pumpUntil([&] { return c.received().size() >= 10 || c.peerClosed(); }, 2000)) << i;
        challenged += c.received().empty() ? 0 : 1;
    }
    EXPECT_EQ(challenged, 2);
    // Three more addresses with two waiting logins each fill every slot.
    for (int i = 0; i < 6; ++i) {
        idle.push_back(std::make_unique<vhtest::RconClient>());
        ASSERT_TRUE(idle.back()->connectWhenListening(rconPort, static_cast<std::uint8_t>(8 + i / 2))) << i;
        vhtest::RconClient& c = *idle.back();
        ASSERT_TRUE(c.pumpUntil([&] { return c.received().size() >= 10 || c.peerClosed(); }, 2000)) << i;
        EXPECT_EQ(c.received().size(), 10u) << i;
    }
    vhtest::RconClient admin;
    ASSERT_TRUE(admin.connect(rconPort));
    EXPECT_EQ(admin.login("admin", "s3cret"), 1);
    auto good = client();
    EXPECT_TRUE(joined(*good, "good")) << server.debugLog();
}

// A request that carries a player's own address and port, as a forged one
// would, once put the connection back to waiting for its acknowledgement:
// the rest of the join was then dropped.
TEST_F(JoinTest, ARequestWithAPlayersOwnAddressLeavesItsJoinAlone)
{
    auto good = client();
    const std::uint32_t word = greeted(*good);
    ASSERT_NE(word, 0u);
    good->transport().sendConnectRequest("", VHGameVersionNumber);
    EXPECT_TRUE(readied(*good, "good", word)) << server.debugLog();
}

} // namespace
