// The transport under sustained lossy traffic: a server and one client talk
// over loopback for a long stream of messages each way with the sockets'
// simulated loss on. The client is the transport's own connection on a
// socket of its own. Above both, a small reliable layer sends again what the
// delivery reports call lost, as the game layer does, so exact reports show
// as complete, in-order delivery with nothing left over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <set>

#include "net/NetServer.h"
#include "net/PacketHeader.h"
#include "net/SWConnection.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"
#include "support/FakeClock.h"

using namespace kelv::sarn::io;
using kelv::network::ISocket;
using kelv::network::UDPSocket;

namespace {

constexpr std::uint32_t c_messages = 200000;
constexpr std::uint32_t c_payloadSize = 32;

// One direction: messages numbered from 0, one per datagram.
struct Reliable {
    std::uint32_t next = 0;             // the next new message
    std::deque<std::uint32_t> inFlight; // per datagram queued, in sending order
    std::deque<std::uint32_t> again;    // reported lost, to go again
    std::uint32_t expected = 0;         // the receiver's next in order
    std::set<std::uint32_t> early;      // arrived ahead of a lost one
    int duplicates = 0;
    int damaged = 0;
    int extraReports = 0;
    int lost = 0;
    std::size_t mostInFlight = 0, mostAgain = 0, mostEarly = 0;

    bool pick(std::uint32_t& m) const
    {
        if (!again.empty())
            m = again.front();
        else if (next < c_messages)
            m = next;
        else
            return false;
        return true;
    }
    void queued(std::uint32_t m)
    {
        if (!again.empty() && again.front() == m)
            again.pop_front();
        else
            ++next;
        inFlight.push_back(m);
        mostInFlight = std::max(mostInFlight, inFlight.size());
    }
    void report(bool delivered)
    {
        if (inFlight.empty()) {
            ++extraReports;
            return;
        }
        const std::uint32_t m = inFlight.front();
        inFlight.pop_front();
        if (!delivered) {
            again.push_back(m);
            ++lost;
            mostAgain = std::max(mostAgain, again.size());
        }
    }
    void take(const unsigned char* payload, unsigned size)
    {
        const std::uint32_t m = getU32(payload);
        bool intact = size == c_payloadSize;
        for (std::uint32_t i = 4; intact && i < c_payloadSize; ++i)
            intact = payload[i] == static_cast<unsigned char>(m * 7 + i);
        if (!intact) {
            ++damaged;
        } else if (m < expected || early.count(m)) {
            ++duplicates;
        } else if (m == expected) {
            ++expected;
            while (early.erase(expected))
                ++expected;
        } else {
            early.insert(m);
            mostEarly = std::max(mostEarly, early.size());
        }
    }
    bool finished() const { return expected == c_messages && next == c_messages && inFlight.empty() && again.empty(); }
};

void fill(unsigned char* payload, std::uint32_t m)
{
    putU32(payload, m);
    for (std::uint32_t i = 4; i < c_payloadSize; ++i)
        payload[i] = static_cast<unsigned char>(m * 7 + i);
}

} // namespace

