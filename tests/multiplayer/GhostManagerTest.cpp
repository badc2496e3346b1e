// The ghost stream of one connection: scoping, the heap by accumulated
// priority, the limits of one block, loss recovery and removals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "multiplayer/GhostFakes.h"
#include "multiplayer/GhostManager.h"
#include "net/NetworkManager.h"
#include "support/DebugRecorder.h"

namespace {

// Drives one GhostManager over a NetworkManager filled with fake networkables and checks the
// blocks it writes. A test scopes objects with ghostObject, marks changed fields with dirty, calls
// send to rebuild the heap and write a block, and then tells the manager with report whether that
// block arrived. The parsed GhostBlock shows what a client would get, while findGhost and the
// counters show what the manager kept. The fixture's stream, status and tick are shared by all
// sends of a test, and reports answer the blocks oldest first.
constexpr float c_ticksPerSecond = 30.0f;

using namespace kelv::sarn;
using kelv::vh::GhostManager;
using kelv::vh::GhostPacketStatus;
using vhtest::FieldNetworkable;
using vhtest::GhostBlock;

class GhostManagerTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the manager already exists when the pools are
    // set up. The pools only have to be ready before the first ghostObject call.
    GhostManagerTest() { GhostManager::initMemoryPools(); }
    // Releasing in the destructor body lets the manager go while the network manager and the fakes
    // it refers to are still alive.
    ~GhostManagerTest() override { m_ghosts->release(); }

    // A plain networkable registered under its own descriptor.
    io::NetworkableDescriptor* add(unsigned ghostMask = 0xFF, unsigned extraBits = 0)
    {
        // The network manager is handed the raw address, so each fake sits in its own allocation
        // and stays put when the vector grows.
        m_fakes.push_back(std::make_unique<FieldNetworkable>());
        FieldNetworkable& f = *m_fakes.back();
        f.ghostMask = ghostMask;
        f.extraBits = extraBits;
        const std::uint16_t id = m_net.addNetworkable(&f);
        return m_net.getDescriptor(id);
    }
    void dirty(io::NetworkableDescriptor* d, unsigned bits)
    {
        io::NetworkableStateMask mask;
        // Only the first mask word is filled, so a test can dirty fields 0 to 31.
        mask.masks[0] = bits;
        m_ghosts->updateStateMasks({{d, mask}});
    }
    // One send step: the heap is rebuilt and a block written.
    GhostBlock send(unsigned limit = 0)
    {
        m_stream.clear();
        // A limit of 0 does not mean an empty block: 255 removals go through with it in the record
        // limit test.
        m_stream.setByteSizeLimit(limit);
        // The tick is raised before use, so the first block of a test carries tick 1.
        m_ghosts->update(++m_tick, c_ticksPerSecond);
        m_lastBytes = m_ghosts->transmit(&m_stream, m_status, 0);
        return GhostBlock::read(m_stream);
    }
    // The oldest unanswered block is the one reported. After two sends, the first report is about
    // the first block and the second report about the second.
    void report(bool delivered) { m_ghosts->handlePacketStatus(m_status, delivered); }

    vhtest::DebugRecorder m_debug;
    io::NetworkManager m_net{{}};
    std::vector<std::unique_ptr<FieldNetworkable>> m_fakes;
    // Takes the address of m_net, which must therefore be declared above it.
    GhostManager* m_ghosts = new GhostManager(&m_net);
    io::BitStream m_stream{2048};
    GhostPacketStatus m_status;
    std::uint32_t m_tick = 0;
    unsigned m_lastBytes = 0;
};

