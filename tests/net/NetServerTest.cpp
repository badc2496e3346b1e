#include "net/NetServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/ClassManager.h"
#include "io/Services.h"
#include "net/BitStream.h"
#include "net/HalfOpenPool.h"
#include "net/PacketHeader.h"
#include "net/ProtocolModule.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"
#include "support/FakeClock.h"
#include "support/TransportClient.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;
using kelv::network::ISocket;
using vhtest::Datagram;
using vhtest::TransportClient;

namespace {

using Event = std::pair<int, PResult>;

// The real game socket, counting what the server sends through it. While
// flooding, every read finds a full batch of stray datagrams waiting, as
// under a flood faster than the server; it counts the batches read while a
// caller waits for the connection lock.
class WatchedSocket : public kelv::network::UDPSocket {
public:
    bool send(const unsigned char* bytes, int length) override
    {
        ++sent;
        return UDPSocket::send(bytes, length);
    }
    int sendBatch(const Outgoing* datagrams, int count) override
    {
        sent += count;
        return UDPSocket::sendBatch(datagrams, count);
    }
    int receiveBatch(Received* datagrams, int count) override
    {
        const NetServer* server = watched.load();
        if (!server)
            return UDPSocket::receiveBatch(datagrams, count);
        if (server->callerWaiting())
            ++readsWhileCallerWaits;
        ++batches;
        for (int i = 0; i < count; ++i) {
            std::memset(datagrams[i].data, 0, 40);
            datagrams[i].data[0] = 200; // no such connection
            datagrams[i].data[2] = 0xF0;
            datagrams[i].size = 40;
            datagrams[i].truncated = false;
            datagrams[i].from.setIpv4(127, 0, 0, 9);
        }
        return count;
    }
    std::atomic<int> sent{0};
    std::atomic<int> batches{0};
    std::atomic<int> readsWhileCallerWaits{0};
    std::atomic<const NetServer*> watched{nullptr};
};

class WatchingManager : public kelv::network::SocketManager {
public:
    ISocket* listen(const std::string& address, bool blocking) override
    {
        auto s = std::make_unique<WatchedSocket>();
        if (!s->listen(address, blocking))
            return nullptr;
        socket = s.get();
        return s.release();
    }
    WatchedSocket* socket = nullptr;
};

class NetServerTest : public ::testing::Test {
protected:
    void start(const std::function<void(NetServer&)>& configure = {}, bool onThread = false)
    {
        server.reset(new NetServer(services));
        server->setVersion(1612);
        if (configure)
            configure(*server);
        if (onThread)
            server->setReceiveWait(0.02);
        ASSERT_EQ(server->init("127.0.0.1", 0, onThread), PROk);
        port = static_cast<std::uint16_t>(server->getBoundPort());
        ASSERT_NE(port, 0);
        threaded = onThread;
    }
    void TearDown() override
    {
        if (server)
            server->shutDown();
    }
    std::unique_ptr<TransportClient> client(std::uint8_t host = 1)
    {
        auto c = std::make_unique<TransportClient>(host);
        c->setServerPort(port);
        if (!threaded)
            c->setPump([this] { pump(); });
        return c;
    }
    void pump()
    {
        int id = 0;
        server->update(id);
    }
    // Everything the game server would read this frame.
    std::vector<Event> events(std::vector<std::vector<unsigned char>>* payloads = nullptr)
    {
        std::vector<Event> out;
        unsigned char buffer[1472];
        for (int i = 0; i < 1000; ++i) {
            int id = -1;
            unsigned size = 0;
            const PResult r = server->receive(id, buffer, size);
            if (r == PRNoPacket)
                break;
            out.emplace_back(id, r);
            if (payloads && r == PROk)
                payloads->emplace_back(buffer, buffer + size);
        }
        return out;
    }
    int connected(TransportClient& c, const std::string& password = "")
    {
        const int id = c.connect(password, 1612);
        pump();
        return id;
    }

    vhtest::FakeClock clock{1000.0};
    WatchingManager manager;
    const Services services{.clock = &clock, .socketManager = &manager};
    std::unique_ptr<NetServer> server;
    std::uint16_t port = 0;
    bool threaded = false;
};

std::vector<unsigned char> dataDatagram(std::uint8_t id, std::uint8_t seq, std::size_t size, std::uint16_t length)
{
    std::vector<unsigned char> d(size, 0x11);
    d[0] = id;
    d[1] = seq;
    d[2] = 0xF0;
    for (std::size_t i = 3; i < 7; ++i)
        d[i] = 0;
    if (size >= 9) {
        d[7] = static_cast<unsigned char>(length);
        d[8] = static_cast<unsigned char>(length >> 8);
    }
    return d;
}

std::vector<unsigned char> typed(std::uint8_t id, std::uint8_t type, std::size_t size)
{
    std::vector<unsigned char> d(size, 0);
    if (size > 0)
        d[0] = id;
    if (size > 2)
        d[2] = static_cast<unsigned char>(type << 4);
    return d;
}

} // namespace

