/*
 * Checks the reliable, ordered event stream by playing the network by hand. transmitOnce lets a
 * manager write one block and keeps its bytes, which a test can pass to a second manager through
 * receive, hold back, or repeat. report then tells the sender the fate of its oldest unreported
 * block, so reports have to follow send order. Sent object events show up in the fake game's
 * ghosts list once the sender releases them; received ones are drawn from the peer's queue. The
 * last test joins all of this in a simulated lossy link.
 */
#include <deque>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionFakes.h"

using namespace kelv::vh;
using kelv::sarn::io::BitStream;
using kelv::sarn::io::BSRead;

namespace {

// Owns one manager and releases it at the end of the scope; copying is disabled because a copy
// would release it twice. The connection id 5 is the first half of the pairs expected in the
// ghosts list.
struct Manager {
    GameEventManager* m = new GameEventManager();
    Manager() { m->setConnectionId(5); }
    ~Manager() { m->release(); }
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;
    GameEventManager* operator->() const { return m; }
};

// What transmitOnce saw of one packet. When bytes is 0 nothing was written, and the header fields
// keep their defaults.
struct Block {
    int bytes = 0;
    unsigned count = 0;
    unsigned index = 0;
    bool resent = false;
    std::vector<std::uint8_t> payload;
};

// One packet of the events stream alone, with its header read back.
Block transmitOnce(GameEventManager* m, unsigned limit = 1400)
{
    // limit caps the whole stream, while the 250 passed to transmit caps what this manager may
    // add; the tighter one decides.
    BitStream s(1024);
    s.setByteSizeLimit(limit);
    PacketStatus status;
    Block b;
    b.bytes = m->transmit(&s, status, 250);
    const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
    b.payload.assign(buffer, buffer + s.getByteSize());
    if (b.bytes > 0) {
        s.setMode(BSRead);
        // The header takes 14 bits: 8 for the count, 5 for the block number, 1 for the resent
        // mark. Reading it must follow this order.
        b.count = s.readUnsigned(8);
        b.index = s.readUnsigned(5);
        b.resent = s.readBool();
        EXPECT_EQ(b.count, status.eventCount);
        EXPECT_EQ(b.index, status.eventBlockIndex);
    }
    return b;
}

bool receive(GameEventManager* m, const std::vector<std::uint8_t>& payload)
{
    BitStream s(1024);
    s.set(payload.data(), static_cast<unsigned>(payload.size()));
    s.setMode(BSRead);
    return m->processReceivedPacket(&s);
}

void report(GameEventManager* m, bool delivered)
{
    // The status is blank, so the manager has to know by itself which block is meant: the oldest
    // one not yet reported.
    PacketStatus status;
    m->handlePacketStatus(status, delivered);
}

CreateObjectEvent objectEvent(unsigned short id)
{
    CreateObjectEvent e;
    e.objectId = id;
    return e;
}

// Empties the receive queue, deleting each event, as the caller owns what getNextRcvdEvent
// returns. The cast is unchecked, so use this only where nothing but CreateObjectEvents was sent.
std::vector<unsigned> takeObjectIds(GameEventManager* m)
{
    std::vector<unsigned> ids;
    while (GameEvent* e = m->getNextRcvdEvent()) {
        ids.push_back(static_cast<CreateObjectEvent*>(e)->objectId);
        delete e;
    }
    return ids;
}

class GameEventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { GameEvent::initEvents(); }
    vhtest::FakeNetworkedGame networked;
};

} // namespace

// The count field has 8 bits, hence 255. A SuicideEvent is just its 7-bit id, so the first block
// takes 14 + 255 * 7 = 1799 bits, or 225 bytes: the count stops it, not the budget. The other 45
// events wait.
TEST_F(GameEventManagerTest, ABlockHoldsAtMost255EventsWithinItsBudget)
{
    Manager m;
    EXPECT_EQ(m->getNumUnconfirmed(), 1);
    for (int i = 0; i < 300; ++i)
        m->addEvent(SuicideEvent());
    Block first = transmitOnce(m.m);
    EXPECT_EQ(first.count, 255u);
    EXPECT_EQ(m->getSendQueueCount(), 45);
    // Large events: the block stops at the 250 bytes the stream may add.
    Manager big;
    for (int i = 0; i < 20; ++i)
        big->addEvent(RemoteCommandEvent("pw", "x"));
    Block b = transmitOnce(big.m);
    EXPECT_LE(b.bytes, 250);
    EXPECT_EQ(b.count, 3u);
    EXPECT_EQ(big->getSendQueueCount(), 17);
}

