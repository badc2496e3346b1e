/*
 * Runs UDP sockets against each other on the local machine and checks what they send, count,
 * refuse and report. Address texts are split, resolved and printed first, without traffic. The
 * traffic tests bind a receiver to port 0, so that the system picks a free port, read it back with
 * getLocalAddress and hand that address to the sender. Sends and reads share one thread: a test
 * queues its datagrams and then drains them until a read returns 0.
 */
#include "net/UDPSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/SocketManager.h"

using kelv::network::ISocket;
using kelv::network::SocketManager;
using kelv::network::UDPSocket;

TEST(UDPSocket, AddressTextsSplitResolveAndPrint)
{
    UDPSocket s;
    struct Split {
        const char* text;
        const char* name;
        std::uint16_t port;
    };
    // The last colon divides the text, so "a:b:80" keeps "a:b" as its name. The port keeps its low
    // 16 bits (70000 - 65536 = 4464) and its digits end at the first other character, so "12ab"
    // gives 12.
    const Split splits[] = {{"host:", "host", 0}, {":14567", "", 14567}, {"a:b:80", "a:b", 80},
                            {"plain", "plain", 0}, {"h:70000", "h", 70000 & 0xFFFF}, {"h:12ab", "h", 12}};
    for (const Split& r : splits) {
        std::string name;
        // Starts at 1, so the rows that expect 0 prove that a missing port is written and not left
        // alone.
        std::uint16_t port = 1;
        EXPECT_TRUE(s.stringToNameAndPort(r.text, name, port));
        EXPECT_EQ(name, r.name) << r.text;
        EXPECT_EQ(port, r.port) << r.text;
    }

    ISocket::Address a;
    ASSERT_EQ(s.nameToAddress("10.0.0.1:14567", a, nullptr), 0);
    EXPECT_EQ(a.ip()[0], 10);
    EXPECT_EQ(a.ip()[3], 1);
    std::string text;
    s.addressToString(a, text);
    EXPECT_EQ(text, "10.0.0.1:14567");
    ISocket::Address back;
    ASSERT_EQ(s.nameToAddress(text, back, nullptr), 0);
    EXPECT_TRUE(s.equalAddressAndPort(a, back));
    // The first byte of the address lands in the lowest bits: 10 is the 0x0A at the end, 1 the
    // 0x01 at the front.
    EXPECT_EQ(s.getChallengeIp(a), 0x0100000Au);

    EXPECT_EQ(s.nameToAddress("0010.0000.0000.0001:1", a, nullptr), 2); // a dotted text past 15 characters
    EXPECT_EQ(s.nameToAddress(":5", a, nullptr), 1);
    EXPECT_EQ(s.nameToAddress("no.such.host.invalid", a, nullptr), 1);
    // The address still held port 14567 from the first lookup; after the failed ones it must read
    // 0, not the old port.
    EXPECT_EQ(a.port(), 0);
}

TEST(UDPSocket, SimulatedLossDropsAShareButReportsSuccess)
{
    UDPSocket receiver, sender;
    ASSERT_TRUE(receiver.listen("127.0.0.1:0", false));
    ISocket::Address to;
    ASSERT_TRUE(receiver.getLocalAddress(to));
    ASSERT_TRUE(sender.connect(to, false));
    const unsigned char byte[1] = {7};
    // Counts what arrives of 200 sends at one ratio. Draining the queue to its end matters: a
    // datagram left over would be counted under the next ratio.
    auto deliveredOf = [&](float ratio) {
        sender.setPacketDropRatio(ratio);
        for (int i = 0; i < 200; ++i)
            EXPECT_TRUE(sender.send(byte, 1));
        int n = 0;
        unsigned char in[8];
        while (receiver.receive(in, sizeof in) > 0)
            ++n;
        return n;
    };
    EXPECT_EQ(deliveredOf(0.0f), 200);
    // A ratio below 0 is held at 0 and one above 1 at 1, as the getter shows after each.
    EXPECT_EQ(deliveredOf(-1.0f), 200);
    EXPECT_FLOAT_EQ(sender.getPacketDropRatio(), 0.0f);
    const int quarter = deliveredOf(0.25f); // the generator is seeded the same on every run
    // A quarter lost of 200 leaves about 150; the bounds allow 30 either way.
    EXPECT_GT(quarter, 120);
    EXPECT_LT(quarter, 180);
    EXPECT_EQ(deliveredOf(1.5f), 0);
    EXPECT_FLOAT_EQ(sender.getPacketDropRatio(), 1.0f);
    // The first two rounds add 200 each, the third what got through, and the last, at ratio 1,
    // nothing.
    EXPECT_EQ(sender.getSentCount(), 400u + unsigned(quarter)); // dropped ones are not counted
}