TEST_F(NetServerTest, HandshakeGivesIdsAndReusesFreedOnes)
{
    start();
    auto a = client(), b = client(), c = client();
    EXPECT_EQ(connected(*a), 0);
    EXPECT_EQ(connected(*b), 1);
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRNewConnection}, {1, PRNewConnection}}));
    std::string ip;
    ASSERT_TRUE(server->getConnectionIp(1, ip));
    EXPECT_EQ(ip, "127.0.0.1:" + std::to_string(b->port()));
    EXPECT_EQ(server->getChallengeIp(1), 0x0100007Fu);
    EXPECT_EQ(server->getChallengeIp(-1), 0x0100007Fu);
    EXPECT_EQ(server->getChallengeIp(9), 0u);
    EXPECT_EQ(server->getServerAddress(), "127.0.0.1");

    EXPECT_EQ(server->closeConnection(1, PRDisconnect, ""), PROk);
    EXPECT_EQ(server->closeConnection(1, PRDisconnect, ""), PRFailed);
    EXPECT_EQ(server->getNumberOfConnections(), 2);
    pump();
    EXPECT_EQ(server->getNumberOfConnections(), 1);
    EXPECT_EQ(connected(*c), 1);
    EXPECT_EQ(events(), (std::vector<Event>{{1, PRNewConnection}}));
}

// A connect request carrying a connected client's address and port, as
// anyone may forge one, once put the connection back to waiting for its
// acknowledgement, and its data was dropped from then on.
TEST_F(NetServerTest, RequestFromAConnectedAddressLeavesTheConnectionAsItIs)
{
    start();
    auto a = client();
    ASSERT_EQ(connected(*a), 0);
    events();
    a->drain();
    a->sendConnectRequest("", 1612);
    pump();
    Datagram d;
    EXPECT_FALSE(a->receive(d, 2));
    a->sendData({7});
    pump();
    std::vector<std::vector<unsigned char>> payloads;
    EXPECT_EQ(events(&payloads), (std::vector<Event>{{0, PROk}}));
    EXPECT_EQ(payloads, (std::vector<std::vector<unsigned char>>{{7}}));
}

TEST_F(NetServerTest, RefusalsCarryTheirCodes)
{
    struct Row {
        const char* name;
        std::function<void(NetServer&)> configure;
        int alreadyConnected;
        std::string password;
        std::uint32_t version;
        std::uint32_t protocol;
        std::uint32_t code;
    };
    const std::vector<Row> rows = {
        {"full", [](NetServer& s) { s.setMaxNumberOfConnections(1); }, 1, "", 1612, 4098, PRServerIsFull},
        {"wrong password", [](NetServer& s) { s.setPassword("secret"); }, 0, "Secret", 1612, 4098, PRInvalidPassword},
        {"older version", {}, 0, "", 1611, 4098, PRVersionTooOld},
        {"newer version", {}, 0, "", 1613, 4098, PRVersionTooNew},
        {"older protocol", {}, 0, "", 1612, 4097, PRVersionTooOld},
        {"newer protocol", {}, 0, "", 1612, 4099, PRVersionTooNew},
        {"banned address, any port", [](NetServer& s) { s.addAddressToBanList("127.0.0.1:5000", "perm"); }, 0, "", 1612,
         4098, PRBanned},
        {"last slots reserved", [](NetServer& s) {
             s.setMaxNumberOfConnections(2);
             s.setReservedPassword("vip", 1);
         }, 1, "", 1612, 4098, PRInvalidReservedPassword},
        {"empty reserved password keeps the game password", [](NetServer& s) {
             s.setPassword("secret");
             s.setReservedPassword("", 2);
         }, 0, "wrong", 1612, 4098, PRInvalidReservedPassword},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        start(r.configure);
        std::vector<std::unique_ptr<TransportClient>> others;
        for (int i = 0; i < r.alreadyConnected; ++i) {
            others.push_back(client());
            ASSERT_EQ(connected(*others.back()), i);
        }
        auto c = client();
        c->sendConnectRequest(r.password, r.version, r.protocol);
        Datagram reply;
        ASSERT_TRUE(c->receive(reply));
        EXPECT_EQ(reply.type(), 3);
        EXPECT_EQ(reply.bytes.size(), 16u);
        EXPECT_EQ(reply.u32At(8), r.code);
        EXPECT_EQ(server->getNumberOfConnections(), r.alreadyConnected);
        server->shutDown();
    }
}

TEST_F(NetServerTest, ReservedSlotAdmitsItsHolderAndComesBackOnClose)
{
    start([](NetServer& s) {
        s.setMaxNumberOfConnections(2);
        s.setPassword("game");
        s.setReservedPassword("vip", 1);
    });
    auto a = client(), b = client(), c = client();
    ASSERT_EQ(connected(*a, "game"), 0);
    std::uint32_t code = 0;
    EXPECT_EQ(b->connect("game", 1612, &code), -1);
    EXPECT_EQ(code, PRInvalidReservedPassword);
    EXPECT_EQ(connected(*c, "vip"), 1); // the reserved password also passes the game password
    server->closeConnection(1, PRDisconnect, "");
    pump();
    // The slot is free again: still kept for the reserved password.
    EXPECT_EQ(b->connect("game", 1612, &code), -1);
    EXPECT_EQ(code, PRInvalidReservedPassword);
}

