/*
 * Drives SWConnection from both ends of a link. A capturing socket keeps what send() produces, and
 * hand-built datagrams go in through handleDataPacket(), so sequences, masks, loss counts and
 * delivery reports can be checked exactly. Sequences are six bits wide and start at 1; an
 * acknowledgement names the newest one received, and bit n of its mask tells whether the one n
 * places older arrived. The last test joins two connections over loopback sockets that drop
 * datagrams, and compares the reports with what really arrived.
 */
#include "net/SWConnection.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "net/PacketHeader.h"
#include "net/UDPSocket.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;
using kelv::network::ISocket;
using kelv::network::UDPSocket;
using vhtest::DebugRecorder;

namespace {

// Keeps what the connection sends instead of putting it on the wire.
class CaptureSocket : public UDPSocket {
public:
    bool send(const unsigned char* bytes, int length) override
    {
        sent.emplace_back(bytes, bytes + length);
        return true;
    }
    std::vector<std::vector<unsigned char>> sent;
};

std::vector<unsigned char> dataDatagram(unsigned seq, unsigned ack, std::uint32_t mask, std::size_t payload = 3)
{
    std::vector<unsigned char> d(9 + payload, 0xCC);
    PacketHeader h;
    h.sequence = static_cast<std::uint8_t>(seq);
    h.ackSequence = static_cast<std::uint8_t>(ack);
    h.ackMask = mask;
    h.type = PTData;
    h.write(d.data());
    putU16(d.data() + 7, static_cast<std::uint16_t>(payload));
    return d;
}

PResult deliver(SWConnection& c, std::vector<unsigned char> d)
{
    // The packet points into this function's own copy of the datagram, which is gone on return, so
    // the connection has to copy whatever it queues.
    Packet p;
    p.data = d.data();
    p.size = static_cast<std::uint32_t>(d.size());
    return c.handleDataPacket(p);
}

std::vector<bool> reports(SWConnection& c)
{
    std::vector<bool> r;
    bool delivered;
    while (c.getPacketDeliveryStatus(delivered))
        r.push_back(delivered);
    return r;
}

} // namespace

TEST(SWConnection, WindowHoldsThirtyUnacknowledgedDatagrams)
{
    SWConnection c;
    c.setConnectionId(3);
    CaptureSocket socket;
    const unsigned char payload[4] = {1, 2, 3, 4};
    for (int i = 0; i < 31; ++i)
        ASSERT_EQ(c.addPacketToSendBuffer(payload, 4, 0), PROk);
    // Sequences 1 to 30 go out and the 31st stays in the buffer, so the result reports overflow
    // although thirty datagrams were sent. Once sequence 1 is acknowledged, the next send() lets
    // 31 go.
    EXPECT_EQ(c.send(&socket), PRSendBufferOverflow);
    ASSERT_EQ(socket.sent.size(), 30u);
    EXPECT_EQ(socket.sent.front()[0], 3);
    EXPECT_EQ(PacketHeader::sequenceOf(socket.sent.front().data()), 1);
    EXPECT_EQ(PacketHeader::sequenceOf(socket.sent.back().data()), 30);
    EXPECT_EQ(c.getSendBufferCount(), 1u);
    EXPECT_TRUE(c.confirmPacket(1, 1));
    EXPECT_EQ(c.send(&socket), PROk);
    EXPECT_EQ(PacketHeader::sequenceOf(socket.sent.back().data()), 31);
    EXPECT_EQ(reports(c), std::vector<bool>{true});

    // The 32-record buffer refuses the next payload without using its sequence.
    SWConnection full;
    full.setConnectionId(0);
    for (int i = 0; i < 32; ++i)
        full.addPacketToSendBuffer(payload, 4, 0);
    EXPECT_EQ(full.addPacketToSendBuffer(payload, 4, 0), PRSendBufferOverflow);
}