TEST(UDPSocket, ManagerOpensSocketsAndWaitsForData)
{
    SocketManager manager;
    ISocket* any = manager.listen("127.0.0.1", false); // no colon: port 0
    ASSERT_NE(any, nullptr);
    ISocket::Address bound;
    ASSERT_TRUE(static_cast<UDPSocket*>(any)->getLocalAddress(bound));
    EXPECT_NE(bound.port(), 0);
    // A refused address comes back as a null pointer, so callers must test the result before use.
    EXPECT_EQ(manager.listen("not-dotted:1", false), nullptr);
    EXPECT_EQ(manager.connect("", false), nullptr);
    // The wait yields 0 while nothing is queued and 1 once the socket has a datagram.
    EXPECT_EQ(manager.sleep({any}, 0.01), 0);

    std::string text;
    any->addressToString(bound, text);
    ISocket* to = manager.connect(text, false);
    ASSERT_NE(to, nullptr);
    const unsigned char byte[1] = {1};
    to->send(byte, 1);
    EXPECT_EQ(manager.sleep({any}, 1.0), 1);
    unsigned char in[4];
    EXPECT_EQ(any->receiveFrom(in, sizeof in), 1);
    EXPECT_EQ(any->receiveFrom(in, sizeof in), 0); // nothing more waits
    // The caller owns the sockets the manager hands out; both go here while the manager still
    // exists.
    delete to;
    delete any;
}

TEST(UDPSocket, BatchReadsMarkCutDatagramsAndLeaveThePeer)
{
    UDPSocket receiver, sender;
    ASSERT_TRUE(receiver.listen("127.0.0.1:0", false));
    ISocket::Address to, from;
    ASSERT_TRUE(receiver.getLocalAddress(to));
    ASSERT_TRUE(sender.connect(to, false));
    ASSERT_TRUE(sender.getLocalAddress(from));
    // Two sizes fit the 1472-byte buffers, the second exactly, and two do not, the first by a
    // single byte.
    const std::vector<int> sizes = {10, 1472, 1473, 3000};
    for (int n : sizes)
        sender.send(std::vector<unsigned char>(static_cast<std::size_t>(n), 5).data(), n);
    std::vector<std::vector<unsigned char>> buffers(8, std::vector<unsigned char>(1472));
    ISocket::Received batch[8];
    for (int i = 0; i < 8; ++i) {
        // A slot only points at its buffer, so the buffers must outlive the batch and keep their
        // place.
        batch[i].data = buffers[static_cast<std::size_t>(i)].data();
        batch[i].capacity = 1472;
    }
    ASSERT_EQ(receiver.receiveBatch(batch, 8), 4);
    const bool truncated[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        // A cut datagram reports the bytes kept, not those sent: 3000 gives 1472. The size alone
        // cannot tell it from one that just fits; the flag does.
        EXPECT_EQ(batch[i].size, static_cast<std::uint32_t>(sizes[static_cast<std::size_t>(i)] < 1472 ? 10 : 1472));
        EXPECT_EQ(batch[i].truncated, truncated[i]) << i;
        EXPECT_EQ(batch[i].from.port(), from.port()); // the sender is bound to the any-address
        EXPECT_EQ(batch[i].from.ip()[0], 127);
    }
    // Senders are reported per slot; the socket's own peer stays unset, unlike a reply target.
    EXPECT_EQ(receiver.getPeerAddress().port(), 0);
    EXPECT_EQ(receiver.receiveBatch(batch, 8), 0);
}

TEST(UDPSocket, OwnAddressIsWhereDatagramsComeBack)
{
    UDPSocket loopback, any, closed;
    ASSERT_TRUE(loopback.listen("127.0.0.1:0", false));
    ASSERT_TRUE(any.listen(":0", false));
    ISocket::Address a;
    ASSERT_TRUE(loopback.getLocalAddress(a));
    const std::uint16_t p = a.port();
    ASSERT_TRUE(any.getLocalAddress(a));
    const std::uint16_t q = a.port();
    struct Row {
        const UDPSocket& socket;
        const char* ip;
        std::uint16_t port;
        bool own;
    };
    const Row rows[] = {
        {loopback, "127.0.0.1", p, true},  {loopback, "127.0.0.1", static_cast<std::uint16_t>(p + 1), false},
        {loopback, "0.0.0.0", p, true},    {loopback, "127.0.0.2", p, false},
        {any, "127.0.0.1", q, true},       {any, "127.1.2.3", q, true},
        {any, "192.0.2.1", q, false},      {any, "127.0.0.1", static_cast<std::uint16_t>(q + 1), false},
        {closed, "0.0.0.0", 0, false},
    };
    for (const Row& r : rows) {
        ISocket::Address address;
        ASSERT_EQ(r.socket.nameToAddress(std::string(r.ip) + ":" + std::to_string(r.port), address, nullptr), 0);
        EXPECT_EQ(r.socket.isOwnAddress(address), r.own) << r.ip << ":" << r.port;
    }
}