TEST_F(NetServerTest, ReconnectSlotsAreHeldForTheirPasswordUntilTheHoldEnds)
{
    start([](NetServer& s) {
        s.setMaxNumberOfConnections(3);
        ASSERT_TRUE(s.setReconnectPassword("ab", 1));
        EXPECT_FALSE(s.setReconnectPassword("abcde", 1));
        EXPECT_FALSE(s.setPassword(std::string(33, 'x')));
    });
    auto a = client(), b = client(), c = client(), d = client();
    ASSERT_EQ(connected(*a), 0);
    ASSERT_EQ(connected(*b), 1); // 2 connections + 1 held slot fill the server
    std::uint32_t code = 0;
    EXPECT_EQ(c->connect("", 1612, &code, "zz"), -1);
    EXPECT_EQ(code, PRServerIsFull);
    EXPECT_EQ(c->connect("", 1612, &code, "ab"), 2);

    // Once the hold time is over, held slots are given up.
    server->closeConnection(2, PRDisconnect, "");
    server->setReconnectPassword("ab", 1);
    pump();
    clock.advance(180.5);
    pump();
    EXPECT_EQ(d->connect("", 1612, &code, "zz"), 2);
}

TEST_F(NetServerTest, ExpiredAddressBanHoldsUntilSwept)
{
    start([](NetServer& s) {
        ASSERT_TRUE(s.addAddressToBanList("127.0.0.1", "5"));
        ASSERT_TRUE(s.addKeyToBanList("abcd", "perm"));
        EXPECT_FALSE(s.addAddressToBanList("no.such.host.invalid", "perm"));
        EXPECT_FALSE(s.addAddressToBanList("127.0.0.2", "-3"));
    });
    std::vector<std::string> lines;
    server->getBanList(lines, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"IP: 127.0.0.1 Time Left: 5", "Key: abcd Perm"}));
    EXPECT_TRUE(server->isKeyBanned("abcd"));
    EXPECT_FALSE(server->isKeyBanned("ABCD"));

    auto c = client();
    std::uint32_t code = 0;
    clock.advance(6.0);
    EXPECT_EQ(c->connect("", 1612, &code), -1);
    EXPECT_EQ(code, PRBanned);
    server->updateBanList(0.0f);
    EXPECT_EQ(c->connect("", 1612), 0);
    server->clearBanList();
    server->getBanList(lines, false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(NetServerTest, DataFlowsBothWaysWithDeliveryReports)
{
    start();
    auto a = client(), b = client();
    ASSERT_EQ(connected(*a), 0);
    ASSERT_EQ(connected(*b), 1);
    events();

    a->sendData({1, 2, 3});
    b->sendData({4});
    a->sendData({5, 6});
    b->sendData({7, 8, 9, 10});
    pump();
    std::vector<std::vector<unsigned char>> payloads;
    // Each connection's queue drains before the next one's.
    EXPECT_EQ(events(&payloads), (std::vector<Event>{{0, PROk}, {0, PROk}, {1, PROk}, {1, PROk}}));
    EXPECT_EQ(payloads, (std::vector<std::vector<unsigned char>>{{1, 2, 3}, {5, 6}, {4}, {7, 8, 9, 10}}));

    const unsigned char reply[5] = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(server->bufferPacket(0, reply, 5, 0), PROk);
    BitStream stream(16);
    stream.writeUnsigned(0xABC, 12);
    EXPECT_EQ(server->bufferPacket(0, &stream, 0), PROk);
    EXPECT_EQ(server->bufferPacket(7, reply, 5, 0), PRInvalidParam);
    EXPECT_EQ(server->send(7), PRFailed);
    EXPECT_EQ(server->send(0), PROk);
    Datagram d1, d2;
    ASSERT_TRUE(a->receiveType(15, d1));
    ASSERT_TRUE(a->receiveType(15, d2));
    EXPECT_EQ(d1.id(), 0);
    EXPECT_EQ(d1.sequence(), 1);
    EXPECT_EQ(d1.ackSequence(), 2); // the client's two data datagrams
    EXPECT_EQ(d1.ackMask() & 3u, 3u);
    EXPECT_EQ(d1.u16At(7), 5);
    EXPECT_EQ(std::vector<unsigned char>(d1.bytes.begin() + 9, d1.bytes.end()), (std::vector<unsigned char>(reply, reply + 5)));
    EXPECT_EQ(d2.sequence(), 2);
    EXPECT_EQ(d2.bytes.size(), 11u);
    EXPECT_EQ(d2.u16At(9), 0xABC);

    // The client acknowledges only the second: one report each, in order.
    a->noteReceived(d2);
    a->sendData({0});
    pump();
    bool delivered = true;
    ASSERT_TRUE(server->getPacketDeliveryStatus(0, delivered));
    EXPECT_FALSE(delivered);
    ASSERT_TRUE(server->getPacketDeliveryStatus(0, delivered));
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(server->getPacketDeliveryStatus(0, delivered));
}

// The reads pass over connections with nothing queued; what they find must
// still come in id order across the whole range of ids, each queue drained
// before the next, and a read goes on from where the frame's last one was.
TEST_F(NetServerTest, ReadsFollowIdOrderAcrossTheIdRange)
{
    start([](NetServer& s) { s.setMaxNumberOfConnections(70); });
    std::vector<std::unique_ptr<TransportClient>> c;
    for (int i = 0; i < 70; ++i) {
        c.push_back(client());
        ASSERT_EQ(connected(*c.back()), i);
    }
    EXPECT_EQ(events().size(), 70u);
    EXPECT_TRUE(events().empty());

    for (int i : {69, 3, 64, 63, 64})
        c[static_cast<std::size_t>(i)]->sendData({static_cast<unsigned char>(i)});
    pump();
    EXPECT_EQ(events(), (std::vector<Event>{{3, PROk}, {63, PROk}, {64, PROk}, {64, PROk}, {69, PROk}}));

    c[65]->sendData({65});
    c[5]->sendData({5});
    pump();
    unsigned char buffer[1472];
    unsigned size = 0;
    int id = -1;
    ASSERT_EQ(server->receive(id, buffer, size), PROk);
    EXPECT_EQ(id, 5);
    // Queued while the frame reads: behind the read position it waits for
    // the next frame, ahead of it it comes in this one.
    c[2]->sendData({2});
    c[66]->sendData({66});
    pump();
    EXPECT_EQ(events(), (std::vector<Event>{{65, PROk}, {66, PROk}}));
    EXPECT_EQ(events(), (std::vector<Event>{{2, PROk}}));
    EXPECT_TRUE(events().empty());
}

TEST_F(NetServerTest, PingsMeasureTheRoundTripAndAreAnswered)
{
    start();
    auto a = client();
    ASSERT_EQ(connected(*a), 0);
    events();
    a->drain();
    clock.advance(3.0078125); // binary fractions keep the milliseconds exact
    pump();
    Datagram ping;
    ASSERT_TRUE(a->receive(ping));
    ASSERT_EQ(ping.type(), 7);
    EXPECT_EQ(ping.bytes.size(), 13u);
    EXPECT_EQ(ping.u32At(8), server->getTime());
    EXPECT_EQ(ping.bytes[12], 0); // no data sent yet
    clock.advance(0.0625);
    a->answerPing(ping, 77);
    pump();
    int ms = -1;
    ASSERT_TRUE(server->getPing(0, ms));
    EXPECT_EQ(ms, 63);
    EXPECT_FALSE(server->getPing(5, ms));

    a->sendPingRequest(123456);
    Datagram answer;
    ASSERT_TRUE(a->receiveType(8, answer));
    EXPECT_EQ(answer.bytes.size(), 17u);
    EXPECT_EQ(answer.u32At(8), 123456u);
    EXPECT_EQ(answer.u32At(12), server->getTime());
    EXPECT_TRUE(events().empty());
}

TEST_F(NetServerTest, SilentClientsTimeOut)
{
    start([](NetServer& s) { s.setConnectionTimeOut(1000); });
    auto a = client(), b = client();
    ASSERT_EQ(connected(*a), 0);
    events();
    b->sendConnectRequest("", 1612); // accepted, never acknowledged
    pump();
    Datagram accept;
    ASSERT_TRUE(b->receiveType(2, accept));
    ASSERT_EQ(server->getNumberOfHalfOpen(), 1);
    clock.advance(1.01);
    pump();
    // The connected client is reported; the waiting request goes without a word.
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRTimeOut}}));
    EXPECT_EQ(server->getNumberOfHalfOpen(), 0);
    Datagram d;
    while (b->receive(d, 2))
        EXPECT_NE(d.type(), 5);
    EXPECT_EQ(server->getNumberOfConnections(), 1);
}

