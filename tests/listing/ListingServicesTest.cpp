// The listing layer with its three services, answering queries on loopback.
#include <gtest/gtest.h>

#include "listing/ASEHost.h"
#include "listing/ListingFixture.h"
#include "listing/VhMultiplayerLobby.h"
#include "listing/kits/Heartbeat.h"
#include "listing/kits/StatusQuery.h"
#include "support/FakeClock.h"
#include "support/UdpProbe.h"

using namespace kelv::matchmaking;
using kelv::vh::VhMultiplayerLobby;

namespace {

// A lobby on loopback with a probe as its client. Nothing runs in the background: a query is
// answered while the test calls update. The clock and the facts are declared before the lobby that
// refers to them, so they are destroyed after it.
struct Listing {
    explicit Listing(ListingFacts f = vhtest::listingFacts()) : facts(std::move(f))
    {
        // Both temporary probes live until the end of the statement, so the two ports they hold
        // cannot be the same.
        lobby.host("127.0.0.1", vhtest::UdpProbe().port(), vhtest::UdpProbe().port());
        host().setGamePort(vhtest::UdpProbe().port());
    }
    HostMatchmaking& host() { return *lobby.getHostMatchmaking(); }
    std::uint16_t port(const char* name) { return host().findService(name)->queryPort(); }
    // The datagrams of the answer to one query.
    std::vector<std::string> ask(const char* service, const std::string& query)
    {
        // The query port is asked for at each call, so the service must exist under exactly this
        // name.
        probe.send(port(service), query);
        std::string first;
        // Keeps calling update while it waits, because that is where the services read and answer.
        // An empty result means that no datagram came in time.
        if (!probe.receiveWhile([this] { lobby.update(); }, first))
            return {};
        std::vector<std::string> all{first};
        // A long answer is spread over several datagrams; those after the first are gathered here
        // in the order they arrive.
        for (const std::string& more : probe.drain(20))
            all.push_back(more);
        return all;
    }

    vhtest::FakeClock clock;
    ListingFacts facts;
    // The lambda copies the facts whenever the lobby asks, so a test can change them between two
    // queries. It holds this, so a Listing must not be copied or moved.
    VhMultiplayerLobby lobby{[this] { return facts; }, clock};
    vhtest::UdpProbe probe;
};

// The pairs of a reply without its numbering and end mark.
std::string content(const std::vector<std::string>& datagrams)
{
    // Each datagram must carry a queryid: without one rfind gives npos and resize throws. The end
    // mark is looked for only after that cut, as it stands right before the queryid. So
    // \echo\ping\final\\queryid\1.1 is reduced to \echo\ping
    std::string all;
    for (std::string d : datagrams) {
        d.resize(d.rfind("\\queryid\\"));
        if (d.size() >= 7 && d.compare(d.size() - 7, 7, "\\final\\") == 0)
            d.resize(d.size() - 7);
        all += d;
    }
    return all;
}

// The length-prefixed strings of a second-service reply after "EYE1",
// with each player's flag byte as a string of its own.
std::vector<std::string> fieldsOf(const std::string& reply)
{
    // A length byte counts itself, so 7 stands before the six characters of vh6620 and 1 alone is
    // an empty string. Reading starts at 4, behind "EYE1".
    std::vector<std::string> fields;
    std::size_t at = 4;
    int strings = 0;
    bool players = false;
    while (at < reply.size()) {
        if (players) {
            // The flag byte has no length before it. Four strings are taken for each player, which
            // fits players sent without a skin or a time; another set of flags would put this
            // reader out of step.
            fields.push_back(std::string(1, reply[at++]));
            for (int i = 0; i < 4 && at < reply.size(); ++i) {
                // Without the cast a length above 127 could be negative where char is signed.
                const std::size_t n = static_cast<unsigned char>(reply[at]) - 1u;
                fields.push_back(reply.substr(at + 1, n));
                at += n + 1;
            }
            continue;
        }
        // The tenth string is the first rule key, so an odd distance from nine is a key and an
        // even one a value. Only an empty key ends the rules; a rule with an empty value is read
        // on.
        const std::size_t n = static_cast<unsigned char>(reply[at]) - 1u;
        fields.push_back(reply.substr(at + 1, n));
        at += n + 1;
        // After the nine status strings, rule pairs until the empty one.
        if (++strings > 9 && n == 0 && (strings - 9) % 2 == 1)
            players = true;
    }
    return fields;
}

} // namespace

