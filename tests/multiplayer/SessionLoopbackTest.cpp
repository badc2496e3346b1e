// The session streams over the real transport on loopback: a client
// connection on the server side, the test's session client on the other.
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/DisconnectReason.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionFakes.h"
#include "net/NetServer.h"
#include "net/SocketManager.h"
#include "support/FakeClock.h"
#include "support/SessionClient.h"

using namespace kelv::vh;
using kelv::sarn::io::NetServer;
using kelv::sarn::io::PResult;

namespace {

// The receive and send cycle of a game server, for one kind of test.
class LoopbackServer {
public:
    LoopbackServer() : server(services)
    {
        server.setVersion(1612);
        // Port 0 lets the system pick a free port, so port() is only meaningful after this call.
        // The result goes into ok because gtest's ASSERT macros cannot be used in a constructor;
        // the test asserts it instead.
        ok = server.init("127.0.0.1", 0, false) == kelv::sarn::io::PROk;
    }
    ~LoopbackServer() { server.shutDown(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Runs one server turn: take in packets, then for each connection apply the delivery reports
    // and send what is pending. The test hands this to the client as its pump, so the server moves
    // on whenever the client pumps its transport.
    void frame()
    {
        int id = 0;
        server.update(id);
        unsigned char buffer[1472];
        // The cap keeps a turn finite even if packets keep coming. A packet that ends in continue
        // counts towards the 100 as well.
        for (int i = 0; i < 100; ++i) {
            unsigned size = 0;
            const PResult r = server.receive(id, buffer, size);
            if (r == kelv::sarn::io::PRNoPacket)
                break;
            if (r == kelv::sarn::io::PRNewConnection) {
                auto c = std::make_unique<ClientConnection>(clock);
                c->setConnectionId(id);
                c->setPlayer(&player);
                c->getGameEventManager()->addEvent(ServerInfoEvent("bf", "vh6620", "demo"));
                c->getGameEventManager()->addEvent(ServerInfoEvent2("loopback"));
                c->getGameEventManager()->addEvent(ChallengeEvent(c->initChallengeString(nullptr), "vh6620", -1, nullptr));
                // The greeting is queued before the connection enters the map, so the send loop at
                // the end of this same turn can already pick it up.
                connections[id] = std::move(c);
                continue;
            }
            auto it = connections.find(id);
            if (r != kelv::sarn::io::PROk || it == connections.end())
                continue;
            ClientConnection& c = *it->second;
            // Streams are processed only if the payload was accepted. On failure the erase
            // destroys the connection, so c dangles afterwards and the loop must go straight on to
            // the next packet.
            if (!c.receivePayload(buffer, size) || !c.processReceivedStreams()) {
                server.closeConnection(id, DRUnreadable, "");
                connections.erase(it);
                continue;
            }
            // Events taken from the manager belong to the caller and are deleted here; only their
            // types live on in received, in order of arrival.
            while (GameEvent* e = c.getGameEventManager()->getNextRcvdEvent()) {
                received.push_back(e->getType());
                delete e;
            }
        }
        for (auto& [cid, c] : connections) {
            bool delivered = false;
            // Delivery reports are drained before transmitMsgs, so the connection knows what
            // arrived before it builds its next packet.
            while (server.getPacketDeliveryStatus(cid, delivered))
                c->handlePacketStatusNotification(delivered);
            if (c->transmitMsgs() && c->getSendStream()->getByteSize() > 0) {
                server.bufferPacket(cid, c->getSendStream(), 0);
                server.send(cid);
            }
        }
    }
    std::uint16_t port() const { return static_cast<std::uint16_t>(server.getBoundPort()); }

    // The order of these members matters: services takes the addresses of clock and sockets, and
    // server is built from services. Destruction runs backwards, so the connections and the server
    // go before the clock they use.
    vhtest::FakeClock clock{10.0};
    kelv::network::SocketManager sockets;
    const kelv::sarn::io::Services services{.clock = &clock, .socketManager = &sockets};
    NetServer server;
    bool ok = false;
    vhtest::FakeSessionPlayer player;
    std::map<int, std::unique_ptr<ClientConnection>> connections;
    std::vector<GameEventType> received;
};

} // namespace

TEST(SessionLoopbackTest, AClientIsGreetedAndItsEventsAndActionsArrive)
{
    GameEvent::initEvents();
    vhtest::FakeNetworkedGame networked;
    LoopbackServer s;
    ASSERT_TRUE(s.ok);
    vhtest::SessionClient client;
    client.transport().setServerPort(s.port());
    // The lambda holds s by reference. The client is declared after s and is therefore destroyed
    // first.
    client.transport().setPump([&] { s.frame(); });
    ASSERT_GE(client.connect("", 1612), 0);

    EXPECT_TRUE(client.waitFor(GEServerInfoEvent));
    EXPECT_TRUE(client.waitFor(GEServerInfoEvent2));
    vhtest::EventPtr challenge = client.waitFor(GEChallenge);
    ASSERT_TRUE(challenge);
    ClientConnection& server = *s.connections.begin()->second;
    // Both challenges are compared by a length of ten, without relying on a terminator.
    EXPECT_EQ(std::string(static_cast<ChallengeEvent*>(challenge.get())->challenge, 10),
              std::string(server.getChallenge(), 10));

    ConnectionTypeEvent type(CTLanT1);
    CreatePlayerEvent request;
    request.setName("tester");
    DatabaseCompleteAckEvent ready;
    client.queueEvent(type);
    client.queueEvent(request);
    client.queueEvent(ready);
    // Actions 0 to 3 are queued, yet three are expected at the player, beginning with index 1:
    // action 0 is not handed on.
    for (int i = 0; i < 4; ++i) {
        PlayerAction a;
        a.index = i;
        a.buttons = 1;
        client.queueAction(a);
    }
    client.flush();
    AckEvent content(7);
    client.queueEvent(content);
    client.flush();
    // Ten pumps at most, so a lost event shows up as a failed comparison and not as a hang.
    for (int i = 0; i < 10 && s.received.size() < 4; ++i)
        client.pump(1);
    EXPECT_EQ(s.received, (std::vector<GameEventType>{GEConnectionType, GECreatePlayer, GEDatabaseCompleteAck,
                                                       GEAckEvent}));
    ASSERT_EQ(s.player.actions.size(), 3u);
    EXPECT_EQ(s.player.actions.front().index, 1);

    // An object creation is confirmed once the client has acknowledged it.
    server.getGameEventManager()->createObject(3, 700, false, {}, {});
    ASSERT_TRUE(client.waitFor(GECreateObject));
    for (int i = 0; i < 10 && networked.ghosts.empty(); ++i)
        client.pump(1);
    EXPECT_EQ(networked.ghosts, (std::vector<std::pair<int, unsigned>>{{server.getConnectionId(), 700u}}));

    // A payload with a ghost block is unreadable: the connection closes with 29.
    client.transport().sendData({0x04, 0x00});
    for (int i = 0; i < 10 && client.disconnectReason() == 0; ++i)
        client.pump(1);
    EXPECT_EQ(client.disconnectReason(), DRUnreadable);
    EXPECT_TRUE(s.connections.empty());
}