TEST_F(NetServerTest, DisconnectsBothWays)
{
    start();
    auto a = client(), b = client();
    ASSERT_EQ(connected(*a), 0);
    ASSERT_EQ(connected(*b), 1);
    events();
    a->sendDisconnect(13, "leaving");
    pump();
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRDisconnect}, {0, PRDisconnect}}));

    b->drain();
    EXPECT_EQ(server->closeConnection(1, 7, "kicked"), PROk);
    int count = 0;
    Datagram d;
    while (b->receive(d, 2)) {
        EXPECT_EQ(d.type(), 5);
        EXPECT_EQ(d.bytes.size(), 524u);
        EXPECT_EQ(d.u32At(8), 7u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.bytes.data() + 12)), "kicked");
        ++count;
    }
    EXPECT_EQ(count, 3);
}

TEST_F(NetServerTest, ServerInformationIsAnsweredToAnyone)
{
    start([](NetServer& s) { s.setName("Loopback"); });
    auto stranger = client();
    stranger->sendServerInfoRequest();
    Datagram info;
    ASSERT_TRUE(stranger->receive(info));
    EXPECT_EQ(info.bytes.size(), 136u);
    EXPECT_EQ(info.id(), 1);
    EXPECT_EQ(info.type(), 10);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.bytes.data() + 8)), "Loopback");
    stranger->sendRaw(typed(0, 9, 6));
    EXPECT_FALSE(stranger->receive(info, 3));
}