// Nothing reads the reports: the oldest go, the newest 256 stay in order.
TEST(SWConnection, UnreadDeliveryReportsKeepTheNewest)
{
    SWConnection c;
    c.setConnectionId(0);
    CaptureSocket socket;
    const unsigned char payload[1] = {0};
    unsigned ack = 0;
    // Ten rounds of 30: delivered in even rounds, lost in odd ones.
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 30; ++i)
            c.addPacketToSendBuffer(payload, 1, 0);
        ASSERT_EQ(c.send(&socket), PROk);
        ack = (ack + 30) & 63u;
        // The mask 0x3FFFFFFF has thirty bits set, one for each datagram of the round; zero
        // acknowledges the same thirty but reports them lost. Either way the window is free for
        // the next round. The sequence wraps at 64, so ack runs 30, 60, 26.
        ASSERT_TRUE(c.confirmPacket(ack, round % 2 == 0 ? 0x3FFFFFFFu : 0u));
    }
    std::vector<bool> newest;
    // 300 reports are made and 256 kept, so the first one left is number 44, in round 1, which was
    // lost.
    for (int k = 300 - 256; k < 300; ++k)
        newest.push_back((k / 30) % 2 == 0);
    EXPECT_EQ(reports(c), newest);
}

TEST(SWConnection, AcknowledgementsGiveOneReportPerDatagramAndRefuseTooMany)
{
    SWConnection c;
    c.setConnectionId(0);
    CaptureSocket socket;
    const unsigned char payload[1] = {9};
    for (int i = 0; i < 3; ++i)
        c.addPacketToSendBuffer(payload, 1, 0);
    ASSERT_EQ(c.send(&socket), PROk);
    // Reporting five datagrams when three were sent is refused whole.
    EXPECT_FALSE(c.confirmPacket(5, 0x1F));
    EXPECT_TRUE(reports(c).empty());
    EXPECT_EQ(c.getLastAcknowledgedSequence(), 0u);
    // 1 delivered, 2 lost, 3 delivered: oldest first.
    EXPECT_TRUE(c.confirmPacket(3, 0b101));
    EXPECT_EQ(reports(c), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(c.getOutgoingLost(), 1u);
    // Repeated or old acknowledgements add nothing.
    EXPECT_TRUE(c.confirmPacket(3, 0b101));
    // 43 is 40 ahead of the 3 already acknowledged, or 24 behind it in a round of 64. It is taken
    // as old, so the call succeeds and the full mask is ignored.
    EXPECT_TRUE(c.confirmPacket(43, 0xFFFFFFFFu));
    EXPECT_TRUE(reports(c).empty());
}

TEST(SWConnection, ReceivedSequencesBuildTheAcknowledgement)
{
    SWConnection c;
    c.setConnectionId(0);
    EXPECT_EQ(deliver(c, dataDatagram(1, 0, 0)), PROk);
    EXPECT_EQ(deliver(c, dataDatagram(3, 0, 0)), PROk);
    EXPECT_EQ(c.getLastReceivedSequence(), 3u);
    // Bit 0 stands for 3 and bit 2 for 1; the clear bit between them is 2, skipped and at once
    // counted lost. When 2 does turn up it is ignored, so the loss already counted stays true.
    EXPECT_EQ(c.getReceiveMask() & 0x7, 0b101u);
    EXPECT_EQ(c.getIncomingLost(), 1u);
    EXPECT_EQ(deliver(c, dataDatagram(2, 0, 0)), PRIgnored); // late
    EXPECT_EQ(deliver(c, dataDatagram(3, 0, 0)), PRIgnored); // again
    EXPECT_EQ(c.getPacketsReceived(), 4u);
    EXPECT_EQ(c.getRecvQueueCount(), 2u);

    // A ping announcing 5 makes 4 and 5 count as lost.
    EXPECT_EQ(c.announceSequence(5), PROk);
    EXPECT_EQ(c.getLastReceivedSequence(), 5u);
    EXPECT_EQ(c.getIncomingLost(), 3u);
    // Announcing 5 moves the mask 0b101 up by two places, leaving bits 0 and 1 clear for 5 and 4,
    // so the next acknowledgement tells the peer both are lost.
    EXPECT_EQ(c.getReceiveMask() & 0x1F, 0b10100u);
    EXPECT_EQ(c.announceSequence(5), PRIgnored);

    // The acknowledgement leaves on the next datagram.
    CaptureSocket socket;
    const unsigned char payload[1] = {1};
    c.addPacketToSendBuffer(payload, 1, 0);
    c.send(&socket);
    PacketHeader h;
    PacketHeader::read(socket.sent.at(0).data(), socket.sent[0].size(), h);
    EXPECT_EQ(h.ackSequence, 5);
    EXPECT_EQ(h.ackMask & 0x1F, 0b10100u);

    // A data datagram acknowledging more than was sent queues a disconnect.
    EXPECT_EQ(deliver(c, dataDatagram(6, 9, 0x1FF)), PROk);
    unsigned char buffer[1472];
    unsigned size = 0;
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PROk);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(buffer[0], 0xCC);
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PROk);
    // The disconnect comes out before the payload of datagram 6, since the acknowledgement in its
    // header is handled before its data is queued. deliver() still returned PROk, so the refusal
    // shows only here.
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PRDisconnect);
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PROk);
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PRNoPacket);
}

