// The real program answers the listing queries of its settings' ports, on
// loopback, with the demo server's name, map, game type and players.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/UdpProbe.h"

using vhtest::ServerProcess;
using vhtest::UdpProbe;

namespace {
constexpr double c_limit = 30.0;

// The port a service logged that it answers on, or 0.
std::uint16_t loggedPort(const ServerProcess& server, const std::string& service)
{
    const std::string line = "listing service " + service + " answers on port ";
    if (!server.waitForLog(line, c_limit))
        return 0;
    const std::string log = server.debugLog();
    return static_cast<std::uint16_t>(std::stoi(log.substr(log.find(line) + line.size())));
}

// The pairs of an internet or LAN reply, keyed, from all its datagrams.
std::map<std::string, std::string> statusOf(const UdpProbe& probe, std::uint16_t port, const std::string& query,
                                            int wait = 3000)
{
    probe.send(port, query);
    std::map<std::string, std::string> pairs;
    std::string text;
    for (std::string d; probe.receive(d, wait);) {
        text += d;
        if (d.find("\\final\\") != std::string::npos)
            break;
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mid = text.find('\\', at + 1);
        if (mid == std::string::npos)
            break;
        std::size_t end = text.find('\\', mid + 1);
        if (end == std::string::npos)
            end = text.size();
        pairs[text.substr(at + 1, mid - at - 1)] = text.substr(mid + 1, end - mid - 1);
        at = end;
    }
    return pairs;
}

// The nine status strings of a second-service reply.
std::vector<std::string> secondStatusOf(const UdpProbe& probe, std::uint16_t port)
{
    probe.send(port, "s");
    std::string reply;
    std::vector<std::string> fields;
    if (!probe.receive(reply, 3000) || reply.compare(0, 4, "EYE1") != 0)
        return fields;
    for (std::size_t at = 4; at < reply.size() && fields.size() < 9;) {
        const std::size_t n = static_cast<unsigned char>(reply[at]) - 1u;
        fields.push_back(reply.substr(at + 1, n));
        at += n + 1;
    }
    return fields;
}

// Whether a logged port is the configured one or, where that was taken, one
// of the 99 above it that the service moves on to.
bool movedAtMostFrom(std::uint16_t logged, int configured)
{
    return logged >= configured && logged < configured + 100;
}

bool silent(const UdpProbe& probe, std::uint16_t port, const std::string& query)
{
    probe.send(port, query);
    std::string d;
    return !probe.receive(d, 300);
}

struct Demo {
    explicit Demo(const std::string& extraSettings)
    {
        if (!server.installDemoMod())
            return;
        gameSpyPort = ServerProcess::freeUdpPort();
        lanPort = ServerProcess::freeUdpPort();
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        server.dir().write("mods/vh6620/settings/serversettings.con",
                           settings + "game.gameSpyPort " + std::to_string(gameSpyPort) + "\ngame.gameSpyLANPort " +
                               std::to_string(lanPort) + "\n" + extraSettings);
    }
    ~Demo()
    {
        server.signal(SIGTERM);
        server.wait(c_limit);
    }
    // A test client welcomed into the game under the name.
    bool join(vhtest::SessionClient& client, const char* name)
    {
        client.transport().setServerPort(server.gamePort());
        return !vhtest::welcomed(client, name).empty();
    }
    // Alice and Bob, both welcomed.
    bool joinTwo(vhtest::SessionClient& alice, vhtest::SessionClient& bob)
    {
        kelv::vh::GameEvent::initEvents();
        return join(alice, "alice") && join(bob, "bob");
    }
    ServerProcess server;
    std::uint16_t gameSpyPort = 0;
    std::uint16_t lanPort = 0;
};

} // namespace