// Malformed datagrams from a client and from a stranger are dropped without
// an answer or an event, and the connection still works afterwards.
TEST_F(NetServerTest, MalformedDatagramsAreDropped)
{
    start();
    auto a = client(), stranger = client();
    ASSERT_EQ(connected(*a), 0);
    events();
    a->drain();
    const std::vector<std::pair<const char*, std::vector<unsigned char>>> bad = {
        {"empty", {}},
        {"six bytes", typed(0, 15, 6)},
        {"short connect request", typed(0, 1, 83)},
        {"long connect request", typed(0, 1, 85)},
        {"long accept ack", typed(0, 4, 9)},
        {"short ping", typed(0, 7, 12)},
        {"long ping answer", typed(0, 8, 18)},
        {"short disconnect", typed(0, 5, 523)},
        {"unused types", typed(0, 6, 40)},
        {"type 0", typed(0, 0, 40)},
        {"type 12", typed(0, 12, 40)},
        {"no such connection", dataDatagram(9, 1, 12, 3)},
        {"data shorter than its length field", dataDatagram(0, 1, 8, 0)},
        {"length past the datagram", dataDatagram(0, 1, 12, 4)},
        {"length past the limit", dataDatagram(0, 1, 1472, 1464)},
        {"oversized datagram", dataDatagram(0, 1, 1600, 1591)},
        {"oversized datagram whose length fits", dataDatagram(0, 1, 1600, 100)},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.first);
        a->sendRaw(b.second);
        pump();
        Datagram d;
        EXPECT_FALSE(a->receive(d, 2));
        EXPECT_TRUE(events().empty());
    }
    stranger->sendRaw(dataDatagram(0, 1, 12, 3)); // names the client's id from elsewhere
    pump();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(server->getNumberOfConnections(), 1);

    a->sendData({42});
    pump();
    std::vector<std::vector<unsigned char>> payloads;
    EXPECT_EQ(events(&payloads), (std::vector<Event>{{0, PROk}}));
    EXPECT_EQ(payloads, (std::vector<std::vector<unsigned char>>{{42}}));
}

TEST_F(NetServerTest, ReceiveThreadHandlesTheHandshakeWhileTheMainThreadReads)
{
    start({}, true);
    auto a = client();
    ASSERT_EQ(a->connect("", 1612), 0);
    a->sendData({9, 9});
    std::vector<std::vector<unsigned char>> payloads;
    std::vector<Event> seen;
    for (int i = 0; i < 200 && payloads.empty(); ++i) {
        auto e = events(&payloads);
        seen.insert(seen.end(), e.begin(), e.end());
        Datagram ignored;
        a->receive(ignored, 1); // a bounded wait while the thread works
    }
    EXPECT_EQ(seen, (std::vector<Event>{{0, PRNewConnection}, {0, PROk}}));
    server->shutDown();
    Datagram d;
    ASSERT_TRUE(a->receiveType(5, d));
    EXPECT_EQ(d.u32At(8), PRDisconnect);
    server->shutDown(); // a second shut-down does nothing
}

// The receive thread waits for datagrams up to its receive wait (3 s in the
// program), and a shut-down once waited that out: every quit and restart
// of the program took that long.
TEST_F(NetServerTest, AShutDownEndsTheReceiveThreadsWaitAtOnce)
{
    start({}, true);
    server->setReceiveWait(60.0);
    // Past its short wait, the thread is in the long one.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto done = std::async(std::launch::async, [this] { server->shutDown(); });
    EXPECT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
}

// A forged connect request with the server's own address as its source once
// made the server answer itself forever.
TEST_F(NetServerTest, NeverAnswersItsOwnAddress)
{
    start();
    ISocket::Address own;
    ASSERT_TRUE(manager.socket->getLocalAddress(own));
    unsigned char request[c_connectRequestSize];
    ConnectRequestPacket forged;
    forged.version = 1612;
    forged.write(request);
    server->handleDatagram(request, sizeof request, own);
    server->handleDatagram(typed(0, 9, 7).data(), 7, own);
    for (int i = 0; i < 5; ++i)
        pump();
    EXPECT_EQ(manager.socket->sent.load(), 0);
    EXPECT_EQ(server->getNumberOfConnections(), 0);
}