// The second call to host passes another address and other ports, yet the same object must remain,
// also behind the global pointer.
TEST(ListingLayer, ServicesStartByExactNameAndHostingTwiceChangesNothing)
{
    Listing l;
    HostMatchmaking* first = l.lobby.getHostMatchmaking();
    l.lobby.host("10.0.0.1", 1, 2);
    EXPECT_EQ(l.lobby.getHostMatchmaking(), first);
    EXPECT_EQ(kelv::vh::listing::hostMatchmaking, first);

    // Stopping a service that was never started must do no harm, and a name in other letter case
    // must start nothing.
    l.host().stopHost("gamespy");
    l.host().startHost("GameSpy");
    for (const char* name : {"gamespy", "lan", "ase"})
        EXPECT_FALSE(l.host().findService(name)->active()) << name;
    // An empty name means all three services.
    l.host().startHost("");
    for (const char* name : {"gamespy", "lan", "ase"})
        EXPECT_TRUE(l.host().findService(name)->active()) << name;
    // This service gets no port from host; its port follows from the game port, which therefore
    // has to be set before the start.
    EXPECT_EQ(l.port("ase"), l.host().getGamePort() + 123);
    l.host().stopHost("lan");
    EXPECT_FALSE(l.host().findService("lan")->active());
    EXPECT_TRUE(l.host().findService("gamespy")->active());
}

TEST(ListingLayer, StatusReplyHasTheKeysInOrderAndTheSameContentTwice)
{
    Listing l;
    l.host().startHost("gamespy");
    const auto reply = l.ask("gamespy", "\\status\\");
    ASSERT_FALSE(reply.empty());
    // The places of one pair from each part of the reply: basic, info, rules, players, teams.
    // Player and team keys carry their index as a suffix, as in deaths_0.
    const std::string text = content(reply);
    const std::size_t positions[] = {text.find("\\gamename\\vhorst6620"), text.find("\\hostname\\Test Server"),
                                     text.find("\\mapname\\guadal canal"), text.find("\\time_limit\\"),
                                     text.find("\\deaths_0\\3"), text.find("\\playername_1\\bob"),
                                     text.find("\\teamname_1\\allied")};
    for (std::size_t i = 0; i < std::size(positions); ++i) {
        // Checked before the order, because npos is the largest value and a missing key would pass
        // as coming last.
        ASSERT_NE(positions[i], std::string::npos) << i << " " << text;
        if (i > 0) {
            EXPECT_LT(positions[i - 1], positions[i]) << i;
        }
    }
    EXPECT_EQ(text.find("\\hostname\\"), text.rfind("\\hostname\\")) << "no pair repeated";
    // A second query fills the sections again; equal content shows that nothing is added twice or
    // left out. content drops the numbering, so that cannot make the two differ.
    EXPECT_EQ(content(l.ask("gamespy", "\\status\\")), text);
    // The end mark must occur once in the last datagram, directly before the queryid.
    EXPECT_EQ(reply.back().find("\\final\\\\queryid\\"), reply.back().rfind("\\final\\")) << reply.back();

    // With no humans, a players query still returns the teams.
    l.facts.humans.clear();
    EXPECT_EQ(content(l.ask("gamespy", "\\players\\")), "\\teamname_0\\axis\\teamname_1\\allied");
}

TEST(ListingLayer, TheLanServiceAnswersAndHostileQueriesGetNothing)
{
    Listing l;
    l.host().startHost("lan");
    EXPECT_FALSE(l.ask("lan", "\\basic\\").empty());
    // An unknown key, 600 bare backslashes and 40 zero bytes. The last needs the count
    // constructor, as a literal would end at its first zero.
    for (const std::string& hostile : {std::string("\\bogus\\"), std::string(600, '\\'), std::string(40, '\0')}) {
        // Sent without ask, to wait a shorter time for a reply that must not come. The echo after
        // the loop shows that the service still answers.
        l.probe.send(l.port("lan"), hostile);
        std::string d;
        EXPECT_FALSE(l.probe.receiveWhile([&] { l.lobby.update(); }, d, 20)) << d;
    }
    EXPECT_EQ(content(l.ask("lan", "\\echo\\ping")), "\\echo\\ping");
}