TEST(ListingProgram, TheLanGameAnswersOnlyOnTheLanPortWithNameMapTypeAndPlayers)
{
    Demo demo("");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t lan = loggedPort(demo.server, "lan");
    ASSERT_TRUE(movedAtMostFrom(lan, demo.lanPort)) << demo.server.debugLog();

    vhtest::SessionClient alice(1);
    vhtest::SessionClient bob(2);
    ASSERT_TRUE(demo.joinTwo(alice, bob)) << demo.server.debugLog();

    UdpProbe probe;
    auto status = statusOf(probe, lan, "\\status\\");
    EXPECT_EQ(status["hostname"], "Demo Server");
    EXPECT_EQ(status["mapname"], "demo");
    EXPECT_EQ(status["gametype"], "conquest");
    EXPECT_EQ(status["numplayers"], "2");
    EXPECT_EQ(status["hostport"], std::to_string(demo.server.gamePort()));
    std::set<std::string> names{status["playername_0"], status["playername_1"]};
    EXPECT_EQ(names, (std::set<std::string>{"alice", "bob"}));
    EXPECT_NE(status.find("final"), status.end());

    EXPECT_TRUE(silent(probe, demo.gameSpyPort, "\\status\\"));
    EXPECT_TRUE(silent(probe, static_cast<std::uint16_t>(demo.server.gamePort() + 123), "s"));
    demo.server.signal(SIGTERM);
    EXPECT_EQ(demo.server.wait(c_limit), 1);
    EXPECT_EQ(demo.server.standardError(), "");
}

TEST(ListingProgram, AnInternetGameAnswersOnBothInternetPortsAndABusyPortMovesOn)
{
    Demo demo("game.serverInternet 1\n");
    // Something holds the configured internet query port and the game port
    // plus 123 (this test, or another program that got there first).
    const int secondPort = demo.server.gamePort() + 123;
    UdpProbe holder(demo.gameSpyPort);
    UdpProbe secondHolder(static_cast<std::uint16_t>(secondPort));
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t internet = loggedPort(demo.server, "gamespy");
    const std::uint16_t second = loggedPort(demo.server, "ase");
    ASSERT_NE(internet, 0) << demo.server.debugLog();
    EXPECT_TRUE(movedAtMostFrom(internet, demo.gameSpyPort + 1)) << internet;
    EXPECT_TRUE(movedAtMostFrom(second, secondPort + 1)) << second;
    for (int busy : {int(demo.gameSpyPort), secondPort})
        EXPECT_NE(demo.server.debugLog().find("listing port " + std::to_string(busy) + " is busy"), std::string::npos)
            << busy;

    UdpProbe probe;
    auto status = statusOf(probe, internet, "\\info\\");
    EXPECT_EQ(status["hostname"], "Demo Server");
    EXPECT_EQ(status["numplayers"], "0");
    EXPECT_EQ(secondStatusOf(probe, second),
              (std::vector<std::string>{"vh6620", std::to_string(demo.server.gamePort()), "Demo Server", "conquest",
                                        "demo", status["version"], "0", "0", status["maxplayers"]}));
    EXPECT_TRUE(silent(probe, demo.lanPort, "\\status\\"));
}

TEST(ListingProgram, AFloodFromOneAddressGetsItsShareAndAValidQueryIsAnsweredAfterwards)
{
    Demo demo("");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t lan = loggedPort(demo.server, "lan");
    ASSERT_NE(lan, 0);
    UdpProbe flood;
    for (int i = 0; i < 300; ++i)
        flood.send(lan, "\\basic\\");
    std::set<std::string> answers;
    for (std::string d; flood.receive(d, 500);) {
        EXPECT_LE(d.size(), 1400u);
        answers.insert(d.substr(d.find("\\queryid\\")));
    }
    // The flood may straddle the turn of a second: two seconds' share at most.
    EXPECT_GE(answers.size(), 1u);
    EXPECT_LE(answers.size(), 20u);
    // Hostile words get nothing, and the server goes on answering.
    EXPECT_TRUE(silent(flood, lan, std::string(513, 'x')));
    // The address's share comes back with the next second.
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i)
        answered = statusOf(flood, lan, "\\basic\\", 200)["gamename"] == "vhorst6620";
    EXPECT_TRUE(answered);
}

TEST(ListingProgram, ThePatchCheckAsksNobodyAndEndsWithStatusZero)
{
    ServerProcess server;
    server.installDefault("");
    ASSERT_TRUE(server.start({"+checkForPatch", "1"}));
    EXPECT_EQ(server.wait(c_limit), 0);
    EXPECT_EQ(server.standardError(), "");
}

