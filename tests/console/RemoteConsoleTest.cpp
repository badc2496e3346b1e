// The remote console over loopback TCP: the challenge login, requests and
// replies through the console services, queued chat lines, and peers that
// misbehave. The server runs in the test's thread, one pass per pump; the
// login time-out and the failed-login delay read a fake clock.
#include <dirent.h>
#include <functional>
#include <memory>
#include <set>

#include "base/ConsoleObjects.h"
#include "console/ConsoleServer.h"
#include "console/LogService.h"
#include "console/OldConsole.h"
#include "console/Server.h"
#include "console/TestCommands.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"
#include "support/RconClient.h"

#include <gtest/gtest.h>

namespace vhtest {
namespace {

using namespace kelv::sarn::io;
using Strings = std::vector<std::string>;

int openDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// Records what reaches it and answers with a fixed reply.
class ProbeService : public ServerService {
public:
    ProbeService() : ServerService("Probe") {}
    bool handleMessage(std::list<std::string>& incoming, std::list<std::string>& outgoing) override
    {
        requests.emplace_back(incoming.begin(), incoming.end());
        outgoing.insert(outgoing.end(), reply.begin(), reply.end());
        return true;
    }
    bool handleMessage(std::list<std::string>& incoming) override
    {
        requests.emplace_back(incoming.begin(), incoming.end());
        return true;
    }
    bool getMessageToSend(std::list<std::string>&) override { return true; }
    bool handleUpdate() override { return true; }
    void setNrOfConnections(int count) override
    {
        counts.push_back(count);
        ServerService::setNrOfConnections(count);
    }

    std::vector<Strings> requests;
    Strings reply;
    std::vector<int> counts;
};

class RemoteConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetTestCommands();
        for (ServerService* s : std::initializer_list<ServerService*>{&runService, &messageService, &info, &log, &probe})
            EXPECT_TRUE(server.addService(s));
        ASSERT_TRUE(server.run());
        port = static_cast<std::uint16_t>(server.getBoundPort());
        ASSERT_NE(port, 0);
    }

    // From 127.0.0.<host>.
    std::unique_ptr<RconClient> connect(std::uint8_t host = 1)
    {
        auto c = std::make_unique<RconClient>();
        c->setPump([this] { server.run(); });
        EXPECT_TRUE(c->connect(port, host));
        return c;
    }
    std::unique_ptr<RconClient> admin()
    {
        auto c = connect();
        EXPECT_EQ(c->login("admin", "secret"), 1);
        return c;
    }
    bool closedByServer(RconClient& c)
    {
        return c.pumpUntil([&] { return c.peerClosed(); });
    }
    Strings ask(RconClient& c, const std::string& service, const Strings& input)
    {
        Strings reply;
        EXPECT_TRUE(c.request(service, 0, input));
        EXPECT_TRUE(c.readReply(reply)) << service;
        return reply;
    }

    FakeClock clock{1000.0};
    OldConsole console{true};
    ConsoleRunServer runService{&console, "ConsoleRun"};
    ConsoleMessageServer messageService{&console, "ConsoleMessage"};
    ConsoleInfoServer info{&console, "ConsoleInfo"};
    kelv::vh::LogService log;
    ProbeService probe;
    // An empty host listens on "localhost"; port 0 takes a free one.
    Server server{"", 0, "admin", "secret", clock};
    std::uint16_t port = 0;
};