// Datagrams only a server sends are never answered, and a connection that
// waits for its acknowledgement gets the accept again only for what a live
// client sends, at most once a second.
TEST_F(NetServerTest, WaitingConnectionGetsTheAcceptAgainAtMostOnceASecond)
{
    start();
    auto b = client();
    b->sendConnectRequest("", 1612);
    Datagram d;
    ASSERT_TRUE(b->receiveType(2, d));
    const std::uint8_t id = d.bytes[8];
    struct Row {
        const char* name;
        std::vector<unsigned char> datagram;
        double wait;
        bool accept;
    };
    const std::vector<Row> rows = {
        {"accept", typed(id, 2, 13), 1.0, false},
        {"refusal", typed(id, 3, 16), 1.0, false},
        {"server information", typed(id, 10, 136), 1.0, false},
        {"disconnect", typed(id, 5, 524), 1.0, false},
        {"unused type", typed(id, 6, 20), 1.0, false},
        {"ping", typed(id, 7, 13), 1.0, true},
        {"ping again within the second", typed(id, 7, 13), 0.5, false},
        {"data a second after the accept", dataDatagram(id, 1, 12, 3), 0.5, true},
        {"ping answer", typed(id, 8, 17), 1.0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clock.advance(r.wait);
        b->sendRaw(r.datagram);
        pump();
        bool accepted = false;
        while (b->receive(d, 2))
            accepted = accepted || d.type() == 2;
        EXPECT_EQ(accepted, r.accept);
    }
}

TEST_F(NetServerTest, HalfOpenConnectionsAreBoundedAndDroppedSilently)
{
    start();
    auto a = client(), b = client(), c = client();
    a->sendConnectRequest("", 1612);
    b->sendConnectRequest("", 1612);
    Datagram d;
    ASSERT_TRUE(a->receiveType(2, d));
    ASSERT_TRUE(b->receiveType(2, d));
    // A third waiting connection from the same address gets nothing at all.
    c->sendConnectRequest("", 1612);
    pump();
    EXPECT_FALSE(c->receive(d, 2));
    EXPECT_EQ(server->getNumberOfHalfOpen(), 2);
    EXPECT_EQ(server->getNumberOfConnections(), 0);
    // Once one is connected, the address may open another.
    a->sendAcceptAck(0);
    pump();
    EXPECT_EQ(c->connect("", 1612), 2);
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRNewConnection}, {2, PRNewConnection}}));

    // The one still waiting after 10 s goes without a disconnect datagram,
    // however often it asks again.
    clock.advance(5.0);
    b->sendConnectRequest("", 1612);
    pump();
    clock.advance(4.99);
    pump();
    EXPECT_EQ(server->getNumberOfHalfOpen(), 1);
    clock.advance(0.01);
    pump();
    EXPECT_EQ(server->getNumberOfHalfOpen(), 0);
    EXPECT_EQ(server->getNumberOfConnections(), 2);
    while (b->receive(d, 2))
        EXPECT_NE(d.type(), 5);
    EXPECT_TRUE(events().empty());
}

// Requests from 40 addresses, two ports each, that never acknowledge once
// took every slot: they now wait apart from the connections.
TEST_F(NetServerTest, WaitingRequestsHoldNoSlot)
{
    start([](NetServer& s) { s.setMaxNumberOfConnections(2); });
    std::vector<std::unique_ptr<TransportClient>> flood;
    for (int i = 0; i < 80; ++i)
        flood.push_back(client(static_cast<std::uint8_t>(100 + i / 2)));
    for (int round = 0; round < 2; ++round) {
        for (auto& f : flood)
            f->sendConnectRequest("", 1612);
        pump();
        pump();
    }
    EXPECT_EQ(server->getNumberOfHalfOpen(), 80);
    EXPECT_EQ(server->getNumberOfConnections(), 0);

    auto good = client(1), second = client(2), third = client(3);
    EXPECT_EQ(connected(*good), 0);
    EXPECT_EQ(connected(*second), 1);
    std::uint32_t code = 0;
    EXPECT_EQ(third->connect("", 1612, &code), -1);
    EXPECT_EQ(code, PRServerIsFull);
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRNewConnection}, {1, PRNewConnection}}));
}

// A forged flood of connect requests, handed straight to the receive path at
// its rate on the fake clock: a new random source each datagram, or a list of
// them sent in turn, for ever or for a number of rounds before new sources
// take its place.
class ForgedRequests {
public:
    explicit ForgedRequests(NetServer& server, int sources = 0, int rounds = 0) : m_server(server), m_rounds(rounds)
    {
        ConnectRequestPacket request;
        request.version = 1612;
        request.write(m_request);
        for (int i = 0; i < sources; ++i)
            m_sources.push_back(nextSource());
    }
    void send(vhtest::FakeClock& clock, double perSecond, double seconds)
    {
        const int count = static_cast<int>(perSecond * seconds);
        for (int i = 0; i < count; ++i) {
            clock.advance(1.0 / perSecond);
            ISocket::Address from;
            if (m_sources.empty()) {
                from = nextSource();
            } else {
                from = m_sources[m_next];
                m_next = (m_next + 1) % m_sources.size();
                if (m_next == 0 && m_rounds > 0 && ++m_round == m_rounds) {
                    m_round = 0;
                    for (ISocket::Address& a : m_sources)
                        a = nextSource();
                }
            }
            m_server.handleDatagram(m_request, sizeof m_request, from);
        }
    }

private:
    ISocket::Address nextSource()
    {
        m_state = m_state * 1664525u + 1013904223u;
        ISocket::Address from;
        from.setIpv4(127, static_cast<std::uint8_t>(1 + (m_state >> 24) % 255), static_cast<std::uint8_t>(m_state >> 16),
                     static_cast<std::uint8_t>(m_state >> 8));
        from.setPort(static_cast<std::uint16_t>(1024 + m_state % 60000));
        return from;
    }

