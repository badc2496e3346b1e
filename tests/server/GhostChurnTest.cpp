// Players leave, are kicked and join again under the same ids while other
// clients of the real program hold ghosts of them: the server keeps serving
// and everything it sends stays readable.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "multiplayer/DisconnectReason.h"
#include "multiplayer/PlayerAction.h"
#include "multiplayer/PlayerEvents.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/RconClient.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using vhtest::EventPtr;
using vhtest::RconClient;
using vhtest::ServerProcess;
using vhtest::SessionClient;

namespace {

constexpr double c_limit = 30.0;
// Datagrams the server sends ahead of a client's acknowledgements.
constexpr int c_window = 30;
// Datagrams it queues behind a full window before it stops writing.
constexpr int c_sendBuffer = 32;
constexpr int c_maxClients = 64;
constexpr std::uint32_t c_leaving = 13;
// What the soak's server may grow by after its warm-up.
constexpr long c_residentGrowthKb = 8 * 1024;
// A join waits for each answer it needs as long as a sanitized server on a
// busy machine may take; only a server that stopped answering runs them out.
// Each try of the connect request waits as a receive does (at least 100 ms).
constexpr int c_connectTries = 100;
constexpr int c_readyWaits = 25;
constexpr const char* c_lastingTickets = "game.setNumberOfTickets 1 100000\ngame.setNumberOfTickets 2 100000\n";
int c_actionIndex = 0;

std::uint16_t playerNetworkId(int connectionId)
{
    return static_cast<std::uint16_t>(2 * connectionId + 1);
}

// The resident memory of a process in kB; 0 when it cannot be read.
long residentKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (in >> key)
        if (key == "VmRSS:" && in >> value)
            return value;
    return 0;
}

class GhostChurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameEvent::initEvents();
        server.installDefault("");
        // Nobody spawns, so the tickets bleed: with the default count the
        // round would end within the soak, and the map change that follows
        // restarts the program and drops every client.
        server.dir().write("mods/vh6620/settings/serverautoexec.con",
                           std::string(vhtest::c_sessionAutoexec) + c_lastingTickets);
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        server.dir().write("mods/vh6620/settings/serversettings.con",
                           settings + "game.serverMaxPlayers " + std::to_string(c_maxClients) + "\n");
        const std::uint16_t rconPort = server.enableRemoteConsole();
        ASSERT_NE(rconPort, 0);
        ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        admin.setPump([this] { pumpAll(); });
    }
    void TearDown() override
    {
        EXPECT_EQ(server.stop(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }

    // A client in the game with ghosts coming, in the slot; false when it
    // did not get there. The others read on while it joins.
    bool join(std::size_t slot)
    {
        auto c = std::make_unique<SessionClient>(static_cast<std::uint8_t>(slot + 1));
        c->transport().setServerPort(server.gamePort());
        c->transport().setPump([this] { pumpAll(); });
        // A connect that gave up early would leave its request pending at the
        // server, where two such hold back every later one from the address
        // for a while: the request is sent again instead, on the same entry.
        c->transport().setConnectTries(c_connectTries);
        const bool welcome = !vhtest::welcomed(*c, "churn", 600).empty();
        bool in = welcome && vhtest::ready(*c);
        for (int i = 1; welcome && !in && i < c_readyWaits && c->disconnectReason() == 0; ++i)
            in = c->waitFor(GESimulation) != nullptr;
        c->transport().setPump({});
        if (!in) {
            joinFailure = "connection " + std::to_string(c->transport().connectionId()) + (welcome ? " welcomed" : "") +
                          ", refusal " + std::to_string(c->transport().lastRefusal()) + ", disconnect " +
                          std::to_string(c->disconnectReason());
            c->transport().sendDisconnect(c_leaving, "gave up");
        }
        if (in)
            clients[slot] = std::move(c);
        return in;
    }
    void leave(std::size_t slot)
    {
        clients[slot]->transport().sendDisconnect(c_leaving, "bye");
        clients[slot].reset();
    }
    void kick(int connectionId) { admin.run("admin.kickPlayer " + std::to_string(connectionId)); }
    // What is waiting for every client.
    void pumpAll()
    {
        for (std::unique_ptr<SessionClient>& c : clients) {
            if (!c)
                continue;
            c->pumpNow();
            EXPECT_EQ(c->unreadableGhostBlocks(), 0);
        }
    }
    // Waits (bounded) for the client to be told that the player left.
    static bool toldDestroyed(SessionClient& c, int playerId)
    {
        for (int i = 0; i < 20; ++i) {
            EventPtr e = c.waitFor(GEDestroyPlayer);
            if (!e)
                return false;
            if (static_cast<int>(static_cast<DestroyPlayerEvent*>(e.get())->value) == playerId)
                return true;
        }
        return false;
    }
    // Holds the client's acknowledgements until the server has stopped
    // writing for it: its send window is full and so is the send buffer
    // behind it. Both clients act all the while, so that each of their
    // datagrams brings a control-object record; the other's datagrams count
    // the datagrams the server wrote for both.
    static bool stall(SessionClient& held, SessionClient& other)
    {
        held.holdAcknowledgements(true);
        const int before = held.dataDatagrams();
        int windowFullAt = -1;
        for (int i = 0; i < 1000; ++i) {
            if (windowFullAt < 0 && held.dataDatagrams() - before >= c_window)
                windowFullAt = other.dataDatagrams();
            if (windowFullAt >= 0 && other.dataDatagrams() - windowFullAt > c_sendBuffer + 4)
                return held.dataDatagrams() - before == c_window;
            for (SessionClient* c : {&held, &other}) {
                PlayerAction action;
                action.index = ++c_actionIndex;
                c->queueAction(action);
                c->flush();
            }
            other.pump(1);
            held.pumpNow();
        }
        return false;
    }

    // Every client leaves; the server's resident size once it holds no
    // player any more, in kB, or 0 when it did not let go of them (bounded).
    // Taken so, the samples do not depend on how many happened to be in.
    long residentWhenEmpty()
    {
        for (std::size_t slot = 0; slot < clients.size(); ++slot)
            if (clients[slot])
                leave(slot);
        for (int i = 0; i < 100; ++i)
            if (admin.run("game.listPlayers").find("is remote") == std::string::npos)
                return residentKb(server.pid());
        return 0;
    }
    // The server's resident size after the warm-up and at the end, in kB.
    struct Resident {
        long warmKb = 0;
        long endKb = 0;
    };
    // Random joins, leaves, kicks and stalls over the slots, one a step,
    // until the step count or the time runs out; joins must keep getting in.
    // The resident size is sampled, with every client out, once the warm-up
    // has passed and at the end.
    Resident churn(std::size_t slots, int steps, std::chrono::seconds duration, std::chrono::seconds warmUp)
    {
        std::mt19937 random(20261227);
        const auto end = std::chrono::steady_clock::now() + duration;
        const auto warm = std::chrono::steady_clock::now() + warmUp;
        Resident resident;
        int failedJoins = 0;
        int joins = 0;
        for (int step = 0; step < steps && std::chrono::steady_clock::now() < end; ++step) {
            if (resident.warmKb == 0 && std::chrono::steady_clock::now() >= warm) {
                resident.warmKb = residentWhenEmpty();
                EXPECT_GT(resident.warmKb, 0);
            }
            const std::size_t slot = random() % slots;
            std::unique_ptr<SessionClient>& c = clients[slot];
            const unsigned choice = random() % 8;
            if (!c) {
                // A loaded machine may run a join past its bounds now and then;
                // a server that has stopped serving fails them all.
                const bool in = join(slot);
                failedJoins = in ? 0 : failedJoins + 1;
                joins += in ? 1 : 0;
                EXPECT_LT(failedJoins, 3) << "step " << step << ": " << joinFailure;
                if (failedJoins >= 3)
                    return resident;
            } else if (choice == 0) {
                leave(slot);
            } else if (choice == 1) {
                kick(c->transport().connectionId());
            } else if (choice == 2) {
                c->holdAcknowledgements(true);
            } else {
                c->holdAcknowledgements(false);
                c->forgetGhostRecords();
                c->takeEvents();
            }
            for (int i = 0; i < 3; ++i) {
                pumpAll();
                if (c)
                    c->pump(1);
            }
            // A client the server dropped (kicked, or held too long) leaves its slot.
            for (std::unique_ptr<SessionClient>& other : clients)
                if (other && other->disconnectReason() != 0)
                    other.reset();
            EXPECT_TRUE(server.running());
            if (!server.running())
                return resident;
        }
        resident.endKb = residentWhenEmpty();
        RecordProperty("joins", std::to_string(joins));
        RecordProperty("warm_resident_kb", std::to_string(resident.warmKb));
        RecordProperty("end_resident_kb", std::to_string(resident.endKb));
        return resident;
    }

    ServerProcess server;
    RconClient admin;
    std::string joinFailure;
    std::array<std::unique_ptr<SessionClient>, c_maxClients> clients;
};

TEST_F(GhostChurnTest, APlayerThatLeftOrWasKickedComesBackUnderItsIdAsANewGhost)
{
    ASSERT_TRUE(join(0) && join(1));
    SessionClient& watcher = *clients[0];
    SessionClient& observer = *clients[1];
    for (bool kicked : {false, true}) {
        SCOPED_TRACE(kicked ? "kicked" : "left");
        ASSERT_TRUE(join(2));
        const int id = clients[2]->transport().connectionId();
        const std::uint16_t player = playerNetworkId(id);
        ASSERT_TRUE(watcher.waitForGhost(player));
        // The watcher's ghost of the player stays behind, marked for removal.
        // What came after the stall is told by its place in the records: the
        // block tick is the world clock, which stands at 0 until the round
        // starts playing.
        ASSERT_TRUE(stall(watcher, observer));
        const std::size_t stalledAt = watcher.ghostRecords().size();
        if (kicked) {
            kick(id);
            for (int i = 0; i < 40 && clients[2]->disconnectReason() == 0; ++i)
                clients[2]->pump(1);
            ASSERT_EQ(clients[2]->disconnectReason(), static_cast<std::uint32_t>(DRKicked));
        } else {
            leave(2);
        }
        ASSERT_TRUE(toldDestroyed(observer, id));
        clients[2].reset();
        ASSERT_TRUE(join(2)) << server.debugLog();
        ASSERT_EQ(clients[2]->transport().connectionId(), id);

        // The watcher takes up again: the new player's ghost comes with
        // every state field.
        watcher.holdAcknowledgements(false);
        watcher.acknowledge();
        const auto fresh = [&] {
            const std::vector<vhtest::GhostRecord>& records = watcher.ghostRecords();
            for (std::size_t i = stalledAt; i < records.size(); ++i)
                if (records[i].networkId == player && records[i].action == 1 && records[i].leading(24) == 0xFFFFFFu)
                    return true;
            return false;
        };
        for (int i = 0; i < 100 && !fresh(); ++i)
            watcher.pump();
        EXPECT_TRUE(fresh()) << server.debugLog();
        EXPECT_EQ(watcher.disconnectReason(), 0u);
        EXPECT_EQ(watcher.unreadableGhostBlocks(), 0);
        leave(2);
        ASSERT_TRUE(toldDestroyed(observer, id));
    }
}

TEST_F(GhostChurnTest, ClientsJoinLeaveAndAreKickedWhileOthersRead)
{
    churn(8, 40, std::chrono::seconds(20), std::chrono::seconds(20));
}

// Freed memory waits in the sanitizer's quarantine (256 MB by default) before
// it is used again, so the resident size of a sanitized server grows for many
// minutes without any leak. Bounded to a few MB, the quarantine is full well
// within the warm-up, and the growth after it is what the server keeps; leaks
// proper are LeakSanitizer's, at the server's exit. Without the sanitizers
// the variable means nothing and the check holds as it is.
class GhostChurnSoakTest : public GhostChurnTest {
protected:
    GhostChurnSoakTest()
    {
        const char* options = std::getenv("ASAN_OPTIONS");
        server.setEnvironment("ASAN_OPTIONS",
                              (options && *options ? std::string(options) + ":" : std::string()) + "quarantine_size_mb=4");
    }
};

TEST_F(GhostChurnSoakTest, SixtyFourClientsChurnForTenMinutesSoak)
{
    const Resident resident = churn(c_maxClients, 1 << 30, std::chrono::minutes(10), std::chrono::minutes(2));
    ASSERT_GT(resident.warmKb, 0);
    ASSERT_GT(resident.endKb, 0);
    // Room for the allocator's rounding and pool pages touched late, below
    // what a connection's buffers left behind for each join would add.
    EXPECT_LE(resident.endKb - resident.warmKb, c_residentGrowthKb)
        << "warm " << resident.warmKb << " kB, end " << resident.endKb << " kB";
}

} // namespace