TEST_F(RemoteConsoleTest, LoginIsCheckedAgainstANewChallengeEachTime)
{
    struct Row {
        std::string user;
        std::string password;
        int result;
    };
    const Row rows[] = {
        {"admin", "secret", 1}, {"admin", "wrong", 0}, {"Admin", "secret", 0},
        {"admin", "secre", 0},  {"admin", "secrets", 0}, {"", "", 0},
    };
    std::set<std::vector<std::uint8_t>> challenges;
    for (const Row& r : rows) {
        auto c = connect();
        std::vector<std::uint8_t> challenge;
        ASSERT_TRUE(c->readChallenge(challenge));
        for (std::uint8_t b : challenge)
            EXPECT_LT(b, 255);
        challenges.insert(challenge);
        ASSERT_TRUE(c->sendRaw(RconClient::loginBytes(r.user, r.password, challenge)));
        ASSERT_TRUE(c->pumpUntil([&] { return !c->received().empty(); })) << r.user << "/" << r.password;
        EXPECT_EQ(c->received().front(), r.result) << r.user << "/" << r.password;
        if (r.result == 0)
            EXPECT_TRUE(closedByServer(*c));
        else
            EXPECT_FALSE(c->pumpUntil([&] { return c->peerClosed(); }, 5));
        clock.advance(60.0); // past any delay for failed logins
    }
    EXPECT_EQ(challenges.size(), std::size(rows));
}

TEST_F(RemoteConsoleTest, OverlongLoginTextsAreCutAndWhatFollowsIsReadOn)
{
    auto c = connect();
    std::vector<std::uint8_t> challenge;
    ASSERT_TRUE(c->readChallenge(challenge));
    // A user length of 40 is read as 32; the 8 bytes beyond are the password's length and text.
    std::vector<std::uint8_t> bytes = {40, 0, 0, 0};
    const std::string user = "admin";
    for (size_t i = 0; i < 32; ++i)
        bytes.push_back(i < user.size() ? static_cast<std::uint8_t>(user[i] ^ challenge[i % 10]) : 0);
    for (std::uint8_t b : {4, 0, 0, 0, 's' ^ challenge[0], 'e' ^ challenge[1], 'c' ^ challenge[2], 0})
        bytes.push_back(static_cast<std::uint8_t>(b));
    ASSERT_TRUE(c->sendRaw(bytes));
    ASSERT_TRUE(c->pumpUntil([&] { return !c->received().empty(); }));
    EXPECT_EQ(c->received().front(), 0);
    EXPECT_TRUE(closedByServer(*c));
}

TEST_F(RemoteConsoleTest, CommandLinesAndKeystrokesRunOnTheServicesConsole)
{
    auto c = admin();
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method a", "var v_x = 7", "v_x"}), Strings({"ran:a", "", "7"}));

    ASSERT_TRUE(c->request("ConsoleMessage", 1, {"var v_y = 3", "Test.method b"}));
    EXPECT_FALSE(c->receivedAnything(5));
    std::string value;
    EXPECT_TRUE(console.exchangeVariable("v_y", value));
    EXPECT_EQ(value, "3");
    EXPECT_EQ(testCommand("method").lastArgs, Strings{"b"});

    EXPECT_EQ(ask(*c, "ConsoleRun", {"v"}), Strings({"v"}));
    ASSERT_TRUE(c->request("ConsoleRun", 1, {"z"})); // no reply wanted: the key is not applied
    EXPECT_FALSE(c->receivedAnything(5));
    EXPECT_EQ(ask(*c, "ConsoleRun", {"_"}), Strings({"v_"}));
    EXPECT_EQ(ask(*c, "ConsoleRun", {}), Strings({"v_"})); // no input: the zero key
    for (char k : std::string("x"))
        ask(*c, "ConsoleRun", {std::string(1, k)});
    EXPECT_EQ(ask(*c, "ConsoleRun", {"\r"}), Strings({"", "> v_x", "7"}));

    log.addLogEntry("entry");
    EXPECT_EQ(ask(*c, "LogService", {}), Strings({"entry"}));
    // Nothing to say: no reply at all, not a count of 0.
    for (const char* service : {"LogService", "NoSuchService"}) {
        ASSERT_TRUE(c->request(service, 0, {}));
        EXPECT_FALSE(c->receivedAnything(5)) << service;
    }
}

