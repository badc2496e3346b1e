// Session clients join the real program over loopback: the welcome in its
// order, then ghost blocks with the client's own player and the world's
// objects, control-object records of the free camera its player sits in, the
// other players, and chat between clients.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "multiplayer/PlayerAction.h"
#include "server/ServerProcess.h"
#include "server/SessionJoin.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using vhtest::ControlRecord;
using vhtest::EventPtr;
using vhtest::GhostRecord;
using vhtest::ServerProcess;
using vhtest::SessionClient;
using vhtest::ready;
using vhtest::welcomed;

namespace {

constexpr double c_limit = 30.0;
constexpr int c_lastAction = 20;

class GhostJoinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameEvent::initEvents();
        server.installDefault("");
        server.dir().write("mods/vh6620/settings/serverautoexec.con", vhtest::c_sessionAutoexec);
        const std::string settings = server.dir().read("mods/vh6620/settings/serversettings.con");
        server.dir().write("mods/vh6620/settings/serversettings.con",
                           settings + "game.setServerWelcomeMessage 0 first_line\n");
        ASSERT_TRUE(server.startServing(c_limit)) << server.debugLog();
    }
    void TearDown() override
    {
        EXPECT_EQ(server.stop(c_limit), 1);
        EXPECT_EQ(server.standardError(), "");
    }

    std::unique_ptr<SessionClient> client(std::uint8_t host)
    {
        auto c = std::make_unique<SessionClient>(host);
        c->transport().setServerPort(server.gamePort());
        return c;
    }
    // Sends the actions 1 to c_lastAction, one a datagram, then repeats the
    // newest until a control-object record reports the last (bounded).
    static bool actionsReported(SessionClient& c)
    {
        for (int i = 1; i <= c_lastAction; ++i) {
            PlayerAction action;
            action.index = i;
            c.queueAction(action);
            c.flush();
            c.pump(1);
        }
        const auto reported = [&] {
            return !c.controlRecords().empty() && c.controlRecords().back().actionIndex == c_lastAction;
        };
        for (int i = 0; i < 60 && !reported(); ++i) {
            c.flush();
            c.pump(1);
        }
        return reported();
    }

    ServerProcess server;
};

TEST_F(GhostJoinTest, AClientGetsTheWelcomeInOrderThenGhostsAndSeesTheOthers)
{
    auto c = client(1);
    std::vector<EventPtr> welcome = welcomed(*c, "first");
    ASSERT_FALSE(welcome.empty()) << server.debugLog();
    const int id = c->transport().connectionId();
    // The welcome's kinds in order, each kind once or more in a row. The
    // round's status goes to every connection whenever it changes, so only
    // the status the welcome itself sends after the database counts.
    std::vector<GameEventType> kinds;
    std::vector<std::uint16_t> objects;
    std::uint16_t own = 0;
    std::uint16_t camera = 0;
    for (const EventPtr& e : welcome) {
        const GameEventType t = e->getType();
        if (t == GECreateObject)
            objects.push_back(static_cast<CreateObjectEvent*>(e.get())->objectId);
        if (t == GECreateMultipleObjects)
            objects.push_back(static_cast<CreateMultipleObjectsEvent*>(e.get())->firstObjectId);
        if (t == GECreatePlayer) {
            own = static_cast<CreatePlayerEvent*>(e.get())->playerNetworkableId;
            camera = static_cast<CreatePlayerEvent*>(e.get())->defaultCameraId;
        }
        const GameEventType kind = t == GECreateMultipleObjects ? GECreateObject : t;
        if (kind == GEGameStatus && (kinds.empty() || kinds.back() != GEDatabaseComplete))
            continue;
        if (kinds.empty() || kinds.back() != kind)
            kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<GameEventType>{GESetLevel, GESessionId, GEMap, GECreateObject, GECreatePlayer,
                                                 GEDatabaseComplete, GEGameStatus, GEWelcomeMsg, GEGameRules}));
    EXPECT_EQ(own, 2 * id + 1);
    // The world objects are the player's camera, right after the player's
    // id, and the crate.
    ASSERT_EQ(camera, own + 1);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_NE(std::find(objects.begin(), objects.end(), camera), objects.end());
    const std::uint16_t crate = objects.front() == camera ? objects.back() : objects.front();
    // No ghosts before the client reports it holds the database.
    EXPECT_TRUE(c->ghostRecords().empty());

    ASSERT_TRUE(ready(*c));
    ASSERT_TRUE(c->waitForGhost(own));
    EXPECT_EQ(c->updatesOf(own).front()->leading(24), 0xFFFFFFu);
    ASSERT_TRUE(c->waitForGhost(crate));
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);

    // The client holds its camera: its actions bring control-object records
    // of the camera, each with the index of the last action the server
    // applied, the first in full.
    ASSERT_TRUE(actionsReported(*c)) << server.debugLog();
    const std::vector<ControlRecord>& records = c->controlRecords();
    EXPECT_FALSE(records.front().delta);
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].networkId, camera);
        if (i > 0) {
            EXPECT_GT(records[i].actionIndex, records[i - 1].actionIndex);
        }
    }
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);

    // A second client is told of the first player and gets its ghost.
    auto second = client(2);
    std::vector<EventPtr> joining = welcomed(*second, "second");
    ASSERT_FALSE(joining.empty());
    std::vector<std::uint16_t> players;
    for (const EventPtr& e : joining)
        if (e->getType() == GECreatePlayer)
            players.push_back(static_cast<CreatePlayerEvent*>(e.get())->playerNetworkableId);
    EXPECT_NE(std::find(players.begin(), players.end(), own), players.end());
    ASSERT_TRUE(ready(*second));
    EXPECT_TRUE(second->waitForGhost(own));

    // Chat from the second reaches the first, from the second's player and
    // without the server's flags.
    second->queueChat("hello from second", false, true, true);
    second->flush();
    ChatMessage got;
    ASSERT_TRUE(c->waitForChat(got));
    EXPECT_EQ(got.text, "hello from second");
    EXPECT_EQ(got.playerId, second->transport().connectionId());
    EXPECT_FALSE(got.firstFlag);
    EXPECT_FALSE(got.secondFlag);
}

// The demo mod's own camera template: a joining client's actions bring
// control-object records of the camera its player sits in.
class DemoModGhostJoinTest : public GhostJoinTest {
protected:
    void SetUp() override
    {
        GameEvent::initEvents();
        ASSERT_TRUE(server.installDemoMod());
        ASSERT_TRUE(server.start({}) && server.waitForLog("serving demo on port", c_limit)) << server.debugLog();
    }
};

TEST_F(DemoModGhostJoinTest, ActionsBringControlObjectRecordsOfThePlayersCamera)
{
    auto c = client(1);
    std::vector<EventPtr> welcome = welcomed(*c, "demo");
    ASSERT_FALSE(welcome.empty()) << server.debugLog();
    std::uint16_t camera = 0;
    for (const EventPtr& e : welcome)
        if (e->getType() == GECreatePlayer)
            camera = static_cast<CreatePlayerEvent*>(e.get())->defaultCameraId;
    ASSERT_NE(camera, 0);
    ASSERT_TRUE(ready(*c));
    ASSERT_TRUE(actionsReported(*c)) << server.debugLog();
    EXPECT_EQ(c->controlRecords().front().networkId, camera);
    EXPECT_FALSE(c->controlRecords().front().delta);
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);
}

} // namespace