TEST(ListingProgram, AnInternetGameBeatsToItsConfiguredMastersAndSaysGoodbye)
{
    UdpProbe internet;
    UdpProbe second;
    Demo demo("game.serverInternet 1\ngame.gameSpyMaster \"127.0.0.1:" + std::to_string(internet.port()) +
              "\"\ngame.ASEMaster \"127.0.0.1:" + std::to_string(second.port()) + "\"\n");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t port = loggedPort(demo.server, "gamespy");
    ASSERT_NE(port, 0) << demo.server.debugLog();
    const std::string beat = "\\heartbeat\\" + std::to_string(port) + "\\gamename\\vhorst6620";
    std::string d;
    ASSERT_TRUE(internet.receive(d, 10000));
    EXPECT_EQ(d, beat);
    const std::uint16_t secondPort = loggedPort(demo.server, "ase");
    EXPECT_TRUE(movedAtMostFrom(secondPort, demo.server.gamePort() + 123)) << secondPort;
    ASSERT_TRUE(second.receive(d, 10000));
    EXPECT_EQ(d, std::to_string(secondPort));
    demo.server.signal(SIGTERM);
    demo.server.wait(c_limit);
    EXPECT_EQ(internet.drain(500), std::vector<std::string>{beat + "\\statechanged\\2"});
    EXPECT_TRUE(second.drain(100).empty());
}

namespace {
// The standard query client's program, Debian's name or its own; empty when absent.
std::string queryClient()
{
    for (const char* name : {"qstat", "quakestat"})
        if (std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0)
            return name;
    return {};
}

// Its raw output, fields split by "|", for one generic protocol type.
std::string queryClientOutput(const std::string& client, const std::string& type, std::uint16_t port)
{
    const std::string command =
        client + " -raw '|' -P -retry 3 -timeout 5 " + type + " 127.0.0.1:" + std::to_string(port) + " 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}
} // namespace

TEST(ListingProgram, AStandardQueryClientReadsBothProtocolsWithTwoPlayersJoined)
{
    const std::string client = queryClient();
    if (client.empty())
        GTEST_SKIP() << "qstat is not installed";
    Demo demo("game.serverInternet 1\n");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t internet = loggedPort(demo.server, "gamespy");
    ASSERT_NE(internet, 0) << demo.server.debugLog();
    // The second service answers on the game port plus 123, or the next free one.
    const std::uint16_t second = loggedPort(demo.server, "ase");
    ASSERT_TRUE(movedAtMostFrom(second, demo.server.gamePort() + 123)) << second;
    vhtest::SessionClient alice(1);
    vhtest::SessionClient bob(2);
    ASSERT_TRUE(demo.joinTwo(alice, bob)) << demo.server.debugLog();

    UdpProbe probe;
    const std::string maxPlayers = statusOf(probe, internet, "\\info\\")["maxplayers"];
    const auto cellsOf = [](const std::string& line) {
        std::vector<std::string> cells;
        for (std::size_t at = 0; at <= line.size();) {
            const std::size_t end = std::min(line.find('|', at), line.size());
            cells.push_back(line.substr(at, end - at));
            at = end + 1;
        }
        return cells;
    };
    // The client is given a game port for the second protocol and adds the 123 itself.
    for (const auto& [type, port] : {std::pair<std::string, std::uint16_t>{"-gps", internet},
                                     {"-eye", static_cast<std::uint16_t>(second - 123)}}) {
        const std::string out = queryClientOutput(client, type, port);
        // The server line: type, address, name, map, maximum, players, ...
        const std::vector<std::string> fields = cellsOf(out.substr(0, out.find('\n')));
        ASSERT_GE(fields.size(), 6u) << type << ": " << out;
        EXPECT_EQ(fields[2], "Demo Server") << type << ": " << out;
        EXPECT_EQ(fields[3], "demo") << type << ": " << out;
        EXPECT_EQ(fields[4], maxPlayers) << type << ": " << out;
        EXPECT_EQ(fields[5], "2") << type << ": " << out;
        // Each player's line: name, score, ping; nobody has scored, so 0.
        for (const std::string name : {"alice", "bob"}) {
            const std::size_t at = out.find("\n" + name + "|");
            ASSERT_NE(at, std::string::npos) << type << ": " << out;
            const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
            const std::vector<std::string> cells = cellsOf(line);
            ASSERT_GE(cells.size(), 3u) << type << ": " << line;
            EXPECT_EQ(cells[1], "0") << type << ": " << line;
            EXPECT_FALSE(cells[2].empty()) << type << ": " << line;
            EXPECT_EQ(cells[2].find_first_not_of("0123456789"), std::string::npos) << type << ": " << line;
        }
    }
}

// The texts a widely used open-source query library sends: its first
// protocol adds a word of its own to the word it asks for, and it reads the
// pairs of every datagram up to "\final\"; its second protocol asks "s".
TEST(ListingProgram, AQueryLibrarysTextsReadBothProtocolsWithTwoPlayersJoined)
{
    Demo demo("game.serverInternet 1\n");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t internet = loggedPort(demo.server, "gamespy");
    const std::uint16_t second = loggedPort(demo.server, "ase");
    ASSERT_NE(internet, 0) << demo.server.debugLog();
    ASSERT_NE(second, 0) << demo.server.debugLog();
    vhtest::SessionClient alice(1);
    vhtest::SessionClient bob(2);
    ASSERT_TRUE(demo.joinTwo(alice, bob)) << demo.server.debugLog();

    UdpProbe probe;
    auto status = statusOf(probe, internet, "\\status\\xserverquery");
    EXPECT_EQ(status["hostname"], "Demo Server");
    EXPECT_EQ(status["mapname"], "demo");
    EXPECT_EQ(status["numplayers"], "2");
    EXPECT_EQ(status["hostport"], std::to_string(demo.server.gamePort()));
    EXPECT_FALSE(status["maxplayers"].empty());
    EXPECT_EQ((std::set<std::string>{status["playername_0"], status["playername_1"]}),
              (std::set<std::string>{"alice", "bob"}));
    EXPECT_NE(status.find("final"), status.end());
    EXPECT_NE(status.find("queryid"), status.end());
    for (const char* query : {"\\info\\xserverquery", "\\basic\\xserverquery", "\\rules\\xserverquery",
                              "\\players\\xserverquery"}) {
        auto answer = statusOf(probe, internet, query);
        EXPECT_NE(answer.find("final"), answer.end()) << query;
        EXPECT_GT(answer.size(), 2u) << query;
    }
    const std::vector<std::string> fields = secondStatusOf(probe, second);
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[2], "Demo Server");
    EXPECT_EQ(fields[4], "demo");
    EXPECT_EQ(fields[7], "2");
    EXPECT_EQ(fields[8], status["maxplayers"]);
}

