// The listing ports answer only acceptable sources, and within the budget of
// answers and bytes a second per address and in all.
#include <gtest/gtest.h>

#include <vector>

#include "listing/kits/AnswerBudget.h"
#include "listing/kits/ListingPort.h"
#include "support/FakeClock.h"
#include "support/UdpProbe.h"

using kelv::matchmaking::kits::AnswerBudget;
using kelv::matchmaking::kits::ListingPort;
using Address = kelv::network::ISocket::Address;

TEST(AnswerBudget, CountsAndBytesPerAddressAndInAllEachSecond)
{
    AnswerBudget budget;
    int answered = 0;
    for (int i = 0; i < 15; ++i)
        answered += budget.allow(1, 100, 5.25);
    EXPECT_EQ(answered, 10);
    EXPECT_FALSE(budget.mayAnswer(1, 5.9)) << "no answer is made past the budget";
    EXPECT_TRUE(budget.mayAnswer(2, 5.9));
    EXPECT_FALSE(budget.mayAnswer(1, 6.0)) << "the turn of the clock's second gives nothing back";
    EXPECT_TRUE(budget.mayAnswer(1, 6.25));
    EXPECT_TRUE(budget.allow(1, 100, 6.25)) << "a second after the answers";

    AnswerBudget bytes;
    answered = 0;
    for (int i = 0; i < 10; ++i)
        answered += bytes.allow(2, 5600, 1.0);
    EXPECT_EQ(answered, 5) << "32 KB a second to one address";
    EXPECT_FALSE(bytes.mayAnswer(2, 1.5)) << "no room for the largest answer";

    // 300 addresses at once: 200 answers in all, and at most 256 KB.
    AnswerBudget total;
    answered = 0;
    for (std::uint32_t ip = 0; ip < 300; ++ip)
        answered += total.allow(0x0A000000u + ip, 100, 3.0);
    EXPECT_EQ(answered, 200);
    AnswerBudget totalBytes;
    answered = 0;
    for (std::uint32_t ip = 0; ip < 300; ++ip)
        answered += totalBytes.allow(0x0A000000u + ip, 5600, 3.0);
    EXPECT_EQ(answered, int(AnswerBudget::c_bytesTotal / 5600));
    // The records of a busy second give way to the next one's addresses.
    EXPECT_TRUE(totalBytes.allow(0x0B000001u, 5600, 4.0));
    EXPECT_FALSE(totalBytes.allow(0x0B000001u, AnswerBudget::c_bytesPerAddress, 4.0));
}

TEST(AnswerBudget, AnySecondHoldsTheShareAtTheEdgesOfTheWindow)
{
    // Five answers just before a turn of the clock's second and five just
    // after: a whole-second count would allow ten more at once.
    AnswerBudget edges;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(edges.allow(7, 100, 0.75));
        EXPECT_TRUE(edges.allow(7, 100, 1.25));
    }
    EXPECT_FALSE(edges.allow(7, 100, 1.5));
    EXPECT_FALSE(edges.allow(7, 100, 1.7421875));
    // A second after the first five they leave the window, and only they.
    int answered = 0;
    for (int i = 0; i < 10; ++i)
        answered += edges.allow(7, 100, 1.75);
    EXPECT_EQ(answered, 5);

    // A steady flood, one query each 1/32 s for ten seconds: every second of
    // it, wherever it starts, holds at most the share, and the share is used.
    AnswerBudget flood;
    std::vector<double> times;
    for (int i = 0; i < 320; ++i)
        if (flood.allow(9, 100, 20.0 + i / 32.0))
            times.push_back(20.0 + i / 32.0);
    for (std::size_t i = 0; i < times.size(); ++i) {
        std::size_t inSecond = 0;
        for (std::size_t j = i; j < times.size() && times[j] < times[i] + 1.0; ++j)
            ++inSecond;
        EXPECT_LE(inSecond, std::size_t(AnswerBudget::c_perAddress)) << times[i];
    }
    EXPECT_EQ(times.size(), 100u);
}

