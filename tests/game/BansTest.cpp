// Kicks and bans against the real network server over loopback: a banned
// address is refused at connect, a banned key at the challenge answer, kicks
// close with 21 (22 for a key on the list), timed bans expire on the clock.
#include <map>
#include <memory>
#include <string>

#include "game/GameFixture.h"
#include "game/GameVersion.h"
#include "game/IPlayerKeys.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/PlayerEvents.h"
#include "support/SessionClient.h"

namespace vhtest::game {
namespace {

// Stands in for the key lookup. A player without an entry yields false and leaves the caller's
// string untouched, which is how the tests play a client that has no key.
class FakeKeys : public IPlayerKeys {
public:
    bool getPlayerKey(int playerId, std::string& key) const override
    {
        auto it = keys.find(playerId);
        if (it == keys.end())
            return false;
        key = it->second;
        return true;
    }
    std::map<int, std::string> keys;
};

// The fixture's server with its real receive and send steps, its network
// server on the test's clock.
class BanServer : public TestServer {
public:
    explicit BanServer(FakeClock& clock) : m_fakeClock(clock) {}

protected:
    // The round rules of a tick end with the queued kicks.
    void updateGameLogic(float) override { getAdmin().kickPlayers(); }
    void receivePackets(int ticks) override { GameServer::receivePackets(ticks); }
    void sendPackets(float seconds) override { GameServer::sendPackets(seconds); }
    io::NetServer* createNetServer() override
    {
        auto* net = new io::NetServer(m_netServices);
        net->setReceiveWait(0.02);
        return net;
    }

private:
    // The services struct holds only the addresses of the clock and the socket manager, so both
    // have to outlive the network server that uses them.
    FakeClock& m_fakeClock;
    kelv::network::SocketManager m_sockets;
    const io::Services m_netServices{.clock = &m_fakeClock, .socketManager = &m_sockets};
};

class BansTest : public GameTest {
protected:
    // The clock and the global game pointer are set before init(), and the key lookup is in place
    // before a client can connect. Port 0 lets the system choose a free port, which client() then
    // asks for. The constructor cannot assert, so the result is kept in started for each test to
    // check.
    BansTest()
    {
        GameEvent::initEvents();
        bans = new BanServer(clock);
        bans->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(bans);
        bans->init();
        started = bans->startServer("127.0.0.1", 0, "", 0);
        playerKeys = &keys;
    }
    // Players are destroyed while the server still exists, and only then is it disconnected and
    // released.
    ~BansTest() override
    {
        playerKeys = nullptr;
        kelv::vh::game = nullptr;
        // Takes the front afresh each time, because destroying a player changes the list being
        // walked.
        while (!players.getPlayers().empty())
            bans->destroyPlayer(getVHPlayer(players.getPlayers().front()));
        bans->disconnect(0);
        bans->release();
    }

    // One frame with one tick, a twentieth of a second after the last.
    void frame()
    {
        // Ban times follow this clock, not the seconds handed to update(), so a test can skip
        // minutes by advancing it without running the ticks between.
        clock.advance(0.05);
        bans->update(1, 1.0f / 30.0f);
    }
    std::unique_ptr<SessionClient> client()
    {
        auto c = std::make_unique<SessionClient>();
        c->transport().setServerPort(static_cast<std::uint16_t>(bans->getNetServer()->getBoundPort()));
        // Server and client share one thread: while the client waits, its pump runs server frames,
        // without which no reply would come. The lambda keeps a pointer to the fixture, so a
        // client must not outlive it.
        c->transport().setPump([this] { frame(); });
        return c;
    }
    // Up to the answer of the challenge: the connection id, or -1.
    int answered(SessionClient& c, const std::string& key = "")
    {
        const std::uint32_t word = c.greet(VHGameVersionNumber);
        if (word == 0)
            return -1;
        const int id = c.transport().connectionId();
        // The key has to be stored under the connection id before the answer goes out, since the
        // server looks it up when the answer arrives.
        if (!key.empty())
            keys.keys[id] = key;
        CreatePlayerEvent request;
        request.setName("player" + std::to_string(id));
        // The server's word combined by XOR with the checksum constant is the answer it accepts.
        // The player request travels ahead of it in the same send.
        ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
        c.send({&request, &answer});
        return id;
    }
    // Reads until the server's disconnect comes (bounded); its reason or 0.
    static std::uint32_t dropReason(SessionClient& c)
    {
        // The bound of 40 pumps makes a missing disconnect show up as reason 0 instead of hanging
        // the test.
        for (int i = 0; i < 40 && c.disconnectReason() == 0; ++i)
            c.pump();
        return c.disconnectReason();
    }