TEST_F(GhostManagerTest, NewGhostGoesFirstWithItsGhostFieldsAndIdleGhostsStayOut)
{
    io::NetworkableDescriptor* a = add(0x0F);
    m_ghosts->ghostObject(a, 1.0f, false);
    GhostBlock first = send();
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.tick, 1u);
    EXPECT_FALSE(first.control);
    ASSERT_EQ(first.records.size(), 1u);
    EXPECT_EQ(first.records[0].action, 1u);
    EXPECT_EQ(first.records[0].mask, 0x0Fu);
    // Mask 0x0F has four fields of 16 bits each, with 8 more bits in the record: 72 in all.
    EXPECT_EQ(first.records[0].size, 8u + 4 * 16);
    EXPECT_EQ(m_status.ghostRecords, 1u);
    report(true);

    // Nothing pending: no record, no bytes, no block in flight.
    EXPECT_FALSE(send().ok);
    EXPECT_EQ(m_lastBytes, 0u);
    EXPECT_EQ(m_ghosts->getInFlightCount(), 0u);
    // A ghost with nothing to send gains no priority while it waits, so it can't jump ahead later
    // on the strength of idle time.
    EXPECT_EQ(m_ghosts->findGhost(a->getId())->accumulatedPriority, 0.0f);

    // A new ghost outranks an older one with something to send.
    io::NetworkableDescriptor* b = add();
    m_ghosts->ghostObject(a, 1.0f, false);
    dirty(a, 0x1);
    m_ghosts->ghostObject(b, 1.0f, false);
    GhostBlock next = send();
    // Both have something pending and equal priority, and a was scoped first, yet b leads because
    // the client has never been sent it.
    EXPECT_EQ(next.ids(), (std::vector<unsigned>{b->getId(), a->getId()}));
    EXPECT_EQ(next.records[1].mask, 0x1u);
}

TEST_F(GhostManagerTest, HeapOrderFollowsAccumulatedPriority)
{
    io::NetworkableDescriptor* d[3] = {add(), add(), add()};
    const float priorities[3] = {1.0f, 3.0f, 7.0f};
    for (auto* x : d)
        m_ghosts->ghostObject(x, 1.0f, false);
    // The first block takes away the rank all three have as new ghosts. From here on only the
    // priorities decide.
    send();
    report(true);
    for (int i = 0; i < 3; ++i)
        m_ghosts->ghostObject(d[i], priorities[i], false);
    // Room for one record a block.
    std::vector<unsigned> order;
    for (int step = 0; step < 8; ++step) {
        // Every ghost is dirtied in each step, because one without pending bits would stay out of
        // the heap and stop gathering priority.
        for (auto* x : d)
            dirty(x, 0x1);
        GhostBlock b = send(12);
        ASSERT_EQ(b.records.size(), 1u);
        order.push_back(b.records[0].networkId);
        report(true);
    }
    const unsigned A = d[0]->getId(), B = d[1]->getId(), C = d[2]->getId();
    // Each step adds 1, 3 and 7 to A, B and C, and the one sent falls back to 0. The sums before
    // each send run 1/3/7 (C), 2/6/7 (C), 3/9/7 (B), 4/3/14 (C), 5/6/7 (C), 6/9/7 (B), 7/3/14 (C),
    // 8/6/7 (A). So even the lowest priority gets its turn.
    EXPECT_EQ(order, (std::vector<unsigned>{C, C, B, C, C, B, C, A}));
}

TEST_F(GhostManagerTest, BlockHoldsAtMost255RecordsAndTheRestWaits)
{
    std::vector<io::NetworkableDescriptor*> d;
    for (int i = 0; i < 300; ++i) {
        d.push_back(add());
        m_ghosts->ghostObject(d.back(), 1.0f, false);
    }
    // With at most 40 records a block, 300 new ghosts need no fewer than eight blocks, and eight
    // have room for up to 320.
    for (int i = 0; i < 8; ++i) {
        EXPECT_LE(send().records.size(), 40u);
        report(true);
    }
    for (auto* x : d)
        m_ghosts->removeGhostObject(x);
    // Every removal block is lost, so all 300 removals wait to be resent.
    for (int i = 0; i < 8; ++i)
        send();
    for (int i = 0; i < 8; ++i)
        report(false);
    EXPECT_EQ(m_ghosts->getGhostCount(), 0u);
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 300u);
    GhostBlock big = send();
    ASSERT_TRUE(big.ok);
    EXPECT_EQ(big.count, 255u);
    // 300 waiting removals less the 255 that went out leave 45 queued for the next block.
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 45u);
}