    NetServer& m_server;
    unsigned char m_request[c_connectRequestSize] = {};
    std::uint32_t m_state = 12345;
    std::vector<ISocket::Address> m_sources;
    std::size_t m_next = 0;
    int m_rounds = 0;
    int m_round = 0;
};

// Half-open entries once lived 256 requests: at 5,000 forged requests a
// second a player whose acknowledgement took 50 ms lost its entry and never
// got in. Now it keeps it, however fast the flood and however long (within
// the wait) the acknowledgement takes.
TEST_F(NetServerTest, AWaitingPlayerKeepsItsEntryUnderAForgedFlood)
{
    struct Row {
        double perSecond;
        double delay;
    };
    for (const Row& r : {Row{5000, 0.1}, Row{10000, 1.0}, Row{400000, 0.25}}) {
        SCOPED_TRACE(r.perSecond);
        start();
        auto a = client();
        a->sendConnectRequest("", 1612);
        Datagram accept;
        ASSERT_TRUE(a->receiveType(2, accept));
        ForgedRequests(*server).send(clock, r.perSecond, r.delay);
        EXPECT_LE(server->getNumberOfHalfOpen(), HalfOpenPool::c_capacity);
        a->sendAcceptAck(accept.bytes[8]);
        pump();
        EXPECT_EQ(events(), (std::vector<Event>{{accept.bytes[8], PRNewConnection}}));
        server->shutDown();
    }
}

// A flood beyond what the server answers: a new request may go unanswered,
// but the peer that asks again is answered, as no forged source asks twice.
TEST_F(NetServerTest, APeerThatAsksAgainIsAnsweredThroughAFlood)
{
    start();
    ForgedRequests flood(*server);
    // Half a millisecond on, so that this millisecond's share is spent too.
    flood.send(clock, 400000, 0.1005);
    auto b = client();
    Datagram d;
    b->sendConnectRequest("", 1612);
    pump();
    EXPECT_FALSE(b->receive(d, 2)) << "the budget is spent";
    // It asks again when its wait for the answer runs out.
    flood.send(clock, 400000, 0.25);
    b->sendConnectRequest("", 1612);
    pump();
    ASSERT_TRUE(b->receiveType(2, d));
    b->sendAcceptAck(d.bytes[8]);
    pump();
    EXPECT_EQ(events(), (std::vector<Event>{{d.bytes[8], PRNewConnection}}));
}

// A flood that sends a list of sources in turn asks again from each, over
// and over: its repeats once took the budget of peers that ask again, and a
// real peer got in one time in several. A flood that sends each window of
// new sources twice in a row did the same with repeats a few milliseconds
// apart. Now a peer that asks again a second into the flood is answered
// within its first retry after a wait, however often it asks meanwhile.
TEST_F(NetServerTest, APeerThatAsksAgainIsAnsweredThroughARepeatingFlood)
{
    struct Row {
        const char* name;
        int sources;
        int rounds;
        double retry; // the peer's wait before it asks again
    };
    const Row rows[] = {
        {"a list of 40,000", 40000, 0, 0.25},
        {"a list of 131,072", 131072, 0, 0.25},
        {"windows of 2,000 sent twice", 2000, 2, 0.25},
        {"windows of 2,000 sent twice, a peer asking every 30 ms", 2000, 2, 0.03},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        start();
        ForgedRequests flood(*server, r.sources, r.rounds);
        // Half a millisecond into a millisecond, so that the flood's share of
        // it is spent, and in the second round of a window, among its
        // repeats.
        flood.send(clock, 400000, 1.0075);
        auto b = client();
        Datagram d;
        bool accepted = false;
        for (double waited = 0; waited < 0.3 && !accepted; waited += r.retry) {
            b->sendConnectRequest("", 1612);
            pump();
            accepted = b->receiveType(2, d);
            flood.send(clock, 400000, r.retry);
        }
        EXPECT_TRUE(accepted);
        if (accepted) {
            b->sendAcceptAck(d.bytes[8]);
            pump();
            EXPECT_EQ(events(), (std::vector<Event>{{d.bytes[8], PRNewConnection}}));
        }
        server->shutDown();
    }
}

// With every free id on offer, two peers may be offered the same one: the
// first to acknowledge takes it, the next is offered another or refused.
TEST_F(NetServerTest, AnIdOfferedTwiceGoesToTheFirstAcknowledgement)
{
    start([](NetServer& s) { s.setMaxNumberOfConnections(2); });
    auto a = client(1), b = client(2), c = client(3);
    std::vector<int> offered;
    for (auto* peer : {a.get(), b.get(), c.get()}) {
        peer->sendConnectRequest("", 1612);
        Datagram accept;
        ASSERT_TRUE(peer->receiveType(2, accept));
        offered.push_back(accept.bytes[8]);
    }
    EXPECT_EQ(offered, (std::vector<int>{0, 1, 0}));
    a->sendAcceptAck(0);
    c->sendAcceptAck(0);
    Datagram d;
    ASSERT_TRUE(c->receiveType(2, d));
    EXPECT_EQ(d.bytes[8], 1);
    c->sendAcceptAck(1);
    pump();
    EXPECT_EQ(events(), (std::vector<Event>{{0, PRNewConnection}, {1, PRNewConnection}}));
    b->sendAcceptAck(1);
    ASSERT_TRUE(b->receiveType(3, d));
    EXPECT_EQ(d.u32At(8), PRServerIsFull);
    EXPECT_EQ(server->getNumberOfHalfOpen(), 0);
}