TEST(SWConnection, FullReceiveQueueReportsTheDatagramLost)
{
    SWConnection c;
    for (unsigned i = 0; i < 256; ++i)
        ASSERT_TRUE(c.queueEvent(PRTimeOut));
    EXPECT_EQ(deliver(c, dataDatagram(1, 0, 0)), PRRecvBufferOverflow);
    // The sequence moves on although nothing was queued, and its mask bit stays clear, so the next
    // acknowledgement reports the datagram lost.
    EXPECT_EQ(c.getLastReceivedSequence(), 1u);
    EXPECT_EQ(c.getReceiveMask() & 1u, 0u);
    EXPECT_EQ(c.getIncomingLost(), 1u);
}

TEST(SWConnection, PayloadLimitsAndMissingIdAreErrors)
{
    DebugRecorder recorder;
    SWConnection c;
    std::vector<unsigned char> payload(1464, 0);
    EXPECT_EQ(c.addPacketToSendBuffer(payload.data(), 10, 0), PRFailed);
    EXPECT_TRUE(recorder.contains(c_DTError, "connection ID must be set"));
    c.setConnectionId(1);
    EXPECT_EQ(c.addPacketToSendBuffer(payload.data(), 1463, 0), PROk);
    EXPECT_EQ(c.addPacketToSendBuffer(payload.data(), 1464, 0), PRPacketTooBig);
    EXPECT_TRUE(recorder.contains(c_DTError, "Packet to big 1464, packet splitting is not supported."));

    // A zero length field hands out a failure.
    EXPECT_EQ(deliver(c, dataDatagram(1, 0, 0, 0)), PROk);
    unsigned char buffer[1472];
    unsigned size = 7;
    EXPECT_EQ(c.getPacketFromRecvQueue(buffer, size), PRFailed);
}

TEST(SWConnection, StatisticsAverageTenSamples)
{
    vhtest::FakeClock clock(100.0);
    SWConnection c(clock);
    c.setConnectionId(0);
    CaptureSocket socket;
    CONNSTATSENTRY e;
    EXPECT_FALSE(c.getConnectionStats(e));
    std::vector<unsigned char> payload(91, 0);
    c.addPacketToSendBuffer(payload.data(), 91, 0);
    clock.advance(1.0);
    c.send(&socket); // one sample over 1000 ms: 100 bytes, 1 datagram
    ASSERT_TRUE(c.getConnectionStats(e));
    // The 91-byte payload and nine bytes of header make 100. The sum is divided by ten samples
    // even when only one exists: 100 / 10 = 10 and 1 / 10 = 0.1.
    EXPECT_FLOAT_EQ(e.bytesSent, 10.0f);
    EXPECT_FLOAT_EQ(e.packetsSent, 0.1f);
    c.setStatsEnabled(false);
    EXPECT_FALSE(c.getConnectionStats(e));
}