TEST_F(RemoteConsoleTest, RequestStringsArriveWholeAcrossPasses)
{
    auto c = admin();
    probe.reply = {"ok"};
    // One long string sent in two parts with passes between: kept, then delivered whole.
    const std::string longText(5000, 'q');
    std::vector<std::uint8_t> bytes = {2, 0, 0, 0, 8, 0, 0, 0};
    for (char ch : std::string("Probe 0"))
        bytes.push_back(static_cast<std::uint8_t>(ch));
    bytes.push_back(0);
    const std::uint32_t length = static_cast<std::uint32_t>(longText.size() + 1);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), longText.begin(), longText.end());
    bytes.push_back(0);
    const size_t cut = 14; // inside the header string
    ASSERT_TRUE(c->sendRaw({bytes.begin(), bytes.begin() + cut}));
    EXPECT_FALSE(c->receivedAnything(3));
    ASSERT_TRUE(c->sendRaw({bytes.begin() + cut, bytes.end()}));
    Strings reply;
    ASSERT_TRUE(c->readReply(reply));
    EXPECT_EQ(reply, Strings{"ok"});
    ASSERT_EQ(probe.requests.size(), 1u);
    EXPECT_EQ(probe.requests[0], Strings{longText});

    // Lengths 1 and 0 both give the empty text; a request of no strings is skipped.
    ASSERT_TRUE(c->sendRaw({0, 0, 0, 0}));
    ASSERT_TRUE(c->sendRaw({3, 0, 0, 0, 8, 0, 0, 0, 'P', 'r', 'o', 'b', 'e', ' ', '1', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(c->pumpUntil([&] { return probe.requests.size() == 2; }));
    EXPECT_EQ(probe.requests[1], Strings({"", ""}));
    EXPECT_FALSE(c->receivedAnything(3));
}

TEST_F(RemoteConsoleTest, ReplyLargerThanTheSocketTakesIsSentWholeAcrossPasses)
{
    auto c = admin();
    for (int i = 0; i < 200; ++i)
        probe.reply.push_back(std::string(64 * 1024, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(c->request("Probe", 0, {}));
    Strings reply;
    ASSERT_TRUE(c->readReply(reply, 2000));
    EXPECT_TRUE(reply == probe.reply);
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method after"}), Strings{"ran:after"});
}

TEST_F(RemoteConsoleTest, QueuedChatLinesReachLoggedInAdministrators)
{
    info.setActive(true);
    EXPECT_FALSE(info.isActive()); // nobody connected
    auto idle = admin();
    auto loggingIn = connect();
    std::vector<std::uint8_t> challenge;
    ASSERT_TRUE(loggingIn->readChallenge(challenge));
    EXPECT_TRUE(info.isActive());

    info.addPendingLine("Msg : bob : hello");
    Strings reply;
    ASSERT_TRUE(idle->readReply(reply));
    EXPECT_EQ(reply, Strings{"Msg : bob : hello"});
    EXPECT_TRUE(info.getPending().empty());
    EXPECT_FALSE(idle->receivedAnything(3)); // sent once
    EXPECT_TRUE(loggingIn->received().empty());
}

TEST_F(RemoteConsoleTest, NewConnectionsEmptyTheConsoleHistory)
{
    console.output("before");
    auto first = connect();
    ASSERT_TRUE(first->pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_TRUE(console.getHistory().empty());
    EXPECT_EQ(console.getMaxHistorySize(), 256);

    console.output("between");
    auto second = connect();
    ASSERT_TRUE(second->pumpUntil([&] { return server.getConnectionCount() == 2; }));
    EXPECT_TRUE(console.getHistory().empty());

    console.output("after");
    second->close();
    ASSERT_TRUE(first->pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_EQ(console.getHistory().size(), 1u);
    EXPECT_EQ(probe.counts, std::vector<int>({1, 2, 1}));
}

TEST_F(RemoteConsoleTest, ConnectCloseCyclesLeaveNoDescriptorBehind)
{
    const int before = openDescriptors();
    for (int i = 0; i < 200; ++i) {
        auto c = connect();
        ASSERT_TRUE(c->pumpUntil([&] { return server.getConnectionCount() == 1; })) << i;
        // Every other cycle logs in: over this many challenges some byte equals
        // a byte of the name or password, which masks to a zero on the wire.
        if (i % 2 == 0) {
            ASSERT_EQ(c->login("admin", "secret"), 1) << i;
        }
        c->close();
        ASSERT_TRUE(c->pumpUntil([&] { return server.getConnectionCount() == 0; })) << i;
    }
    EXPECT_EQ(openDescriptors(), before);
    auto c = admin();
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method alive"}), Strings{"ran:alive"});
}

TEST_F(RemoteConsoleTest, HalfOpenLoginTimesOutWhileOthersAreServed)
{
    auto stalled = connect();
    std::vector<std::uint8_t> challenge;
    ASSERT_TRUE(stalled->readChallenge(challenge));
    ASSERT_TRUE(stalled->sendRaw({6, 0})); // half of the user length

    auto c = admin();
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method a"}), Strings{"ran:a"});
    EXPECT_FALSE(stalled->pumpUntil([&] { return stalled->peerClosed(); }, 5));

    clock.advance(Server::c_loginTimeOut);
    EXPECT_TRUE(closedByServer(*stalled));
    EXPECT_EQ(server.getConnectionCount(), 1u);
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method b"}), Strings{"ran:b"}); // logged in: no time-out
}

TEST_F(RemoteConsoleTest, OversizedRequestsCloseTheConnection)
{
    struct Row {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Row rows[] = {
        {"huge string length", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"string above 64 KiB", {1, 0, 0, 0, 0x01, 0x00, 0x01, 0x00}},
        {"too many strings", {0x01, 0x01, 0, 0}},
        {"huge count", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    const int before = openDescriptors();
    for (const Row& r : rows) {
        auto c = admin();
        ASSERT_TRUE(c->sendRaw(r.bytes));
        EXPECT_TRUE(closedByServer(*c)) << r.what;
    }
    auto c = admin();
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method alive"}), Strings{"ran:alive"});
    c.reset();
    EXPECT_TRUE(connect()->pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_LE(openDescriptors(), before + 1);
}

// Four addresses with two logins each that never finish once held every
// connection and kept the administrator out: the oldest waiting login now
// makes room, and only logged-in connections fill the server.
TEST_F(RemoteConsoleTest, ANewConnectionMakesTheOldestWaitingLoginGiveWay)
{
    std::vector<std::unique_ptr<RconClient>> waiting;
    for (size_t i = 0; i < Server::c_maxConnections; ++i) {
        waiting.push_back(connect(static_cast<std::uint8_t>(2 + i / 2)));
        ASSERT_TRUE(waiting.back()->pumpUntil([&] { return server.getConnectionCount() == i + 1; }));
    }
    auto first = admin();
    EXPECT_EQ(ask(*first, "ConsoleMessage", {"Test.method in"}), Strings{"ran:in"});
    EXPECT_TRUE(closedByServer(*waiting.front()));
    EXPECT_EQ(server.getConnectionCount(), Server::c_maxConnections);

    std::vector<std::unique_ptr<RconClient>> admins;
    for (size_t i = 1; i < Server::c_maxConnections; ++i)
        admins.push_back(admin());
    for (size_t i = 1; i < waiting.size(); ++i)
        EXPECT_TRUE(closedByServer(*waiting[i])) << i;
    // Every connection logged in: a new one is closed at once.
    auto extra = connect();
    EXPECT_TRUE(closedByServer(*extra));
    EXPECT_TRUE(extra->received().empty()); // not even a challenge
    EXPECT_EQ(server.getConnectionCount(), Server::c_maxConnections);
    admins.front()->close();
    ASSERT_TRUE(admins.back()->pumpUntil([&] { return server.getConnectionCount() == Server::c_maxConnections - 1; }));
    EXPECT_EQ(admin() != nullptr, true);
}

// Eight connections from one address that never log in once held every
// connection and kept the administrator out.
TEST_F(RemoteConsoleTest, OneAddressHoldsAtMostTwoWaitingLogins)
{
    std::vector<std::unique_ptr<RconClient>> flood;
    for (int i = 0; i < 8; ++i) {
        flood.push_back(connect(7));
        ASSERT_TRUE(flood.back()->pumpUntil([&] {
            return !flood.back()->received().empty() || flood.back()->peerClosed();
        })) << i;
    }
    EXPECT_EQ(server.getConnectionCount(), 2u);
    for (size_t i = 2; i < flood.size(); ++i) {
        EXPECT_TRUE(flood[i]->peerClosed()) << i;
        EXPECT_TRUE(flood[i]->received().empty()) << i; // not even a challenge
    }
    auto c = admin();
    EXPECT_EQ(ask(*c, "ConsoleMessage", {"Test.method in"}), Strings{"ran:in"});

    // A login from the address that finishes no longer counts as waiting.
    std::vector<std::uint8_t> challenge;
    ASSERT_TRUE(flood[0]->readChallenge(challenge));
    ASSERT_TRUE(flood[0]->sendRaw(RconClient::loginBytes("admin", "secret", challenge)));
    ASSERT_TRUE(flood[0]->pumpUntil([&] { return !flood[0]->received().empty(); }));
    EXPECT_EQ(flood[0]->received().front(), 1);
    auto another = connect(7);
    EXPECT_EQ(another->login("admin", "secret"), 1);
}

// Each refused connection once wrote a line of its own.
TEST_F(RemoteConsoleTest, RefusalsWriteALineAtOnceThenOneAPeriodWithTheirCount)
{
    DebugRecorder recorder;
    const auto flood = [&](int count) {
        std::vector<std::unique_ptr<RconClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(connect(7));
            EXPECT_TRUE(clients.back()->pumpUntil(
                [&] { return !clients.back()->received().empty() || clients.back()->peerClosed(); }));
        }
        return clients;
    };
    const std::string refused = "Remote console connection refused: too many logins waiting (from 127.0.0.7";
    auto first = flood(8);
    EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning), Strings{refused + ")"});
    clock.advance(Server::c_refusalReportPeriod);
    server.run();
    EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning),
              Strings({refused + ")", refused + ", 5 more since the last line)"}));
    // A period without refusals ends the count: the next one has its line at once.
    first.clear();
    clock.advance(Server::c_refusalReportPeriod);
    server.run();
    auto second = flood(3);
    EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning),
              Strings({refused + ")", refused + ", 5 more since the last line)", refused + ")"}));
}

TEST_F(RemoteConsoleTest, RepeatedFailedLoginsDelayTheNextChallenge)
{
    for (int i = 0; i < Server::c_freeFailedLogins; ++i) {
        auto c = connect();
        EXPECT_EQ(c->login("admin", "guess"), 0);
    }
    // Held, a connection whose peer gives up gives its place back at once.
    auto gone = connect();
    ASSERT_TRUE(gone->pumpUntil([&] { return server.getConnectionCount() == 1; }));
    gone->close();
    auto c = connect();
    ASSERT_TRUE(c->pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_FALSE(c->receivedAnything(5));
    clock.advance(1.0);
    std::vector<std::uint8_t> challenge;
    ASSERT_TRUE(c->readChallenge(challenge));
    ASSERT_TRUE(c->sendRaw(RconClient::loginBytes("admin", "secret", challenge)));
    ASSERT_TRUE(c->pumpUntil([&] { return !c->received().empty(); }));
    EXPECT_EQ(c->received().front(), 1);

    // A good login clears the record: the next one is not held.
    auto next = connect();
    EXPECT_EQ(next->login("admin", "secret"), 1);
}

// A client that logs in wrongly as fast as the server lets it: connects,
// waits for the challenge, sends a wrong password, waits for the answer or
// the close, and starts again. It gives up a wait after `patience` steps.
struct WrongLoginLoop {
    enum Phase { Idle, Connecting, Challenge, Answer };

    explicit WrongLoginLoop(std::uint8_t from) : host(from) {}

    void step(std::uint16_t port)
    {
        ++waited;
        const bool tired = waited > patience;
        switch (phase) {
        case Idle:
            if (client.startConnect(port, host))
                begin(Connecting);
            break;
        case Connecting:
            if (client.connected())
                begin(Challenge);
            else if (tired)
                begin(Idle);
            break;
        case Challenge:
            if (client.pumpUntil([&] { return client.received().size() >= 10; }, 1)) {
                const std::vector<std::uint8_t> challenge(client.received().begin(), client.received().begin() + 10);
                client.sendRaw(RconClient::loginBytes("admin", "guess", challenge));
                begin(Answer);
            } else if (tired || client.peerClosed()) {
                begin(Idle);
            }
            break;
        case Answer: {
            // The answer comes with the close when the login was refused.
            const bool closed = client.peerClosed();
            if (client.received().size() > 10 || closed || tired)
                begin(Idle);
            break;
        }
        }
    }
    void begin(Phase next)
    {
        if (next == Idle)
            client.close();
        phase = next;
        waited = 0;
    }

    std::uint8_t host;
    int patience = 20;
    Phase phase = Idle;
    int waited = 0;
    RconClient client;
};

// Loops of wrong logins, two from each of eight addresses and four from one
// more, once kept the administrator's connection out of a queue of one that
// a pass took one from, pushed out a login that had just come in, and wrote
// a line for every refusal. Each step here is a frame: every loop's step,
// one pass, 50 ms.
TEST_F(RemoteConsoleTest, AdministratorLogsInBesideLoopsOfWrongLoginsAndRefusalsWriteFewLines)
{
    DebugRecorder recorder;
    std::vector<std::unique_ptr<WrongLoginLoop>> loops;
    for (std::uint8_t host = 10; host < 18; ++host)
        for (int i = 0; i < 2; ++i)
            loops.push_back(std::make_unique<WrongLoginLoop>(host));
    for (int i = 0; i < 4; ++i)
        loops.push_back(std::make_unique<WrongLoginLoop>(20));
    const double start = clock.now();
    const auto frame = [&](const std::function<void()>& beforePass) {
        for (auto& loop : loops)
            loop->step(port);
        if (beforePass)
            beforePass();
        server.run();
        clock.advance(0.05);
    };
    // Long enough for every loop's address to be delayed.
    for (int i = 0; i < 200; ++i)
        frame({});

    for (int attempt = 0; attempt < 4; ++attempt) {
        // The administrator's connection comes after the loops' in its frame,
        // when they have filled the queue, or before them, so that a full
        // server takes them after it.
        RconClient admin;
        const auto connect = [&] { ASSERT_TRUE(admin.startConnect(port)); };
        if (attempt % 2 == 1)
            connect();
        frame(attempt % 2 == 0 ? std::function<void()>(connect) : nullptr);
        std::vector<std::uint8_t> challenge;
        int result = -1;
        // A pass accepts it and sends the challenge, the next reads the
        // login: a few frames, where 2 s would be forty.
        for (int i = 0; i < 6 && result < 0; ++i) {
            if (admin.connected() && !admin.peerClosed()) {
                if (challenge.empty() && admin.pumpUntil([&] { return admin.received().size() >= 10; }, 2)) {
                    challenge.assign(admin.received().begin(), admin.received().begin() + 10);
                    ASSERT_TRUE(admin.sendRaw(RconClient::loginBytes("admin", "secret", challenge)));
                } else if (!challenge.empty() && admin.pumpUntil([&] { return admin.received().size() > 10; }, 2)) {
                    result = admin.received()[10];
                }
            }
            if (result < 0)
                frame({});
        }
        EXPECT_EQ(result, 1) << "attempt " << attempt << (admin.connected() ? "" : ", not connected")
                             << (admin.peerClosed() ? ", closed" : "");
        admin.close();
        for (int i = 0; i < 100; ++i)
            frame({});
    }

    // One line at once for each address and reason, then one per period.
    const int periods = static_cast<int>((clock.now() - start) / Server::c_refusalReportPeriod) + 1;
    const std::vector<std::string> warnings = recorder.texts(kelv::sarn::c_DTWarning);
    for (const std::string& text : warnings)
        EXPECT_NE(text.find("Remote console connection refused"), std::string::npos) << text;
    EXPECT_GT(warnings.size(), 0u);
    EXPECT_LE(warnings.size(), static_cast<size_t>(9 * 2 * periods));
}

// Deletes the server from inside its own pass at one of the server's calls,
// as a remote line that disables the remote console does, and then still
// uses the list it was handed.
class ClosingService : public ServerService {
public:
    enum Call { Reply, NoReply, Pending, Update, Count };

    ClosingService(std::unique_ptr<Server>& server, Call call) : ServerService("Probe"), m_server(server), m_call(call)
    {
    }
    bool handleMessage(std::list<std::string>&, std::list<std::string>& outgoing) override
    {
        return drop(Reply, outgoing);
    }
    bool handleMessage(std::list<std::string>& incoming) override { return drop(NoReply, incoming); }
    bool getMessageToSend(std::list<std::string>& outgoing) override { return drop(Pending, outgoing); }
    bool handleUpdate() override
    {
        std::list<std::string> none;
        return drop(Update, none);
    }
    void setNrOfConnections(int count) override
    {
        ServerService::setNrOfConnections(count);
        std::list<std::string> none;
        drop(Count, none);
    }

    bool armed = false;

private:
    bool drop(Call call, std::list<std::string>& list)
    {
        if (armed && call == m_call && m_server) {
            m_server.reset();
            list.push_back("after");
        }
        return true;
    }

    std::unique_ptr<Server>& m_server;
    Call m_call;
};

TEST(RemoteConsoleServer, ServiceMayDeleteTheServerDuringItsPass)
{
    const struct Row {
        ClosingService::Call call;
        int flag; // the request sent once armed; -1 for none
    } rows[] = {
        {ClosingService::Reply, 0},  {ClosingService::NoReply, 1}, {ClosingService::Pending, -1},
        {ClosingService::Update, -1}, {ClosingService::Count, -1},
    };
    for (const Row& r : rows) {
        std::unique_ptr<Server> server = std::make_unique<Server>("127.0.0.1", 0, "admin", "secret");
        ClosingService closing(server, r.call);
        server->addService(&closing);
        ASSERT_TRUE(server->run());
        RconClient c;
        c.setPump([&] {
            if (server)
                server->run();
        });
        // The count is told on accept, before any login.
        closing.armed = r.call == ClosingService::Count;
        ASSERT_TRUE(c.connect(static_cast<std::uint16_t>(server->getBoundPort())));
        if (!closing.armed) {
            const int result = c.login("admin", "secret");
            ASSERT_EQ(result, 1) << r.call;
            closing.armed = true;
        }
        if (r.flag >= 0) {
            ASSERT_TRUE(c.request("Probe", r.flag, {}));
        }
        EXPECT_TRUE(c.pumpUntil([&] { return !server; })) << r.call;
        EXPECT_TRUE(c.pumpUntil([&] { return c.peerClosed(); })) << r.call;
    }
}

// "Test.dropServer" deletes the server it points at, as disabling the remote
// console from a remote line does.
class DropServerCommand : public TestCommand {
public:
    DropServerCommand() : TestCommand("dropServer", kelv::sarn::c_COTMethod, kelv::sarn::endUserAccess, 0, 0) {}
    std::string execute(std::string*, int) override
    {
        if (target)
            target->reset();
        return "dropped";
    }

    std::unique_ptr<Server>* target = nullptr;
};

DropServerCommand& dropServerCommand()
{
    static const std::unique_ptr<DropServerCommand> command = [] {
        auto c = std::make_unique<DropServerCommand>();
        std::list<kelv::sarn::ConsoleObject*> list{c.get()};
        kelv::sarn::mainConsoleObjects.registerConsoleObjects(list);
        return c;
    }();
    return *command;
}

TEST(RemoteConsoleServer, RemoteLineMayDeleteTheServer)
{
    // A whole line through one service, the same line typed key by key through the other.
    std::vector<Strings> typed;
    for (char key : std::string("Test.dropServer\r"))
        typed.push_back({std::string(1, key)});
    const struct Row {
        const char* service;
        std::vector<Strings> requests;
    } rows[] = {
        {"ConsoleMessage", {{"Test.dropServer", "Test.method after"}}},
        {"ConsoleRun", typed},
    };
    for (const Row& r : rows) {
        OldConsole console{true};
        ConsoleMessageServer messageService{&console, "ConsoleMessage"};
        ConsoleRunServer runService{&console, "ConsoleRun"};
        std::unique_ptr<Server> server = std::make_unique<Server>("127.0.0.1", 0, "admin", "secret");
        dropServerCommand().target = &server;
        server->addService(&messageService);
        server->addService(&runService);
        ASSERT_TRUE(server->run());
        RconClient c;
        c.setPump([&] {
            if (server)
                server->run();
        });
        ASSERT_TRUE(c.connect(static_cast<std::uint16_t>(server->getBoundPort())));
        ASSERT_EQ(c.login("admin", "secret"), 1);
        for (const Strings& input : r.requests)
            ASSERT_TRUE(c.request(r.service, 0, input));
        EXPECT_TRUE(c.pumpUntil([&] { return !server; })) << r.service;
        EXPECT_TRUE(c.pumpUntil([&] { return c.peerClosed(); })) << r.service;
        dropServerCommand().target = nullptr;
    }
}

TEST(RemoteConsoleServer, EmptyPasswordAdmitsNobody)
{
    Server server("127.0.0.1", 0, "admin", "");
    ASSERT_TRUE(server.run());
    RconClient c;
    c.setPump([&] { server.run(); });
    ASSERT_TRUE(c.connect(static_cast<std::uint16_t>(server.getBoundPort())));
    EXPECT_EQ(c.login("admin", ""), 0);
}

TEST(RemoteConsoleServer, TakenPortIsReportedOnceAndRetriedEverySecond)
{
    auto first = std::make_unique<Server>("127.0.0.1", 0, "admin", "secret");
    ASSERT_TRUE(first->run());
    const int port = first->getBoundPort();
    DebugRecorder recorder;
    FakeClock clock{50.0};
    Server second("127.0.0.1", port, "admin", "secret", clock);
    EXPECT_FALSE(second.run());
    EXPECT_FALSE(second.run());
    EXPECT_FALSE(second.isListening());
    EXPECT_EQ(recorder.texts(kelv::sarn::c_DTWarning), Strings{"Failed to bind socket"});
    EXPECT_TRUE(recorder.texts(kelv::sarn::c_DTError).empty());
    // Freed, the port is taken at the next try, not in the frames before it.
    first.reset();
    clock.sleep(Server::c_bindRetryInterval * 0.9);
    EXPECT_FALSE(second.run());
    clock.sleep(Server::c_bindRetryInterval * 0.2);
    EXPECT_TRUE(second.run());
    EXPECT_EQ(second.getBoundPort(), port);
}

TEST(RemoteConsoleServer, ServicesAreFiledByNameAndReplaced)
{
    ProbeService a;
    ProbeService b;
    Server server("127.0.0.1", 0, "u", "p");
    EXPECT_TRUE(server.addService(&a));
    EXPECT_FALSE(server.addService(&b));
    EXPECT_EQ(server.getService("Probe"), &b);
    EXPECT_EQ(server.getService("probe"), nullptr);
    EXPECT_FALSE(server.isListening());
}

} // namespace
} // namespace vhtest