// getNumUnconfirmed is one more than the blocks outstanding: 1 at rest, 15 with the window full.
// Fourteen is less than half of the 32 block numbers, so a late block can be told from a new one.
TEST_F(GameEventManagerTest, AtMostFourteenBlocksAreOutstanding)
{
    Manager m;
    for (int i = 0; i < 14; ++i) {
        m->addEvent(AckEvent(static_cast<unsigned>(i)));
        EXPECT_EQ(transmitOnce(m.m).index, static_cast<unsigned>(i));
    }
    m->addEvent(AckEvent(99));
    EXPECT_EQ(transmitOnce(m.m).bytes, 0);
    EXPECT_EQ(m->getNumUnconfirmed(), 15);
    report(m.m, true);
    Block next = transmitOnce(m.m);
    EXPECT_EQ(next.count, 1u);
    EXPECT_EQ(next.index, 14u);
}

// Block 3 lost and 4 delivered: 3 goes again first, marked resent; the
// events of 4 are released only after those of 3.
TEST_F(GameEventManagerTest, LostBlocksGoFirstAndReleaseInOrder)
{
    Manager m;
    for (unsigned short i = 0; i < 5; ++i) {
        m->addEvent(objectEvent(i));
        transmitOnce(m.m);
    }
    for (int i = 0; i < 3; ++i)
        report(m.m, true);
    report(m.m, false);
    report(m.m, true);
    // Blocks 0 to 2 are released. Block 4 is delivered too, but its event stays back until block 3
    // gets through.
    EXPECT_EQ(networked.ghosts.size(), 3u);
    m->addEvent(objectEvent(5));
    // The resent block has the packet to itself, so event 5 stays queued and leaves in the next
    // one as block 5.
    Block again = transmitOnce(m.m);
    EXPECT_TRUE(again.resent);
    EXPECT_EQ(again.index, 3u);
    Block fresh = transmitOnce(m.m);
    EXPECT_FALSE(fresh.resent);
    EXPECT_EQ(fresh.index, 5u);
    report(m.m, true);
    report(m.m, true);
    std::vector<std::pair<int, unsigned>> expected;
    for (unsigned i = 0; i < 6; ++i)
        expected.emplace_back(5, i);
    EXPECT_EQ(networked.ghosts, expected);
    EXPECT_EQ(m->getNumUnconfirmed(), 1);
}

TEST_F(GameEventManagerTest, ReceivedBlocksComeOutInOrder)
{
    Manager sender, receiver;
    std::vector<Block> blocks;
    for (unsigned short i = 0; i < 6; ++i) {
        sender->addEvent(objectEvent(i));
        blocks.push_back(transmitOnce(sender.m));
    }
    ASSERT_TRUE(receive(receiver.m, blocks[0].payload));
    ASSERT_TRUE(receive(receiver.m, blocks[2].payload));
    ASSERT_TRUE(receive(receiver.m, blocks[3].payload));
    // Blocks 2 and 3 were accepted but wait for block 1. Once it arrives, all three come out
    // together.
    EXPECT_EQ(takeObjectIds(receiver.m), std::vector<unsigned>{0});
    // Block 0 again lies behind the expected one: read and dropped.
    ASSERT_TRUE(receive(receiver.m, blocks[0].payload));
    ASSERT_TRUE(receive(receiver.m, blocks[1].payload));
    EXPECT_EQ(takeObjectIds(receiver.m), (std::vector<unsigned>{1, 2, 3}));
    // A second copy of a block that still waits cannot come from an honest peer.
    ASSERT_TRUE(receive(receiver.m, blocks[5].payload));
    EXPECT_FALSE(receive(receiver.m, blocks[5].payload));
    EXPECT_EQ(receiver->getError(), 2);
}