    FakeKeys keys;
    BanServer* bans = nullptr;
    bool started = false;
};

TEST_F(BansTest, ABannedAddressIsRefusedAtConnectUntilTheBanIsLifted)
{
    ASSERT_TRUE(started);
    // An empty time means a permanent ban, listed as "Perm".
    bans->getAdmin().addAddressToBanListAndStore("127.0.0.1", "");
    auto c = client();
    std::uint32_t refusal = 0;
    EXPECT_EQ(c->connect("", VHGameVersionNumber, &refusal), -1);
    EXPECT_EQ(refusal, static_cast<std::uint32_t>(DRBanned));
    EXPECT_EQ(bans->getAdmin().listBannedAddresses(), "IP: 127.0.0.1 Perm\n");

    bans->getAdmin().removeAddressFromBanList("127.0.0.1");
    auto again = client();
    EXPECT_GE(again->connect("", VHGameVersionNumber), 0);
}

TEST_F(BansTest, ABannedKeyIsRefusedAtTheChallengeAnswerWith22)
{
    ASSERT_TRUE(started);
    bans->getAdmin().addKeyToBanList("BADKEY7", "");
    bans->getAdmin().addKeyToBanList("no-key", ""); // keys hold letters and digits only
    EXPECT_EQ(bans->getAdmin().listBannedKeys(), "Key: BADKEY7 Perm\n");
    // Keys and addresses are kept in separate lists, so banning a key leaves the address free for
    // the clients below.
    EXPECT_EQ(bans->getAdmin().listBannedAddresses(), "");

    auto banned = client();
    const int id = answered(*banned, "BADKEY7");
    ASSERT_GE(id, 0);
    EXPECT_EQ(dropReason(*banned), DRBanned);
    EXPECT_EQ(bans->getClient(id), nullptr);

    // Another key, and no key at all, are welcomed.
    for (const char* key : {"GOODKEY", ""}) {
        auto c = client();
        ASSERT_GE(answered(*c, key), 0);
        EXPECT_TRUE(c->waitFor(GEDatabaseComplete)) << key;
    }
    bans->getAdmin().removeKeyFromBanList("BADKEY7");
    EXPECT_EQ(bans->getAdmin().listBannedKeys(), "");
}

TEST_F(BansTest, KicksCloseWith21AndWith22ForAKeyOnTheList)
{
    ASSERT_TRUE(started);
    auto first = client();
    auto second = client();
    const int a = answered(*first, "KEY1");
    const int b = answered(*second);
    ASSERT_TRUE(first->waitFor(GEDatabaseComplete));
    ASSERT_TRUE(second->waitFor(GEDatabaseComplete));
    // The key is listed only after its player has joined, so the challenge let it through and it
    // is the kick that finds it on the list.
    bans->getAdmin().addKeyToBanList("KEY1", "");

    bans->kickPlayer(a);
    bans->kickPlayer(a); // the second finds no connection and is dropped
    bans->getAdmin().kickPlayer(b, "bye");
    // Kicks only queue until a frame runs, so the player and its reason can still be read here.
    // Once dropReason() pumps, both are gone.
    EXPECT_EQ(getVHPlayer(bans->getPlayer(b))->m_kickReason, "bye");
    EXPECT_EQ(bans->getAdmin().getPlayersToKick(), (std::vector<int>{a, a, b}));
    EXPECT_EQ(dropReason(*first), DRBanned);
    EXPECT_EQ(dropReason(*second), DRKicked);
    EXPECT_TRUE(bans->getAdmin().getPlayersToKick().empty());
    EXPECT_EQ(bans->getPlayer(a), nullptr);
    EXPECT_EQ(bans->getPlayer(b), nullptr);
    bans->kickPlayer(a); // gone already: nothing is queued
    EXPECT_TRUE(bans->getAdmin().getPlayersToKick().empty());
}

TEST_F(BansTest, BanningAPlayerBansItsAddressAndKicksEvenWhenTheTimeIsRefused)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = answered(*c);
    ASSERT_TRUE(c->waitFor(GEDatabaseComplete));
    // A negative time is refused and nothing is listed, but the kick still goes ahead, with the
    // reason for a plain kick. That also leaves the address free for the next client.
    bans->getAdmin().banPlayer(id, "-5");
    EXPECT_EQ(dropReason(*c), DRKicked);
    EXPECT_EQ(bans->getAdmin().listBannedAddresses(), "");

    auto next = client();
    const int other = answered(*next);
    ASSERT_TRUE(next->waitFor(GEDatabaseComplete));
    // The player can be given by name as well as by id, and the word for a round ban is accepted
    // in capitals too.
    bans->getAdmin().banPlayer("player" + std::to_string(other), "ROUND");
    EXPECT_EQ(dropReason(*next), DRKicked);
    const std::string listed = bans->getAdmin().listBannedAddresses();
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The colon shows that a banned player's address is listed with more after it than one banned
    // by hand.
    EXPECT_EQ(listed.rfind("IP: 127.0.0.1:", 0), 0u) << listed;
    EXPECT_NE(listed.find(" Round\n"), std::string::npos) << listed;
}

TEST_F(BansTest, TimedBansExpireOnTheClockAndRoundBansStay)
{
    ASSERT_TRUE(started);
    bans->getAdmin().addAddressToBanListAndStore("10.1.2.3", "600");
    bans->getAdmin().addAddressToBanListAndStore("10.1.2.4", "round");
    bans->getAdmin().addAddressToBanListAndStore("10.1.2.5", "-1");
    // The entry with time "-1" is missing from the list: a refused time adds no ban.
    EXPECT_EQ(bans->getAdmin().listBannedAddresses(), "IP: 10.1.2.3 Time Left: 600\nIP: 10.1.2.4 Round\n");
    // With the frame's 0.05 this makes 598.05 seconds, just short of the 600. The next step brings
    // it to 601.10, past the end.
    clock.advance(598.0);
    frame();
    EXPECT_NE(bans->getAdmin().listBannedAddresses().find("10.1.2.3"), std::string::npos);
    clock.advance(3.0);
    frame();
    EXPECT_EQ(bans->getAdmin().listBannedAddresses(), "IP: 10.1.2.4 Round\n");
}

} // namespace
} // namespace vhtest::game