TEST(ListingProgram, AFloodFromThreeHundredPortsOfThirtyAddressesKeepsTheLimitsAndTheGameGoesOn)
{
    Demo demo("");
    ASSERT_TRUE(demo.server.start({}));
    const std::uint16_t lan = loggedPort(demo.server, "lan");
    ASSERT_NE(lan, 0);
    vhtest::SessionClient alice(1);
    vhtest::SessionClient bob(2);
    ASSERT_TRUE(demo.joinTwo(alice, bob)) << demo.server.debugLog();

    // Ten ports on each of thirty loopback addresses, four queries each:
    // 40 a second from every address and 1,200 in all.
    constexpr int c_addresses = 30;
    constexpr int c_portsPerAddress = 10;
    std::vector<std::unique_ptr<UdpProbe>> sources;
    for (int a = 0; a < c_addresses; ++a)
        for (int p = 0; p < c_portsPerAddress; ++p) {
            sources.push_back(std::make_unique<UdpProbe>(0, 0x7F010000u + 256u * unsigned(a) + 1u));
            ASSERT_TRUE(sources.back()->bound());
        }
    for (int round = 0; round < 4; ++round)
        for (const auto& s : sources)
            s->send(lan, "\\basic\\");
    // While the server works through the flood, the game's traffic goes on.
    bob.queueChat("during the flood", false);
    bob.flush();
    kelv::vh::ChatMessage chat;
    ASSERT_TRUE(alice.waitForChat(chat));
    EXPECT_EQ(chat.text, "during the flood");
    std::vector<int> perAddress(c_addresses, 0);
    int total = 0;
    for (int i = 0; i < static_cast<int>(sources.size()); ++i)
        for (std::string d; sources[static_cast<std::size_t>(i)]->receive(d, i == 0 ? 500 : 5);) {
            EXPECT_LE(d.size(), 1400u);
            ++perAddress[static_cast<std::size_t>(i / c_portsPerAddress)];
            ++total;
        }
    // The flood may straddle the turn of a second: two seconds' share at most.
    EXPECT_GE(total, 1);
    EXPECT_LE(total, 400);
    EXPECT_LE(*std::max_element(perAddress.begin(), perAddress.end()), 20);

    // A new source is answered once the second's share comes back.
    UdpProbe late(0, 0x7F020001u);
    bool answered = false;
    for (int i = 0; i < 20 && !answered; ++i)
        answered = statusOf(late, lan, "\\basic\\", 200)["gamename"] == "vhorst6620";
    EXPECT_TRUE(answered);
}
