/*
 * Drives ClientConnection in both directions without a network. For receiving, a payload is packed
 * bit by bit or copied from another connection's send stream, passed to receivePayload and read by
 * processReceivedStreams; events then wait in the event manager, while actions arrive at the fake
 * player. For sending, events are queued, transmitMsgs packs them into the send stream, and
 * handlePacketStatusNotification reports the fate of a packet. The event types have to be
 * registered before any of this, which SetUp does.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/MemoryPool.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/PlayerActionManager.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionFakes.h"
#include "multiplayer/StreamManagerBase.h"
#include "support/DebugRecorder.h"
#include "support/FakeClock.h"

using namespace kelv::vh;
using kelv::sarn::io::BitStream;

namespace {

using Fields = std::vector<std::pair<unsigned, unsigned>>; // value, bits

// Packs the fields without gaps, and the size is rounded up to whole bytes. A payload can
// therefore end in up to seven padding bits that a reader may still take as data.
std::vector<std::uint8_t> payloadOf(const Fields& fields)
{
    BitStream s(1024);
    for (auto [value, bits] : fields)
        s.writeUnsigned(value, bits);
    const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
    return {buffer, buffer + s.getByteSize()};
}

// A copy, so it can be compared after the next transmitMsgs has run.
std::vector<std::uint8_t> sent(ClientConnection& c)
{
    const unsigned char* buffer = static_cast<const BitStream*>(c.getSendStream())->getBuffer();
    return {buffer, buffer + c.getSendStream()->getByteSize()};
}

class ClientConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { GameEvent::initEvents(); }

    // The streams are read only if the payload was taken; false can come from either step.
    bool deliver(ClientConnection& to, const std::vector<std::uint8_t>& payload)
    {
        return to.receivePayload(payload.data(), static_cast<unsigned>(payload.size())) &&
               to.processReceivedStreams();
    }
    std::vector<GameEventType> received(ClientConnection& c)
    {
        std::vector<GameEventType> types;
        // Empties the queue. Each event taken from it belongs to the caller and is deleted here.
        while (GameEvent* e = c.getGameEventManager()->getNextRcvdEvent()) {
            types.push_back(e->getType());
            delete e;
        }
        return types;
    }

    vhtest::FakeClock clock{100.0};
    vhtest::FakeSessionPlayer player;
};

// An actions block with a count of 1 in its first four bits.
const Fields c_oneAction = {{1, 4}, {0, 32}, {7, 12}, {0, 12}, {0, 12}, {0, 12}, {0, 12}, {0, 12}, {1, 32}};

} // namespace

// A client payload is the mask and the blocks it names; reading stops at the
// first block that fails, and a client never sends ghosts.
TEST_F(ClientConnectionTest, PayloadsReadOrAreRefused)
{
    struct Case {
        const char* name;
        Fields fields;
        bool readable;
        std::size_t actions;
        std::size_t events;
    };
    // The first six bits are a mask with one bit for each stream: 1 for actions, 2 for events, 4
    // for ghosts, 8 for downloads. A 3 announces actions and then events.
    Fields actionsAndEvent = {{3, 6}};
    actionsAndEvent.insert(actionsAndEvent.end(), c_oneAction.begin(), c_oneAction.end());
    // An events block opens with 8 bits of count, 5 of index and 1 for resent; each event then
    // starts with its type in 7 bits.
    actionsAndEvent.insert(actionsAndEvent.end(), {{1, 8}, {0, 5}, {0, 1}, {GEDatabaseCompleteAck, 7}});
    // The count of seven must stop the reading: the event after the filler is well formed, yet it
    // must not arrive.
    Fields tooManyActions = {{3, 6}, {7, 4}, {0, 32}};
    for (int i = 0; i < 7 * 7; ++i)
        tooManyActions.push_back({0, 16});
    tooManyActions.insert(tooManyActions.end(), {{1, 8}, {0, 5}, {0, 1}, {GEDatabaseCompleteAck, 7}});
    // An empty payload is refused, while a mask of 0 is readable. In "events block cut" the 19
    // bits are padded to 24: one passes as the resent flag, and the four left are too few for a
    // 7-bit type.
    const std::vector<Case> cases = {
        {"nothing", {}, false, 0, 0},
        {"empty mask", {{0, 6}}, true, 0, 0},
        {"actions and an event", actionsAndEvent, true, 1, 1},
        {"empty events block", {{2, 6}, {0, 8}, {0, 5}, {0, 1}}, true, 0, 0},
        {"events block cut", {{2, 6}, {1, 8}, {0, 5}}, false, 0, 0},
        {"event cut", {{2, 6}, {1, 8}, {0, 5}, {0, 1}, {GEAckEvent, 7}, {5, 20}}, false, 0, 0},
        {"seven actions stop the payload", tooManyActions, false, 0, 0},
        {"ghosts", {{4, 6}, {0, 16}}, false, 0, 0},
        {"empty downloads block", {{8, 6}, {0, 13}}, true, 0, 0},
        {"downloads block cut", {{8, 6}, {1, 8}, {0, 5}}, false, 0, 0},
        {"stream 4", {{16, 6}}, false, 0, 0},
        {"stream 5", {{32, 6}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so that neither a failed stream nor an advanced index carries over.
        // The player is shared, hence the clearing of its actions.
        ClientConnection connection(clock);
        connection.setPlayer(&player);
        player.actions.clear();
        EXPECT_EQ(deliver(connection, payloadOf(c.fields)), c.readable);
        EXPECT_EQ(player.actions.size(), c.actions);
        EXPECT_EQ(received(connection).size(), c.events);
    }
    ClientConnection connection(clock);
    // One byte more than the 1024 that payloadOf gives its stream.
    const std::vector<std::uint8_t> oversized(1025, 0);
    EXPECT_FALSE(connection.receivePayload(oversized.data(), 1025));
}

TEST_F(ClientConnectionTest, PacketsCarryTheBlocksThatWereWritten)
{
    ClientConnection server(clock), client(clock);
    server.setConnectionId(3);
    // With nothing queued the call succeeds but sends nothing, so both counters stay at 0.
    EXPECT_TRUE(server.transmitMsgs());
    EXPECT_EQ(server.getSendStream()->getByteSize(), 0u);
    EXPECT_EQ(server.getSentPacketCount(), 0u);
    EXPECT_EQ(server.getPacketCounter(), 0u);

    server.getGameEventManager()->addEvent(ServerInfoEvent("bf", "vh6620", "map"));
    server.getGameEventManager()->addEvent(ServerInfoEvent2("srv"));
    EXPECT_TRUE(server.transmitMsgs());
    EXPECT_EQ(server.getSentPacketCount(), 1u);
    EXPECT_EQ(server.getPacketCounter(), 1u);
    // The mask is in the low six bits of the first byte; 2 means that the packet has events only.
    EXPECT_EQ(sent(server)[0] & 0x3F, 2);
    EXPECT_TRUE(deliver(client, sent(server)));
    EXPECT_EQ(received(client), (std::vector<GameEventType>{GEServerInfoEvent, GEServerInfoEvent2}));

    // The events block adds at most 250 bytes, whatever the packet size.
    for (int i = 0; i < 40; ++i)
        server.getGameEventManager()->addEvent(RemoteCommandEvent("p", "c"));
    EXPECT_TRUE(server.transmitMsgs());
    // 250 bytes for the block and one for the mask. The statistics below count the block alone,
    // hence the 1 taken off.
    EXPECT_LE(server.getSendStream()->getByteSize(), 251u);
    EXPECT_EQ(server.getStreamManagerStats(SIEvents).lastPacketBytes,
              static_cast<int>(server.getSendStream()->getByteSize()) - 1);

    // A refused payload stays as it was and is offered again.
    const std::vector<std::uint8_t> before = sent(server);
    server.sendBlocked = true;
    EXPECT_TRUE(server.transmitMsgs());
    EXPECT_EQ(sent(server), before);
    // Two packets were sent before; the refused attempt does not count as a third.
    EXPECT_EQ(server.getPacketCounter(), 2u);
}

// The exact bytes of a payload: mask 2, one block (count 1, index 0, not
// resent), event 52 with its two 16-bit ids; the bits after the last one are 0.
TEST_F(ClientConnectionTest, APayloadHasItsFrozenLayout)
{
    ClientConnection server(clock);
    server.getGameEventManager()->addEvent(DataBaseCompleteEvent(0x0201, 0x0403));
    ASSERT_TRUE(server.transmitMsgs());
    // Bits fill each byte from the lowest up. Mask 2 takes bits 0 to 5 and the count of 1 starts
    // at bit 6, giving 0x42. Type 52 starts at bit 20, which puts 0x40 in the third byte and 0x03
    // in the fourth; the first id starts at bit 27 and adds 0x08, making 0x0B. In all 59 bits are
    // used, so eight bytes.
    EXPECT_EQ(sent(server), (std::vector<std::uint8_t>{0x42, 0x00, 0x40, 0x0B, 0x10, 0x18, 0x20, 0x00}));
}

TEST_F(ClientConnectionTest, DeliveryReportsReachTheStreamsAndSetThePing)
{
    vhtest::FakeNetworkedGame networked;
    ClientConnection server(clock);
    server.setConnectionId(4);
    server.setPlayer(&player);
    bool delivered = true;
    // There is no packet in flight yet, so a report has nothing to refer to and is refused.
    EXPECT_FALSE(server.handlePacketStatusNotification(delivered));

    // One full set of samples, each a packet sent and reported delivered; the player is told a
    // ping once per set. ASSERT needs a function without a result, and a failure leaves only this
    // lambda.
    auto round = [&](int pingMs) {
        for (int i = 0; i < ClientConnection::c_pingSampleCount; ++i) {
            CreateObjectEvent e;
            e.objectId = static_cast<unsigned short>(i);
            server.getGameEventManager()->addEvent(e);
            ASSERT_TRUE(server.transmitMsgs());
            server.transportPing = pingMs;
            bool ok = true;
            ASSERT_TRUE(server.handlePacketStatusNotification(ok));
        }
    };
    round(100);
    // Every delivered CreateObjectEvent shows up as one ghost, 32 for the first set.
    EXPECT_EQ(networked.ghosts.size(), 32u);
    EXPECT_EQ(player.pings, std::vector<int>{50});
    // Samples of 1.5 s or more leave the average alone, but it is still told.
    round(1500);
    EXPECT_EQ(player.pings, (std::vector<int>{50, 50}));
    for (int i = 0; i < 12; ++i)
        round(1499);
    // The value told is capped at 1023. The 50 after the first set is not simply half the ping,
    // since half of 1499 would be 749.
    EXPECT_EQ(player.pings.back(), 1023);
    // Counts the packets still waiting for a report, so it returns to 0, unlike getPacketCounter.
    EXPECT_EQ(server.getSentPacketCount(), 0u);
}

TEST_F(ClientConnectionTest, ChallengeTypeAndManagers)
{
    ClientConnection c(clock);
    // Null asks for a generated challenge: nine small letters and a closing zero.
    const char* challenge = c.initChallengeString(nullptr);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(challenge[i] >= 'a' && challenge[i] <= 'z') << i;
    EXPECT_EQ(challenge[9], '\0');
    const char given[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The given ten bytes have no closing zero, so they are compared by length and not as strings.
    EXPECT_EQ(std::memcmp(c.initChallengeString(given), given, 10), 0);

    EXPECT_EQ(c.getConnectionType(), CTConnecting);
    EXPECT_EQ(c.getServerUpdateRate(), 4);
    c.setConnectionType(CTLanT1);
    // The type sets the server's rate and packet size; the packet size of 640 is separate from the
    // packetSize member, which is 1400.
    EXPECT_EQ(c.getServerUpdateRate(), 20);
    EXPECT_EQ(c.getServerPacketSize(), 640);
    EXPECT_EQ(c.sendRate, 20);
    EXPECT_EQ(c.packetSize, 1400);

    EXPECT_EQ(c.getStreamManager(SIActions), c.getPlayerActionManager());
    EXPECT_EQ(c.getStreamManager(SIEvents)->getStreamManagerId(), 1);
    EXPECT_EQ(c.getStreamManager(4), nullptr);
    EXPECT_EQ(c.getStreamManager(-1), nullptr);
    vhtest::DebugRecorder recorder;
    // Four managers exist from the start and there is room for six, so two more fit. The third is
    // reported as an error and the count stays at 6.
    c.addStreamManager(new EmptyStreamManager());
    c.addStreamManager(new EmptyStreamManager());
    EXPECT_FALSE(recorder.contains(kelv::sarn::c_DTError, "Too many streamManagers"));
    c.addStreamManager(new EmptyStreamManager());
    EXPECT_TRUE(recorder.contains(kelv::sarn::c_DTError, "Too many streamManagers"));
    EXPECT_EQ(c.getStreamManagerCount(), 6);
}

// Events of refused and dropped blocks go back to the pool: pool leaks are
// invisible to the leak checker, so the pool's size is watched instead.
TEST_F(ClientConnectionTest, RefusedBlocksGiveTheirEventsBack)
{
    // 254 good events followed by one of type 56, which cannot be read. The block fails at its
    // very end, when all the events before it have been created.
    Fields refused = {{2, 6}, {255, 8}, {0, 5}, {0, 1}};
    for (int i = 0; i < 254; ++i)
        refused.push_back({GESuicide, 7});
    refused.push_back({56, 7});
    // Index 20 is ahead of what a new connection expects. The payload still counts as read, but
    // its 200 events are dropped.
    Fields ahead = {{2, 6}, {200, 8}, {20, 5}, {0, 1}};
    for (int i = 0; i < 200; ++i)
        ahead.push_back({GESuicide, 7});
    const std::vector<std::uint8_t> payloads[] = {payloadOf(refused), payloadOf(ahead)};
    // Lets the pool take the memory of a first use before the size is noted, so that this growth
    // is not mistaken for a leak.
    ClientConnection warmUp(clock);
    deliver(warmUp, payloads[1]);
    const unsigned before = kelv::sarn::MemoryPool::getTotalBlockBytes();
    // Each pass creates 454 events; if they were kept, 18160 would pile up and the pool would have
    // to grow.
    for (int i = 0; i < 40; ++i) {
        ClientConnection c(clock);
        EXPECT_FALSE(deliver(c, payloads[0]));
        EXPECT_TRUE(deliver(c, payloads[1]));
    }
    EXPECT_EQ(kelv::sarn::MemoryPool::getTotalBlockBytes(), before);
}