TEST_F(GhostManagerTest, LostRemovalsComeFirstAndOneThatDoesNotFitStaysAtTheHead)
{
    io::NetworkableDescriptor* x = add();
    io::NetworkableDescriptor* y = add();
    io::NetworkableDescriptor* z = add();
    for (auto* g : {x, y, z})
        m_ghosts->ghostObject(g, 1.0f, false);
    send();
    report(true);
    m_ghosts->removeGhostObject(x);
    m_ghosts->removeGhostObject(y);
    GhostBlock removals = send();
    ASSERT_EQ(removals.records.size(), 2u);
    EXPECT_EQ(removals.records[0].action, 3u);
    // Losing the block puts both of its removals in the resend queue, although their ghosts are no
    // longer scoped.
    report(false);
    ASSERT_EQ(m_ghosts->getResendQueueSize(), 2u);

    // Header and one removal fit in 9 bytes, the second does not.
    dirty(z, 0x1);
    GhostBlock tight = send(9);
    ASSERT_EQ(tight.records.size(), 1u);
    EXPECT_EQ(tight.records[0].action, 3u);
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 1u);
    report(true);

    GhostBlock rest = send();
    ASSERT_EQ(rest.records.size(), 2u);
    EXPECT_EQ(rest.records[0].action, 3u);
    EXPECT_EQ(rest.records[1].networkId, z->getId());
    // Which of the two removals goes first is left open. What counts is that the second block
    // carries the one the tight block left out, so neither is lost or sent twice.
    EXPECT_EQ(rest.ids()[0], tight.ids()[0] == x->getId() ? y->getId() : x->getId());
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 0u);
}

TEST_F(GhostManagerTest, LostRemovalOfAnObjectBackInScopeIsNotResent)
{
    io::NetworkableDescriptor* x = add();
    m_ghosts->ghostObject(x, 1.0f, false);
    send();
    report(true);
    m_ghosts->removeGhostObject(x);
    EXPECT_EQ(send().records.at(0).action, 3u);
    // The object returns while its removal is still in flight, so the client may get a removal and
    // a new update for the same id.
    m_ghosts->ghostObject(x, 1.0f, false);
    EXPECT_EQ(send().records.at(0).action, 1u);
    report(false); // the removal
    report(true);  // the new update
    // The loss queues the removal without regard to the object being back; the check comes when
    // the next block is written.
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 1u);
    dirty(x, 0x1);
    GhostBlock next = send();
    ASSERT_EQ(next.records.size(), 1u);
    EXPECT_EQ(next.records[0].action, 1u);
    // The stale removal left the queue without being written. Sent now, it would delete the ghost
    // the client has just received.
    EXPECT_EQ(m_ghosts->getResendQueueSize(), 0u);
}

// A player leaves while its removal waits, and the next one gets its id.
TEST_F(GhostManagerTest, ObjectUnderTheIdOfARemovedOneGetsAGhostOfItsOwn)
{
    io::NetworkableDescriptor* old = add(0x0F);
    const std::uint16_t id = static_cast<std::uint16_t>(old->getId());
    // A negative priority makes the ghost a static one, as the rescoping test shows through
    // c_staticPriority.
    m_ghosts->ghostObject(old, -1.0f, false);
    send();
    report(true);
    const std::uint16_t oldGhostId = m_ghosts->findGhost(id)->ghostId;
    m_ghosts->removeGhostObject(old);
    // The ghost can still be found by its id until its removal is written, but it has let go of
    // the descriptor, which may be destroyed before then.
    EXPECT_EQ(m_ghosts->findGhost(id)->descriptor, nullptr);
    m_net.removeObject(id);
    // Updating without transmitting leaves the old ghost in the heap, so the replacement below
    // happens while the heap still refers to it.
    m_ghosts->update(++m_tick, 30.0f); // the old ghost is in the heap

    m_fakes.push_back(std::make_unique<FieldNetworkable>());
    m_fakes.back()->ghostMask = 0x3;
    io::NetworkableDescriptor* now = m_net.getDescriptor(m_net.addNetworkable(m_fakes.back().get(), id));
    ASSERT_NE(now, nullptr);
    m_ghosts->ghostObject(now, -1.0f, false);
    const kelv::vh::GhostObject* ghost = m_ghosts->findGhost(id);
    EXPECT_EQ(ghost->descriptor, now);
    // A fresh ghost id shows that the old ghost was replaced and not revived with its earlier
    // state.
    EXPECT_NE(ghost->ghostId, oldGhostId);
    EXPECT_EQ(m_ghosts->getGhostCount(), 1u);
    GhostBlock block = send();
    ASSERT_EQ(block.records.size(), 1u);
    EXPECT_EQ(block.records[0].action, 1u);
    // The mask is the new object's 0x3 and not the old 0x0F, and no removal record goes with it.
    EXPECT_EQ(block.records[0].mask, 0x3u);
    // A removal of another descriptor under the id leaves the ghost alone.
    io::NetworkableDescriptor* other = add();
    // Two descriptors now answer to one id, so a removal that matched by id alone would hit the
    // wrong ghost.
    other->getFirstNetworkable()->setNetworkableId(id);
    m_ghosts->removeGhostObject(other);
    EXPECT_EQ(m_ghosts->findGhost(id)->state, kelv::vh::GAUpdate);
}

