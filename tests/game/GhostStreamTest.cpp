// Ghost blocks reach a ready client through the game server's real packet
// cycle: its own player first in full, world objects once the client holds
// them, control-object records for its actions, and, under the transport's
// simulated loss, every ghost and event arrives.
#include <memory>
#include <string>
#include <vector>

#include "game/CycleFixture.h"
#include "game/GhostFakes.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GhostManager.h"
#include "multiplayer/PlayerEvents.h"
#include "net/BitStream.h"
#include "support/SessionClient.h"

namespace vhtest::game {
namespace {

using Bit = PlayerReplication::Bit;

// The fixture's server with its real receive, state-mask and send steps.
class GhostServer : public TestServer {
protected:
    void receivePackets(int ticks) override { GameServer::receivePackets(ticks); }
    void sendPackets(float seconds) override { GameServer::sendPackets(seconds); }
    void updateStateMasks() override { GameServer::updateStateMasks(); }
};

// Its objects are static: every client holds them, none is scoped.
class StaticThings : public ThingTemplate {
public:
    StaticThings() : ThingTemplate(38014, 91) {}
    world::IObject* createObject() override
    {
        auto* thing = static_cast<Thing*>(ThingTemplate::createObject());
        thing->net.priority = -1.0f;
        return thing;
    }
};

// A simulation tick per frame, so the players' actions are applied.
class GhostStreamTest : public CycleTest<GhostServer> {
protected:
    GhostStreamTest() : CycleTest(1) {}
};

TEST_F(GhostStreamTest, AReadyClientGetsItsPlayerInFullFirstThenOnlyWhatChanged)
{
    ASSERT_TRUE(started);
    auto c = client();
    std::size_t beforeReady = 1;
    const int id = joined(*c, "tester", 1, &beforeReady);
    ASSERT_GE(id, 0);
    // Nothing is ghosted before the client holds the database.
    EXPECT_EQ(beforeReady, 0u);
    const auto own = static_cast<std::uint16_t>(2 * id + 1);
    ASSERT_TRUE(c->waitForGhost(own));
    std::vector<const GhostRecord*> records = c->updatesOf(own);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()->leading(24), 0xFFFFFFu);
    const std::size_t before = records.size();

    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ASSERT_NE(player, nullptr);
    player->m_stats[VHPlayer::StatScore] = 12;
    ASSERT_TRUE(until(*c, [&] { return c->updatesOf(own).size() > before; }));
    records = c->updatesOf(own);
    EXPECT_EQ(records.back()->leading(24), 1u << Bit::BScore);
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);
    // The stream's bytes are counted where the connection counts them.
    EXPECT_GT(session(id)->getStreamManagerStats(SIGhosts).totalBytes, 0);
}

TEST_F(GhostStreamTest, NoGhostBlockGoesOutFromAResetUntilTheClientConfirmsIt)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = joined(*c);
    ASSERT_GE(id, 0);
    const auto own = static_cast<std::uint16_t>(2 * id + 1);
    ASSERT_TRUE(c->waitForGhost(own));
    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ClientConnection* s = session(id);
    s->getGhostManager()->reset();
    s->setGhosting(false);
    const std::size_t before = c->ghostRecords().size();
    for (int i = 0; i < 20; ++i) {
        player->m_stats[VHPlayer::StatScore] = i + 1;
        c->pump(1);
    }
    EXPECT_EQ(c->ghostRecords().size(), before);
    cycle->getGhostScoping().confirmReset(id);
    ASSERT_TRUE(until(*c, [&] { return c->ghostRecords().size() > before; }));
    EXPECT_EQ(c->ghostRecords().back().networkId, own);
}

TEST_F(GhostStreamTest, AWorldObjectIsGhostedOnlyOnceTheClientHoldsIt)
{
    ASSERT_TRUE(started);
    StaticThings things;
    auto c = client();
    const int id = joined(*c);
    ASSERT_GE(id, 0);
    world::IObject* object =
        cycle->createObjectOnAllClients(&things, Pos3{1.0f, 2.0f, 3.0f}, Vec3{0.0f, 0.0f, 0.0f}, true, 0);
    ASSERT_NE(object, nullptr);
    const std::uint16_t objectId = object->m_networkable->getNetworkableId();
    const GhostObject* ghost = session(id)->getGhostManager()->findGhost(objectId);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->sendable);
    // The datagram that carries the creation cannot carry the ghost: the
    // server learns that the client holds the object from its acknowledgement.
    ASSERT_TRUE(c->waitFor(GECreateObject));
    EXPECT_TRUE(c->updatesOf(objectId).empty());
    ASSERT_TRUE(c->waitForGhost(objectId));
    EXPECT_TRUE(c->ghosts().count(objectId));

    // Gone from the server, gone from the client.
    cycle->getObjects().destroyObject(static_cast<int>(objectId));
    ASSERT_TRUE(until(*c, [&] { return c->ghosts().count(objectId) == 0; }));
}