TEST(TransportSoak, LossyLoopbackDeliversEverythingInOrderWithoutGrowth)
{
    vhtest::FakeClock clock(10.0);
    kelv::network::SocketManager manager;
    const Services services{.clock = &clock, .socketManager = &manager};
    NetServer server(services);
    server.setVersion(1612);
    ASSERT_EQ(server.init("127.0.0.1", 0, false), PROk);
    int unused = 0;

    UDPSocket socket;
    ASSERT_TRUE(socket.create(false));
    ISocket::Address to;
    ASSERT_EQ(socket.nameToAddress("127.0.0.1:" + std::to_string(server.getBoundPort()), to, nullptr), 0);
    socket.setPeerAddress(to);

    // The handshake, before the loss is turned on.
    unsigned char d[c_maxDatagramSize];
    ConnectRequestPacket request;
    request.version = 1612;
    request.write(d);
    socket.send(d, static_cast<int>(c_connectRequestSize));
    server.update(unused);
    ASSERT_EQ(socket.receiveFrom(d, sizeof d), static_cast<int>(c_connectAcceptSize));
    const std::uint8_t id = d[8];
    unsigned char ack[c_connectAcceptAckSize] = {};
    PacketHeader::writeStart(ack, id, PTConnectAcceptAck);
    socket.send(ack, sizeof ack);
    server.update(unused);
    unsigned char payload[c_maxDatagramSize];
    unsigned size = 0;
    int from = -1;
    ASSERT_EQ(server.receive(from, payload, size), PRNewConnection);

    SWConnection client(clock);
    client.setConnectionId(id);
    client.setPeerAddress(to);
    server.setPacketDropRatio(0.2f);
    socket.setPacketDropRatio(0.2f);

    Reliable up, down; // client to server, server to client
    std::uint32_t serverQueued = 0, serverReports = 0, clientReports = 0;
    int unexpectedEvents = 0, refusedAcks = 0;
    std::size_t mostClientQueue = 0;
    int frame = 0;
    for (; frame < 100000 && !(up.finished() && down.finished()); ++frame) {
        std::uint32_t m;
        for (int k = 0; k < 8 && client.getSendBufferCount() < 30 && up.pick(m); ++k) {
            fill(payload, m);
            ASSERT_EQ(client.addPacketToSendBuffer(payload, c_payloadSize, 0), PROk);
            up.queued(m);
        }
        client.send(&socket);
        if (frame % 4 == 0) {
            // Pings carry the client's acknowledgement when it has no data to send.
            unsigned char ping[c_pingRequestSize] = {};
            PacketHeader::writeStart(ping, id, PTPingRequest);
            client.sendPingRequest(ping, &socket);
        }

        server.update(unused);
        PResult r;
        while ((r = server.receive(from, payload, size)) != PRNoPacket) {
            if (r == PROk && from == id)
                up.take(payload, size);
            else
                ++unexpectedEvents;
        }
        bool delivered;
        while (server.getPacketDeliveryStatus(id, delivered)) {
            down.report(delivered);
            ++serverReports;
        }
        for (int k = 0; k < 8 && down.pick(m); ++k) {
            fill(payload, m);
            if (server.bufferPacket(id, payload, c_payloadSize, 0) != PROk)
                break;
            down.queued(m);
            ++serverQueued;
        }
        server.send(id);

        int n;
        while ((n = socket.receiveFrom(d, sizeof d)) > 0) {
            PacketHeader h;
            PacketHeader::read(d, static_cast<std::size_t>(n), h);
            if (h.type == PTData) {
                Packet p;
                p.data = d;
                p.size = static_cast<std::uint32_t>(n);
                client.handleDataPacket(p);
            } else if ((h.type == PTPingRequest && n == 13) || (h.type == PTPingResponse && n == 17)) {
                if (d[n - 1] == 1)
                    client.announceSequence(h.sequence);
                refusedAcks += client.confirmPacket(h.ackSequence, h.ackMask) ? 0 : 1;
            }
        }
        mostClientQueue = std::max(mostClientQueue, std::size_t(client.getRecvQueueCount()));
        while ((r = client.getPacketFromRecvQueue(payload, size)) != PRNoPacket) {
            if (r == PROk)
                down.take(payload, size);
            else
                ++unexpectedEvents;
        }
        while (client.getPacketDeliveryStatus(delivered)) {
            up.report(delivered);
            ++clientReports;
        }
        clock.advance(0.005);
    }

    ASSERT_TRUE(up.finished()) << "after " << frame << " frames: " << up.expected << " in order";
    ASSERT_TRUE(down.finished()) << "after " << frame << " frames: " << down.expected << " in order";
    for (const Reliable* way : {&up, &down}) {
        EXPECT_EQ(way->duplicates, 0);
        EXPECT_EQ(way->damaged, 0);
        EXPECT_EQ(way->extraReports, 0);
        EXPECT_GT(way->lost, 1000); // the loss was really on
        // Nothing piles up: the send buffer and the window bound what is in flight.
        EXPECT_LE(way->mostInFlight, SWConnection::c_sendBufferSize + SWConnection::c_window);
        EXPECT_LE(way->mostAgain, 64u);
        EXPECT_LE(way->mostEarly, 256u);
    }
    // Exactly one report per datagram sent.
    EXPECT_EQ(clientReports, client.getPacketsSent());
    EXPECT_EQ(serverReports, serverQueued);
    EXPECT_EQ(client.getReportCount(), 0u);
    EXPECT_LE(mostClientQueue, 32u);
    EXPECT_EQ(unexpectedEvents, 0);
    EXPECT_EQ(refusedAcks, 0);
    EXPECT_EQ(server.getNumberOfConnections(), 1);
    server.shutDown();
}