TEST_F(GhostManagerTest, RecordAboveTheSizeFieldIsCancelledWithOneLogLine)
{
    // The 2100 extra bits come on top of the ordinary fields and push the record past the largest
    // size it can announce.
    io::NetworkableDescriptor* big = add(0xFF, 2100);
    io::NetworkableDescriptor* small = add();
    m_ghosts->ghostObject(big, 1.0f, false);
    m_ghosts->ghostObject(small, 1.0f, false);
    GhostBlock b = send();
    EXPECT_EQ(b.ids(), (std::vector<unsigned>{small->getId()}));
    report(true);
    // The large ghost is still pending and is tried again here; the second attempt must not add
    // another log line.
    send();
    report(true);
    std::size_t lines = 0;
    for (const std::string& text : m_debug.texts(c_DTLog))
        lines += text.find("more than a record holds") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    // Cancelling gives up the record but not the changes, which stay pending.
    EXPECT_NE(m_ghosts->findGhost(big->getId())->pendingMask.masks[0], 0u);
}

TEST_F(GhostManagerTest, GhostIdsRunOutAfter1023AndComeBackInFreeingOrder)
{
    std::vector<io::NetworkableDescriptor*> d;
    for (int i = 0; i < 1025; ++i)
        d.push_back(add());
    for (auto* x : d)
        m_ghosts->ghostObject(x, 1.0f, false);
    // Ids 0 to 1022 are handed out in scoping order, so the objects at 1023 and 1024 get no ghost.
    // The two refusals share one log line.
    EXPECT_EQ(m_ghosts->getGhostCount(), 1023u);
    EXPECT_EQ(m_ghosts->findGhost(d[1022]->getId())->ghostId, 1022u);
    EXPECT_EQ(m_ghosts->findGhost(d[1023]->getId()), nullptr);
    EXPECT_EQ(m_debug.texts(c_DTLog).size(), 1u);
    for (const std::string& text : m_debug.texts(c_DTError))
        ADD_FAILURE() << text;

    // Ghost ids 9 and then 5 are freed; new ghosts take them in that order.
    m_ghosts->removeGhostObject(d[9]);
    // Each removal is completed at once to fix the order of freeing. Handing out the lowest free
    // id first would give 5 before 9 and fail below.
    m_ghosts->removeOldGhosts(true);
    m_ghosts->removeGhostObject(d[5]);
    m_ghosts->removeOldGhosts(true);
    m_ghosts->ghostObject(d[1023], 1.0f, false);
    m_ghosts->ghostObject(d[1024], 1.0f, false);
    EXPECT_EQ(m_ghosts->findGhost(d[1023]->getId())->ghostId, 9u);
    EXPECT_EQ(m_ghosts->findGhost(d[1024]->getId())->ghostId, 5u);
}