TEST(ListingLayer, SecondServiceReportsAtMost64PlayersWithTheirScores)
{
    ListingFacts facts = vhtest::listingFacts();
    facts.settings.serverMaxPlayers = 128;
    // Brings the humans to 70, two from the fixture and 68 here, with each name carrying its
    // index. The last value alternates between teams 1 and 2.
    for (int i = 2; i < 70; ++i)
        facts.humans.push_back({"p" + std::to_string(i), i, 1, 2 * i, 40, 1 + i % 2});
    Listing l(facts);
    l.host().startHost("ase");
    const auto reply = l.ask("ase", "s");
    // However many players there are, the answer has to fit one datagram.
    ASSERT_EQ(reply.size(), 1u);
    ASSERT_EQ(reply[0].substr(0, 4), "EYE1");
    EXPECT_LE(reply[0].size(), kits::StatusReply::c_maxReplyBytes);
    const auto fields = fieldsOf(reply[0]);
    ASSERT_GT(fields.size(), 9u);
    // The player count is held at 64 while the maximum is reported as set, 128.
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 9),
              (std::vector<std::string>{"vh6620", std::to_string(l.host().getGamePort()), "Test Server", "conquest",
                                        "guadal canal", "v1.612", "0", "64", "128"}));
    const auto alice = std::find(fields.begin(), fields.end(), "alice");
    ASSERT_NE(alice, fields.end());
    // Counted from the name: two strings on is the score with kills and deaths, so 4, 3 and 12
    // give "12 (4/3)", and three on is the ping.
    EXPECT_EQ(*(alice + 2), "12 (4/3)");
    EXPECT_EQ(*(alice + 3), "50");
    EXPECT_NE(std::find(fields.begin(), fields.end(), "0 (0/0)"), fields.end()) << "bob";
    EXPECT_NE(std::find(fields.begin(), fields.end(), "p63"), fields.end());
    EXPECT_EQ(std::find(fields.begin(), fields.end(), "p64"), fields.end()) << "index 64 is past the 64 listed";
    // The ten info keys close the rules.
    EXPECT_NE(std::find(fields.begin(), fields.end(), "tickets2"), fields.end());
}

// Compares every byte. "14567" is five characters behind a 6, and the name of 300 is cut to 254,
// since 254 plus the length byte itself makes 255, the most one byte can hold. The lone 1 is the
// empty string that closes the rules.
TEST(StatusReply, StringsCarryTheirLengthByteAndAreCutToIt)
{
    kits::StatusReply reply("vh6620", 14567);
    reply.status(std::string(300, 'h'), "ctf", "m", "1", 1, 2, 16);
    reply.addRule("k", "v");
    const std::string skin = "s";
    // The skin is given and the last pointer is null, so five strings follow and the five low flag
    // bits are set, 0x1F. The null one leaves neither a string nor a flag.
    reply.addPlayer("n", "1", &skin, "3 (1/0)", "9", nullptr);
    const std::string bytes = reply.finish();
    const std::string expected = std::string("EYE1") + "\x07vh6620" + "\x06" "14567" + "\xFF" + std::string(254, 'h') +
                                 "\x04" "ctf" "\x02m" "\x02" "1" "\x02" "1" "\x02" "2" "\x03" "16" "\x02k\x02v" "\x01" +
                                 "\x1F" "\x02n" "\x02" "1" "\x02s" "\x08" "3 (1/0)" "\x02" "9";
    EXPECT_EQ(bytes, expected);
}