// Each case writes a block bit by bit, and a new manager expecting block 0 reads it. Payloads are
// rounded up to whole bytes: "count past the events" has 21 bits and travels as 24, and the 3
// spare bits are too few for a second 7-bit id.
TEST_F(GameEventManagerTest, UnreadableBlocksAreRefused)
{
    struct Case {
        const char* name;
        std::vector<std::pair<unsigned, unsigned>> fields; // value, bits
        bool readable;
    };
    const std::vector<Case> cases = {
        {"no header", {{1, 8}}, false},
        {"empty block", {{0, 8}, {0, 5}, {0, 1}}, true},
        {"count past the events", {{2, 8}, {0, 5}, {0, 1}, {GESuicide, 7}}, false},
        {"unknown id", {{1, 8}, {0, 5}, {0, 1}, {56, 7}}, false},
        {"id above 63", {{1, 8}, {0, 5}, {0, 1}, {100, 7}}, false},
        {"short event", {{1, 8}, {0, 5}, {0, 1}, {GEAckEvent, 7}, {1, 16}}, false},
        {"far ahead is dropped", {{1, 8}, {15, 5}, {0, 1}, {GESuicide, 7}}, true},
        {"just inside the window", {{1, 8}, {14, 5}, {0, 1}, {GESuicide, 7}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager m;
        BitStream s(64);
        for (auto [value, bits] : c.fields)
            s.writeUnsigned(value, bits);
        const unsigned char* buffer = static_cast<const BitStream&>(s).getBuffer();
        EXPECT_EQ(receive(m.m, {buffer, buffer + s.getByteSize()}), c.readable);
        // Holds for the readable cases too: the empty block has no event, block 15 is dropped, and
        // block 14 waits for the ones before it.
        EXPECT_EQ(m->getNextRcvdEvent(), nullptr);
    }
}

TEST_F(GameEventManagerTest, AnEventThatCanNeverBeWrittenDoesNotHoldTheQueue)
{
    Manager m;
    CreateMultipleObjectsEvent tooMany;
    // A count of 16 cannot be written in any packet, so the event is discarded and the AckEvent
    // behind it still goes out.
    tooMany.count = 16;
    m->addEvent(tooMany);
    m->addEvent(AckEvent(7));
    Block b = transmitOnce(m.m);
    EXPECT_EQ(b.count, 1u);
    EXPECT_EQ(m->getSendQueueCount(), 0);
    // One that only misses the room left waits for the next packet.
    m->addEvent(AckEvent(8));
    // 3 bytes are 24 bits; header and id use 21, which leaves 3 for the body. The event would fit
    // a larger packet, so it stays queued.
    EXPECT_EQ(transmitOnce(m.m, 3).bytes, 0);
    EXPECT_EQ(m->getSendQueueCount(), 1);
}

// Covers the limits on the way: a command of 64 characters is refused and one of 63 accepted, the
// password is cut to 8 characters and the player name to 31. sendLevelPath queues two events, so
// six accepted calls give seven types.
TEST_F(GameEventManagerTest, ShortcutsQueueTheirEvents)
{
    Manager m, peer;
    EXPECT_FALSE(m->execRemoteCommand("key", std::string(64, 'c')));
    EXPECT_TRUE(m->execRemoteCommand("longpassword", std::string(63, 'c')));
    vhtest::FakeSessionPlayer player;
    player.announcement.name = std::string(40, 'n');
    player.announcement.playerId = 3;
    player.announcement.team = 2;
    EXPECT_TRUE(m->createPlayer(&player, true));
    EXPECT_TRUE(m->sendLevelPath("levels/demo", "conquest", "id", 1, 2, 3, 4, 5, 6, 7, 2, 900));
    EXPECT_TRUE(m->createMultipleObjects(4, 100, 3));
    EXPECT_TRUE(m->destroyObject(9));
    EXPECT_TRUE(m->destroyPlayer(3));
    // At most 8 packets, which stays under the 14 outstanding blocks, so the sender needs no
    // reports here.
    for (int i = 0; i < 8 && m->getSendQueueCount() > 0; ++i)
        ASSERT_TRUE(receive(peer.m, transmitOnce(m.m).payload));
    std::vector<GameEventType> types;
    while (GameEvent* e = peer->getNextRcvdEvent()) {
        types.push_back(e->getType());
        if (auto* c = dynamic_cast<CreatePlayerEvent*>(e)) {
            EXPECT_EQ(c->getName(), std::string(31, 'n'));
            EXPECT_TRUE(c->flag);
            EXPECT_EQ(c->team, 2u);
        }
        if (auto* r = dynamic_cast<RemoteCommandEvent*>(e)) {
            EXPECT_EQ(r->getPassword(), "longpass");
        }
        if (auto* l = dynamic_cast<SetLevelEvent*>(e)) {
            EXPECT_EQ(l->getLevelPath(), "levels/demo");
            EXPECT_EQ(l->minPlayers, 7);
            EXPECT_EQ(l->gamePlayMode, 2u);
            EXPECT_EQ(l->timeLimit, 900u);
        }
        delete e;
    }
    const std::vector<GameEventType> expected = {GERemoteCommand, GECreatePlayer,  GESetLevel,     GESessionId,
                                                 GECreateMultipleObjects, GEDestroyObject, GEDestroyPlayer};
    EXPECT_EQ(types, expected);
}

// The stream over a link that drops, delays and repeats datagrams, behind a
// transport that takes each datagram at most once and in sequence order and
// reports every datagram, in send order, delivered or lost.
TEST_F(GameEventManagerTest, EveryEventArrivesOnceInOrderOverALossyLink)
{
    struct Datagram {
        int sequence;
        std::vector<std::uint8_t> payload;
        int due;
    };
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Manager sender, receiver;
        std::mt19937 random(seed);
        std::deque<Datagram> inFlight;
        std::vector<int> fate;          // per sequence: 1 taken, 0 not (yet)
        // Set once a datagram's fate can no longer change; only then may it be reported.
        std::vector<bool> decided;
        int lastTaken = -1, reported = 0, sequence = 0;
        const unsigned total = 400;
        unsigned queued = 0;
        int resends = 0;
        std::vector<unsigned> arrived;
        for (int tick = 0; tick < 3000 && arrived.size() < total; ++tick) {
            for (int i = 0; i < 3 && queued < total; ++i)
                sender->addEvent(objectEvent(static_cast<unsigned short>(queued++)));
            ASSERT_LE(sender->getNumUnconfirmed() - 1, 14);
            Block b = transmitOnce(sender.m, 60);
            if (b.bytes > 0) {
                resends += b.resent ? 1 : 0;
                fate.push_back(0);
                decided.push_back(false);
                // One in ten is dropped, one delayed by 3 ticks, one repeated 2 ticks later. The
                // engine's raw output is fixed by the standard, unlike that of the distributions,
                // so a seed gives the same run everywhere.
                const int kind = static_cast<int>(random() % 10);
                if (kind == 0)
                    decided.back() = true; // dropped
                else
                    inFlight.push_back({sequence, b.payload, tick + (kind == 1 ? 3 : 0)});
                if (kind == 2)
                    inFlight.push_back({sequence, b.payload, tick + 2}); // a copy
                ++sequence;
            }
            for (auto it = inFlight.begin(); it != inFlight.end();) {
                if (it->due > tick) {
                    ++it;
                    continue;
                }
                // Copies and overtaken datagrams end here. If number 7 is delayed and 8 is taken
                // first, 7 is skipped when it comes in, and its fate stays 0.
                if (it->sequence > lastTaken) {
                    ASSERT_TRUE(receive(receiver.m, it->payload));
                    lastTaken = it->sequence;
                    fate[static_cast<std::size_t>(it->sequence)] = 1;
                }
                decided[static_cast<std::size_t>(it->sequence)] = true;
                it = inFlight.erase(it);
            }
            // Nothing up to lastTaken can be taken any more, so an overtaken datagram counts as
            // lost at once, even while still in flight.
            for (int s = 0; s <= lastTaken; ++s)
                decided[static_cast<std::size_t>(s)] = true;
            // Stops at the first undecided datagram, which holds back the reports of later ones
            // and so keeps them in send order.
            while (reported < sequence && decided[static_cast<std::size_t>(reported)])
                report(sender.m, fate[static_cast<std::size_t>(reported++)] == 1);
            for (unsigned id : takeObjectIds(receiver.m))
                arrived.push_back(id);
        }
        ASSERT_EQ(arrived.size(), total);
        // Guards the test itself: with hardly any resends, the run would prove little about
        // recovery.
        EXPECT_GT(resends, 10);
        for (unsigned i = 0; i < total; ++i)
            ASSERT_EQ(arrived[i], i);
        EXPECT_EQ(sender->getError(), 0);
        EXPECT_EQ(receiver->getError(), 0);
    }
}