TEST_F(NetServerTest, AnswersToStrangersAreRateLimited)
{
    start([](NetServer& s) { s.setPassword("secret"); });
    // 25 addresses ask 12 times each: 10 answers an address, 200 in all.
    std::vector<std::unique_ptr<TransportClient>> strangers;
    std::vector<int> answers;
    for (std::uint8_t host = 2; host < 27; ++host) {
        strangers.push_back(client(host));
        for (int i = 0; i < 6; ++i) {
            strangers.back()->sendServerInfoRequest();
            strangers.back()->sendConnectRequest("wrong", 1612);
        }
        pump();
        answers.push_back(strangers.back()->drain());
    }
    EXPECT_EQ(answers, (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
                                         0, 0, 0, 0, 0}));
    // The next second brings a new allowance.
    clock.advance(1.0);
    strangers.back()->sendServerInfoRequest();
    pump();
    EXPECT_EQ(strangers.back()->drain(), 1);
}

// A peer's reason becomes an event only when it is a disconnect reason; the
// disconnect event ends what the transport takes from that peer.
TEST_F(NetServerTest, PeerDisconnectReportsOnlyDisconnectReasons)
{
    struct Row {
        std::uint32_t reason;
        std::vector<PResult> events;
    };
    const std::vector<Row> rows = {
        {13, {PRDisconnect, PRDisconnect}},
        {10, {PRTimeOut, PRDisconnect}},
        {21, {static_cast<PResult>(21), PRDisconnect}},
        {29, {static_cast<PResult>(29), PRDisconnect}},
        {0, {PRDisconnect}},
        {1, {PRDisconnect}},
        {8, {PRDisconnect}},
        {14, {PRDisconnect}},
        {0xFFFFFFFFu, {PRDisconnect}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.reason);
        start();
        auto a = client();
        ASSERT_EQ(connected(*a), 0);
        events();
        a->sendDisconnect(r.reason, "bye");
        a->sendDisconnect(r.reason, "bye");
        a->sendData({1});
        pump();
        std::vector<PResult> got;
        for (const Event& e : events())
            got.push_back(e.second);
        EXPECT_EQ(got, r.events);
        server->shutDown();
    }
}

// However fast datagrams arrive, a caller waiting for the connection lock
// gets it before the receive thread handles another batch.
TEST_F(NetServerTest, FloodLetsCallersIn)
{
    start({}, true);
    WatchedSocket& socket = *manager.socket;
    socket.watched = server.get();
    auto a = client();
    a->sendServerInfoRequest(); // wakes the thread at once
    for (int i = 0; i < 1000000 && socket.batches.load() < 100; ++i)
        std::this_thread::yield();
    const int calls = 200;
    for (int i = 0; i < calls; ++i)
        server->getNumberOfConnections();
    EXPECT_LE(socket.readsWhileCallerWaits.load(), calls);
    socket.watched = nullptr;
}

TEST(NetServerRegistry, MadeThroughTheRegistryRunsOnTheContextClock)
{
    if (!classManager.findClass(CID_NetServer)) {
        ProtocolModule* module = new ProtocolModule;
        std::vector<ClassRegInfo> classes;
        module->getClassList(classes);
        module->release();
        ASSERT_TRUE(classManager.registerClass(classes.at(0)));
    }
    vhtest::FakeClock clock(50.0);
    kelv::network::SocketManager sockets;
    const Services services{.clock = &clock, .socketManager = &sockets};
    ScopedServices scope(services);
    IBase* made = classManager.createInstance(CID_NetServer, IID_INetServer, nullptr);
    ASSERT_NE(made, nullptr);
    auto* server = static_cast<INetServer*>(made);
    server->setVersion(1612);
    server->setConnectionTimeOut(1000);
    ASSERT_EQ(server->init("127.0.0.1", 0, false), PROk);

    TransportClient c;
    c.setServerPort(static_cast<std::uint16_t>(static_cast<NetServer*>(server)->getBoundPort()));
    int unused = 0;
    c.setPump([&] { server->update(unused); });
    ASSERT_EQ(c.connect("", 1612), 0);
    auto next = [&] {
        unsigned char buffer[1472];
        unsigned size = 0;
        int id = -1;
        return server->receive(id, buffer, size);
    };
    EXPECT_EQ(next(), PRNewConnection);
    server->update(unused);
    EXPECT_EQ(next(), PRNoPacket);
    clock.advance(1.5);
    server->update(unused);
    EXPECT_EQ(next(), PRTimeOut);
    server->shutDown();
    EXPECT_EQ(server->release(), 0u);
}