TEST_F(GhostManagerTest, LostBlockRestoresOnlyTheBitsNoLaterBlockCarries)
{
    io::NetworkableDescriptor* a = add(0x03);
    io::NetworkableDescriptor* b = add();
    m_ghosts->ghostObject(a, 1.0f, false);
    m_ghosts->ghostObject(b, 1.0f, false);
    send(); // a: 0x03, b: everything
    dirty(a, 0x02);
    GhostBlock second = send();
    ASSERT_EQ(second.records.size(), 1u);
    EXPECT_EQ(second.records[0].mask, 0x02u);

    // The first record carried all that was pending; bit 1 is on its way again.
    report(false);
    // A new ghost starts with all 32 bits pending, and its first record takes them all. The loss
    // would bring back 0xFFFFFFFF, but bit 1 is carried by the second block, which leaves
    // 0xFFFFFFFD.
    EXPECT_EQ(m_ghosts->findGhost(a->getId())->pendingMask.masks[0], 0xFFFFFFFDu);
    EXPECT_EQ(m_ghosts->findGhost(a->getId())->priority, GhostManager::c_topPriority);
    EXPECT_EQ(m_ghosts->findGhost(b->getId())->pendingMask.masks[0], 0xFFFFFFFFu);
    report(true);
    GhostBlock again = send();
    ASSERT_EQ(again.records.size(), 2u);
    // What is sent is the pending mask cut to the object's own fields: 0xFFFFFFFD and 0x03 give
    // 0x01 for a, while b repeats its full 0xFF.
    for (const auto& r : again.records)
        EXPECT_EQ(r.mask, r.networkId == a->getId() ? 0x01u : 0xFFu);
}

TEST_F(GhostManagerTest, ALostBlockGivesBackNoRecordOfTheDeliveredBlocksBeforeIt)
{
    io::NetworkableDescriptor* a = add();
    io::NetworkableDescriptor* b = add();
    m_ghosts->ghostObject(a, 1.0f, false);
    ASSERT_EQ(send().records.size(), 1u);
    report(true);
    // The next block is written where the delivered one was kept.
    m_ghosts->ghostObject(b, 1.0f, false);
    GhostBlock second = send();
    ASSERT_EQ(second.records.size(), 1u);
    EXPECT_EQ(second.records[0].networkId, b->getId());
    report(false);
    // The record of a was confirmed, so the loss must not make it pending again even if its old
    // entry lies next to the lost one.
    EXPECT_EQ(m_ghosts->findGhost(a->getId())->pendingMask.masks[0], 0u);
    EXPECT_EQ(m_ghosts->findGhost(b->getId())->pendingMask.masks[0], 0xFFFFFFFFu);
    GhostBlock again = send();
    ASSERT_EQ(again.records.size(), 1u);
    EXPECT_EQ(again.records[0].networkId, b->getId());
}

TEST_F(GhostManagerTest, RescopingRemovesUnscopedGhostsAndKeepsStaticOnes)
{
    io::NetworkableDescriptor* moving = add();
    io::NetworkableDescriptor* kept = add();
    io::NetworkableDescriptor* fixed = add();
    m_ghosts->ghostObject(moving, 2.0f, false);
    m_ghosts->ghostObject(kept, 2.0f, false);
    m_ghosts->ghostObject(fixed, -1.0f, false);
    send();
    report(true);
    const auto ghostIdOf = [&](io::NetworkableDescriptor* x) { return m_ghosts->findGhost(x->getId())->ghostId; };
    const std::uint16_t keptId = ghostIdOf(kept);

    dirty(kept, 0x4);
    // Opens a new scoping pass. Ghosts not named again before the next send are removed, except
    // static ones, which keep their priority.
    m_ghosts->resetGhostStates();
    EXPECT_EQ(m_ghosts->findGhost(fixed->getId())->priority, GhostManager::c_staticPriority);
    m_ghosts->ghostObject(kept, 0.5f, true);  // not yet scoped in this pass: takes 0.5
    m_ghosts->ghostObject(kept, 0.03f, true); // keeps the higher one
    EXPECT_EQ(m_ghosts->findGhost(kept->getId())->priority, 0.5f);
    EXPECT_EQ(ghostIdOf(kept), keptId);
    EXPECT_EQ(m_ghosts->findGhost(kept->getId())->pendingMask.masks[0], 0x4u);

    GhostBlock b = send();
    ASSERT_EQ(b.records.size(), 2u);
    EXPECT_EQ(b.records[0].networkId, moving->getId());
    EXPECT_EQ(b.records[0].action, 3u);
    EXPECT_EQ(b.records[1].mask, 0x4u);
    // The ghost is gone once its removal is written, without waiting for the delivery report.
    EXPECT_EQ(m_ghosts->findGhost(moving->getId()), nullptr);
    EXPECT_NE(m_ghosts->findGhost(fixed->getId()), nullptr);

    m_ghosts->reset();
    EXPECT_EQ(m_ghosts->findGhost(kept->getId()), nullptr);
    EXPECT_NE(m_ghosts->findGhost(fixed->getId()), nullptr);
    EXPECT_EQ(m_ghosts->getGhostCount(), 1u);
}