TEST(ListingLayer, QueryPortsOfZeroAreTheDefaultPorts)
{
    vhtest::FakeClock clock;
    VhMultiplayerLobby lobby([] { return vhtest::listingFacts(); }, clock);
    lobby.host("127.0.0.1", 0, 0);
    HostMatchmaking& host = *lobby.getHostMatchmaking();
    host.startHost("gamespy");
    host.startHost("lan");
    // Other servers on this machine may hold a default port: then the next free one.
    const std::uint16_t internet = host.findService("gamespy")->queryPort();
    const std::uint16_t lan = host.findService("lan")->queryPort();
    // Up to a hundred ports are allowed from the default on, so the test also passes where that
    // one is taken.
    EXPECT_GE(internet, VhMultiplayerLobby::c_defaultGameSpyPort);
    EXPECT_LE(internet, VhMultiplayerLobby::c_defaultGameSpyPort + 99);
    EXPECT_GE(lan, VhMultiplayerLobby::c_defaultLanPort);
    EXPECT_LE(lan, VhMultiplayerLobby::c_defaultLanPort + 99);
}

// Two probes act as the masters, and each comparison takes the whole list drained, so an extra
// datagram fails as surely as a missing one.
TEST(ListingLayer, HeartbeatsGoOnlyToTheConfiguredMastersAtMostEveryFiveMinutes)
{
    Listing l;
    vhtest::UdpProbe internet;
    vhtest::UdpProbe second;
    l.host().setMasters("127.0.0.1:" + std::to_string(internet.port()),
                        "127.0.0.1:" + std::to_string(second.port()));
    l.host().startHost("");
    const std::string beat = "\\heartbeat\\" + std::to_string(l.port("gamespy")) + "\\gamename\\vhorst6620";
    l.lobby.update();
    EXPECT_EQ(internet.drain(100), std::vector<std::string>{beat});
    // The second service sends nothing but its query port in decimal.
    EXPECT_EQ(second.drain(100), std::vector<std::string>{std::to_string(l.port("ase"))});

    // Not again within the interval; a state change goes at once.
    l.clock.advance(299);
    // 299 seconds after the first beat, one short of the interval.
    l.lobby.update();
    EXPECT_TRUE(internet.drain(50).empty());
    EXPECT_TRUE(second.drain(50).empty());
    // Goes out without a call to update.
    l.host().stateChange();
    EXPECT_EQ(internet.drain(100), std::vector<std::string>{beat + "\\statechanged\\1"});
    l.clock.advance(300);
    l.lobby.update();
    EXPECT_EQ(internet.drain(100), std::vector<std::string>{beat});
    // Covers the time since the last drain, so it also shows that the state change sent nothing to
    // the second master.
    EXPECT_EQ(second.drain(100).size(), 1u);

    // The LAN service tells nobody; the internet one says goodbye.
    l.host().stopHost("lan");
    // The single goodbye drained next comes from this stop, with nothing from the LAN service
    // stopped before it.
    l.host().stopHost("gamespy");
    EXPECT_EQ(internet.drain(100), std::vector<std::string>{beat + "\\statechanged\\2"});
}

TEST(ListingLayer, AMasterIsOnlyANumericAddressOneMaySendTo)
{
    kelv::network::ISocket::Address a;
    ASSERT_TRUE(kits::parseMasterAddress("192.0.2.7:27900", a));
    EXPECT_EQ(a.port(), 27900);
    // The bytes are in the order they are written, the first number at index 0.
    EXPECT_EQ(a.ip()[0], 192);
    EXPECT_EQ(a.ip()[3], 7);
    // Each entry breaks one rule: a host name, a port that is missing, empty, 0 or above 65535,
    // three or five numbers, a number above 255, the unspecified, broadcast and multicast
    // addresses, and a stray character before or after.
    for (const char* bad : {"master.example.net:27900", "192.0.2.7", "192.0.2.7:", "192.0.2.7:0", "192.0.2.7:65536",
                            "192.0.2:27900", "192.0.2.7.1:27900", "192.0.2.256:27900", "0.0.0.0:27900",
                            "255.255.255.255:27900", "224.0.0.1:27900", " 192.0.2.7:27900", "192.0.2.7:27900x"})
        EXPECT_FALSE(kits::parseMasterAddress(bad, a)) << bad;

    // A refused setting is a Warning and the service answers without heartbeats.
    Listing l;
    l.host().setMasters("master.example.net:27900", "");
    l.host().startHost("gamespy");
    EXPECT_TRUE(l.host().findService("gamespy")->active());
    EXPECT_FALSE(l.ask("gamespy", "\\basic\\").empty());
}