TEST(ListingPortSources, RefusesPortZeroBroadcastMulticastAndOutsideTheLan)
{
    vhtest::FakeClock clock;
    ListingPort internet(clock);
    ListingPort lan(clock);
    ASSERT_TRUE(internet.open("127.0.0.1", vhtest::UdpProbe().port(), false, nullptr));
    ASSERT_TRUE(lan.open("127.0.0.1", vhtest::UdpProbe().port(), true, nullptr));
    const struct {
        std::uint8_t ip[4];
        std::uint16_t port;
        bool internet;
        bool lan;
    } cases[] = {
        {{127, 0, 0, 1}, 5000, true, true},     {{10, 1, 2, 3}, 5000, true, true},
        {{172, 16, 0, 1}, 5000, true, true},    {{172, 31, 255, 1}, 5000, true, true},
        {{172, 32, 0, 1}, 5000, true, false},   {{192, 168, 1, 1}, 5000, true, true},
        {{169, 254, 7, 7}, 5000, true, true},   {{8, 8, 8, 8}, 5000, true, false},
        {{8, 8, 8, 8}, 0, false, false},        {{255, 255, 255, 255}, 5000, false, false},
        {{224, 0, 0, 1}, 5000, false, false},   {{239, 1, 1, 1}, 5000, false, false},
        {{0, 0, 0, 0}, 5000, false, false},     {{127, 0, 0, 1}, internet.port(), false, false},
    };
    for (const auto& c : cases) {
        Address a;
        a.setIpv4(c.ip[0], c.ip[1], c.ip[2], c.ip[3]);
        a.setPort(c.port);
        EXPECT_EQ(internet.acceptableSource(a), c.internet) << int(c.ip[0]) << "." << int(c.ip[1]) << ":" << c.port;
        if (c.port != internet.port()) {
            EXPECT_EQ(lan.acceptableSource(a), c.lan) << int(c.ip[0]) << "." << int(c.ip[1]);
        }
    }
}

namespace {

// One datagram answers each query, echoing it.
void echoAnswer(const unsigned char* data, std::size_t size, std::vector<std::string>& out)
{
    out.emplace_back(reinterpret_cast<const char*>(data), size);
}

int answersTo(const vhtest::UdpProbe& probe, ListingPort& port, int queries, const std::string& query)
{
    for (int i = 0; i < queries; ++i)
        probe.send(port.port(), query);
    int answers = 0;
    // Loopback delivery is quick, but not always before the first poll.
    // Only the echo counts: the probe's port may have been another
    // process's a moment ago, whose peers still send to it.
    for (int turn = 0; turn < 50; ++turn) {
        port.poll(echoAnswer);
        for (std::string d; probe.receive(d, turn < 49 ? 2 : 50);)
            answers += d == query ? 1 : 0;
    }
    return answers;
}

} // namespace

TEST(ListingPortTraffic, AFloodGetsTheBudgetAndTheNextSecondIsAnsweredAgain)
{
    vhtest::FakeClock clock(10.0);
    ListingPort port(clock);
    vhtest::UdpProbe probe;
    ASSERT_TRUE(port.open("127.0.0.1", vhtest::UdpProbe().port(), false, nullptr));
    EXPECT_EQ(answersTo(probe, port, 40, "\\status\\"), AnswerBudget::c_perAddress);
    clock.advance(1.0);
    EXPECT_EQ(answersTo(probe, port, 1, "\\status\\"), 1);
}

TEST(ListingPortTraffic, OversizedQueriesAndTheServersOwnPortsGetNoAnswer)
{
    vhtest::FakeClock clock;
    vhtest::UdpProbe probe;
    vhtest::UdpProbe gameSocket;
    ListingPort port(clock);
    const std::uint16_t gamePort = gameSocket.port();
    ASSERT_TRUE(port.open("127.0.0.1", vhtest::UdpProbe().port(), false,
                          [gamePort](std::uint16_t p) { return p == gamePort; }));
    EXPECT_EQ(answersTo(probe, port, 1, std::string(513, 'x')), 0);
    EXPECT_EQ(answersTo(probe, port, 1, std::string(512, 'x')), 1);
    EXPECT_EQ(answersTo(gameSocket, port, 1, "\\status\\"), 0) << "the game's own socket";
}

TEST(ListingPortTraffic, ABusyPortMovesToTheNextFreeOne)
{
    vhtest::FakeClock clock;
    vhtest::UdpProbe holder;
    ListingPort port(clock);
    ASSERT_TRUE(port.open("127.0.0.1", holder.port(), false, nullptr));
    EXPECT_GT(port.port(), holder.port());
    EXPECT_LE(port.port(), holder.port() + ListingPort::c_portsAbove);
    vhtest::UdpProbe probe;
    EXPECT_EQ(answersTo(probe, port, 1, "\\info\\"), 1);
}