TEST_F(GhostManagerTest, ObjectGhostWaitsForTheClientsConfirmation)
{
    io::NetworkableDescriptor* plain = add();
    m_fakes.push_back(std::make_unique<FieldNetworkable>());
    FieldNetworkable& f = *m_fakes.back();
    f.objectFace = true; // replicates a world object the client must know first
    io::NetworkableDescriptor* object = m_net.getDescriptor(m_net.addNetworkable(&f));
    m_ghosts->ghostObject(plain, 1.0f, false);
    m_ghosts->ghostObject(object, 1.0f, false);
    EXPECT_EQ(send().ids(), (std::vector<unsigned>{plain->getId()}));
    report(true);
    // The unconfirmed ghost has everything pending, yet it produces no block at all.
    EXPECT_FALSE(send().ok);
    m_ghosts->addGhostable(object->getId());
    EXPECT_EQ(send().ids(), (std::vector<unsigned>{object->getId()}));
}

// An update looks only at the ghosts with something to send; one that left
// the scope before the client confirmed its object must still go.
TEST_F(GhostManagerTest, AGhostThatLeavesBeforeItsConfirmationIsDropped)
{
    m_fakes.push_back(std::make_unique<FieldNetworkable>());
    FieldNetworkable& f = *m_fakes.back();
    f.objectFace = true;
    io::NetworkableDescriptor* object = m_net.getDescriptor(m_net.addNetworkable(&f));
    m_ghosts->ghostObject(object, 1.0f, false);
    EXPECT_FALSE(send().ok);
    m_ghosts->resetGhostStates();
    EXPECT_FALSE(send().ok);
    // No removal record is written either, since the client was never sent this ghost.
    EXPECT_EQ(m_ghosts->findGhost(object->getId()), nullptr);
    EXPECT_EQ(m_ghosts->getGhostCount(), 0u);
}

TEST_F(GhostManagerTest, ReadingABlockFeedsTheReceiversNetworkables)
{
    io::NetworkableDescriptor* a = add(0x0F);
    m_fakes.back()->values[2] = 77;
    m_ghosts->ghostObject(a, 1.0f, false);
    send();

    io::NetworkManager peer{{}};
    FieldNetworkable mirror;
    // Records name objects by network id, so the mirror must be registered under the id the sender
    // used.
    peer.addNetworkable(&mirror, a->getId());
    GhostManager* reader = new GhostManager(&peer);
    io::BitStream in(2048);
    ASSERT_TRUE(in.set(m_stream.getBuffer(), m_stream.getByteSize()));
    in.setMode(io::BSRead);
    EXPECT_TRUE(reader->processReceivedPacket(&in));
    EXPECT_EQ(mirror.values[2], 77);
    EXPECT_EQ(mirror.lastMask, 0x0Fu);
    // The block carries tick 1, which at 30 ticks per second is 1000 / 30, about 33.3
    // milliseconds.
    EXPECT_FLOAT_EQ(mirror.lastTime, 1000.0f / 30.0f);

    // A damaged block is refused with the error code.
    unsigned char junk[8] = {0, 0, 0, 0, 1, 0x04, 0, 0};
    io::BitStream bad(64);
    ASSERT_TRUE(bad.set(junk, sizeof(junk)));
    bad.setMode(io::BSRead);
    EXPECT_FALSE(reader->processReceivedPacket(&bad));
    EXPECT_EQ(reader->getError(), 2);
    reader->release();
}

} // namespace