TEST_F(GhostStreamTest, ActionsBringControlObjectRecordsOfTheLastAppliedAction)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = joined(*c);
    ASSERT_GE(id, 0);
    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ASSERT_NE(player, nullptr);
    // The free camera the player controls, replicated and held by the client.
    FakeCamera* camera = cameraOf(player);
    ASSERT_EQ(player->getVehicle(), camera);
    ThingNetworkable net;
    net.owner = camera;
    camera->m_networkable = &net;
    const std::uint16_t vehicle = io::networkManager->addObject(camera);
    ASSERT_NE(vehicle, 0);
    // Not yet held: no record.
    PlayerAction early;
    early.index = 0;
    c->queueAction(early);
    c->flush();
    for (int i = 0; i < 10; ++i)
        c->pump(1);
    EXPECT_TRUE(c->controlRecords().empty());
    cycle->getGhostScoping().confirmGhost(id, vehicle);
    for (int i = 1; i <= 30; ++i) {
        PlayerAction action;
        action.index = i;
        c->queueAction(action);
        c->flush();
        c->pump(1);
    }
    // The records come to report the last action the server applied; the
    // one read first may still be a frame behind it.
    ASSERT_TRUE(until(*c, [&] {
        return !c->controlRecords().empty() &&
               c->controlRecords().back().actionIndex == player->getActionBuffer()->getLastIndex();
    }));
    const ControlRecord& first = c->controlRecords().front();
    EXPECT_EQ(first.networkId, vehicle);
    EXPECT_FALSE(first.delta);
    // Each record reports a newer action than the one before.
    for (std::size_t i = 1; i < c->controlRecords().size(); ++i)
        EXPECT_GT(c->controlRecords()[i].actionIndex, c->controlRecords()[i - 1].actionIndex);
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);
    io::networkManager->removeObject(vehicle);
    camera->m_networkable = nullptr;
}

// The transport drops the share of the server's datagrams; the client must
// still end up with the player's last state and every event, in order.
TEST_F(GhostStreamTest, UnderLossEveryGhostConvergesAndNoEventIsLostOrReordered)
{
    ASSERT_TRUE(started);
    for (const float loss : {0.05f, 0.2f}) {
        auto c = client();
        const int id = joined(*c, loss < 0.1f ? "light" : "heavy");
        ASSERT_GE(id, 0) << loss;
        ClientConnection* s = session(id);
        VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
        ASSERT_NE(player, nullptr);
        cycle->getPackets().setPacketDropRatio(loss);
        for (int i = 0; i < 60; ++i) {
            player->m_stats[VHPlayer::StatScore] = i;
            player->m_stats[VHPlayer::StatKills] = i / 3;
            player->m_stats[VHPlayer::StatDeaths] = i / 2;
            s->addEvent(DebugEvent(i));
            c->pump(1);
        }
        cycle->getPackets().setPacketDropRatio(0.0f);
        std::vector<int> numbers;
        ASSERT_TRUE(until(*c, [&] {
            for (EventPtr& e : c->takeEvents())
                if (e->getType() == GEDebugEvent)
                    numbers.push_back(static_cast<DebugEvent*>(e.get())->value);
            return numbers.size() >= 60 && s->getGhostManager()->getInFlightCount() == 0;
        }, 400)) << loss << " " << numbers.size();
        for (int i = 0; i < 60; ++i)
            EXPECT_EQ(numbers[static_cast<std::size_t>(i)], i) << loss;
        VHPlayer seen;
        replay(*c, static_cast<std::uint16_t>(2 * id + 1), seen);
        EXPECT_EQ(seen.m_stats[VHPlayer::StatScore], 59) << loss;
        EXPECT_EQ(seen.m_stats[VHPlayer::StatKills], 19) << loss;
        EXPECT_EQ(seen.m_stats[VHPlayer::StatDeaths], 29) << loss;
        EXPECT_EQ(c->unreadableGhostBlocks(), 0);
        c->transport().sendDisconnect(13, "");
    }
}

} // namespace
} // namespace vhtest::game
