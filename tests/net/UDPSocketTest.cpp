#include "net/UDPSocket.h"

#include <gtest/gtest.h>

#include <string>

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
    const Split splits[] = {{"host:", "host", 0}, {":14567", "", 14567}, {"a:b:80", "a:b", 80},
                            {"plain", "plain", 0}, {"h:70000", "h", 70000 & 0xFFFF}, {"h:12ab", "h", 12}};
    for (const Split& r : splits) {
        std::string name;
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
    EXPECT_EQ(s.getChallengeIp(a), 0x0100000Au);

    EXPECT_EQ(s.nameToAddress("0010.0000.0000.0001:1", a, nullptr), 2); // a dotted text past 15 characters
    EXPECT_EQ(s.nameToAddress(":5", a, nullptr), 1);
    EXPECT_EQ(s.nameToAddress("no.such.host.invalid", a, nullptr), 1);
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
    EXPECT_EQ(deliveredOf(-1.0f), 200);
    EXPECT_FLOAT_EQ(sender.getPacketDropRatio(), 0.0f);
    const int quarter = deliveredOf(0.25f); // the generator is seeded the same on every run
    EXPECT_GT(quarter, 120);
    EXPECT_LT(quarter, 180);
    EXPECT_EQ(deliveredOf(1.5f), 0);
    EXPECT_FLOAT_EQ(sender.getPacketDropRatio(), 1.0f);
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
    EXPECT_EQ(manager.listen("not-dotted:1", false), nullptr);
    EXPECT_EQ(manager.connect("", false), nullptr);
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
    delete to;
    delete any;
}