// Two connections talk over loopback through lossy sockets: every datagram
// sent gets exactly one report, in sending order, and the report says
// delivered exactly when the peer took it.
TEST(SWConnection, LossyLinkGivesOneReportPerDatagramInOrder)
{
    UDPSocket socketA, socketB;
    ASSERT_TRUE(socketA.listen("127.0.0.1:0", false));
    ASSERT_TRUE(socketB.listen("127.0.0.1:0", false));
    ISocket::Address addressA, addressB;
    // Port 0 lets the system pick a free port, so the real addresses can be read only after
    // listen() and must be known before the peers are set.
    ASSERT_TRUE(socketA.getLocalAddress(addressA));
    ASSERT_TRUE(socketB.getLocalAddress(addressB));
    socketA.setPacketDropRatio(0.3f);
    socketB.setPacketDropRatio(0.3f);

    SWConnection a, b;
    a.setConnectionId(1);
    b.setConnectionId(1);
    a.setPeerAddress(addressB);
    b.setPeerAddress(addressA);

    std::vector<std::uint32_t> queuedByA;
    std::set<std::uint32_t> takenByB;
    // Data and pings as the transport handles them; the pings carry the
    // acknowledgements and announce the last data sequence sent.
    auto pump = [](UDPSocket& from, SWConnection& to, std::set<std::uint32_t>* taken) {
        unsigned char d[1472];
        int n;
        while ((n = from.receiveFrom(d, sizeof d)) > 0) {
            PacketHeader h;
            PacketHeader::read(d, static_cast<std::size_t>(n), h);
            if (h.type == PTData) {
                Packet p;
                p.data = d;
                p.size = static_cast<std::uint32_t>(n);
                to.handleDataPacket(p);
            } else if (h.type == PTPingRequest && n == 13) {
                if (d[12] == 1)
                    to.announceSequence(h.sequence);
                to.confirmPacket(h.ackSequence, h.ackMask);
            }
        }
        unsigned char payload[1472];
        unsigned size = 0;
        PResult r;
        while ((r = to.getPacketFromRecvQueue(payload, size)) != PRNoPacket)
            if (r == PROk && taken && size == 4)
                taken->insert(getU32(payload));
    };
    auto ping = [](SWConnection& c, UDPSocket& socket) {
        unsigned char d[13] = {};
        PacketHeader::writeStart(d, 1, PTPingRequest);
        c.sendPingRequest(d, &socket);
    };
    std::vector<bool> got;
    std::uint32_t counter = 0;
    for (int round = 0; round < 3000; ++round) {
        if (round < 400) {
            unsigned char payload[4];
            putU32(payload, counter);
            // Refused payloads get no sequence and no report, so recording just the accepted ones
            // keeps entry i here matched to report i.
            if (a.addPacketToSendBuffer(payload, 4, 0) == PROk)
                queuedByA.push_back(counter);
            ++counter;
        }
        a.send(&socketA);
        // A's ping tells B of data that was dropped on the way, and B's ping returns the
        // acknowledgement. A lost ping does little harm, because the mask in the next one repeats
        // the earlier outcomes.
        ping(a, socketA);
        pump(socketB, b, &takenByB);
        ping(b, socketB);
        pump(socketA, a, nullptr);
        bool delivered;
        while (a.getPacketDeliveryStatus(delivered))
            got.push_back(delivered);
        // Before round 400 the counts can agree while payloads are still to come, so the round is
        // tested too. The later rounds give the last datagrams time to be acknowledged; if reports
        // go missing, the loop ends at 3000 and the checks below fail.
        if (round >= 400 && a.getSendBufferCount() == 0 && got.size() == a.getPacketsSent())
            break;
    }
    ASSERT_EQ(a.getPacketsSent(), queuedByA.size());
    ASSERT_EQ(got.size(), queuedByA.size());
    std::size_t lost = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], takenByB.count(queuedByA[i]) == 1) << "datagram " << i;
        lost += got[i] ? 0u : 1u;
    }
    // Losses and deliveries must both occur, or the comparison above would have tested just one
    // kind of report.
    EXPECT_GT(lost, 0u);
    EXPECT_LT(lost, got.size());
    EXPECT_EQ(lost, a.getOutgoingLost());
}
