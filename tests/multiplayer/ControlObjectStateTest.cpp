// The control-object record at the head of each ghost block: full states in
// turning baseline slots until one is acknowledged, deltas against it, and
// what the receiving peer makes of both.
#include <gtest/gtest.h>

#include <string>

#include "multiplayer/GhostFakes.h"
#include "multiplayer/GhostManager.h"
#include "net/NetworkManager.h"
#include "support/DebugRecorder.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

namespace {

using namespace kelv::sarn;
using kelv::vh::GhostManager;
using kelv::vh::GhostPacketStatus;
using vhtest::FieldNetworkable;

// Stands in for the player whose control object the sender reports; tests set vehicle and action
// directly. The action starts at -1, so the first step with a new action carries index 0.
class Player : public kelv::vh::IGhostPlayer {
public:
    std::uint16_t getControlObjectNetworkId() const override { return vehicle; }
    std::int32_t getLastAppliedActionIndex() const override { return action; }
    bool keepsControlObjectState(std::uint16_t) const override { return false; }
    std::uint16_t vehicle = 0;
    std::int32_t action = -1;
};

// A world object replicated by a FieldNetworkable in one registry.
struct Replicated {
    // The object already exists when this body runs, through its member initializer. An id of 0
    // leaves the choice to the registry, and addObject returns the result; the peer's copies pass
    // the sender's id instead, so that both ends mean the same object by it.
    Replicated(io::NetworkManager& net, std::uint16_t id, const Pos3& position)
    {
        object->setAbsolutePosition(position);
        networkable.objectFace = true;
        networkable.owner = object;
        object->setComponent(io::IID_INetworkable, static_cast<io::INetworkable*>(&networkable));
        networkId = net.addObject(object, id);
    }
    ~Replicated()
    {
        // networkable is a member of this struct, so the object has to drop the pointer before the
        // release, in case something else still holds a reference to the object.
        object->setComponent(io::IID_INetworkable, nullptr);
        object->release();
    }
    world::PlayerObject* object = new world::PlayerObject(nullptr);
    FieldNetworkable networkable;
    std::uint16_t networkId = 0;
};

class ControlObjectTest : public ::testing::Test {
protected:
    ControlObjectTest()
    {
        GhostManager::initMemoryPools();
        m_sender->addGhostable(m_car.networkId);
        m_sender->addGhostable(m_boat.networkId);
        m_player.vehicle = m_car.networkId;
    }
    ~ControlObjectTest() override
    {
        // Both managers were given pointers to the registries, so they are released here, before
        // the members are destroyed.
        m_sender->release();
        m_receiver->release();
    }

    // One send step with a new applied action; the peer reads the block.
    unsigned step(bool newAction = true, bool arrives = true)
    {
        if (newAction)
            ++m_player.action;
        // The record is prepared here and written by transmit below, so a test has to set the
        // networkable's values before it calls step.
        m_sender->updatePlayerControlObject(&m_player, 1);
        m_sender->update(++m_tick, 30.0f);
        m_stream.clear();
        const unsigned bytes = m_sender->transmit(&m_stream, m_status, 0);
        if (bytes && arrives) {
            // The peer reads from a copy of the whole bytes, as it would from a datagram, and
            // m_stream is never switched to reading.
            io::BitStream in(2048);
            EXPECT_TRUE(in.set(m_stream.getBuffer(), m_stream.getByteSize()));
            in.setMode(io::BSRead);
            EXPECT_TRUE(m_receiver->processReceivedPacket(&in));
        }
        return bytes;
    }
    // The slot the last block's full state went into, or -1 when that block carried a delta.
    int slot() const { return m_sender->getControlObjectState().blockBaseLineSlot; }

    // Declared ahead of the Replicated members because members are built in this order and
    // destroyed in reverse: the pools exist before the first object and outlast the last one.
    struct Pools {
        Pools() { world::createObjectPools(); }
        ~Pools() { world::releaseObjectPools(); }
    } m_pools;
    vhtest::DebugRecorder m_debug;
    io::NetworkManager m_net{{}};
    io::NetworkManager m_peer{{}};
    Replicated m_car{m_net, 0, Pos3(5.0f, 1.0f, -2.0f)};
    Replicated m_boat{m_net, 0, Pos3(-40.0f, 0.0f, 9.0f)};
    Replicated m_carThere{m_peer, m_car.networkId, Pos3(0.0f, 0.0f, 0.0f)};
    Replicated m_boatThere{m_peer, m_boat.networkId, Pos3(0.0f, 0.0f, 0.0f)};
    GhostManager* m_sender = new GhostManager(&m_net);
    GhostManager* m_receiver = new GhostManager(&m_peer);
    Player m_player;
    io::BitStream m_stream{2048};
    GhostPacketStatus m_status;
    std::uint32_t m_tick = 0;
};

TEST_F(ControlObjectTest, FullStatesUntilOneIsAcknowledgedThenDeltasAgainstIt)
{
    ASSERT_NE(m_car.networkId, 0);
    m_car.networkable.values[0] = 100;
    ASSERT_GT(step(), 0u);
    EXPECT_EQ(slot(), 1);
    EXPECT_EQ(m_carThere.networkable.values[0], 100);
    m_car.networkable.values[0] = 200;
    step();
    EXPECT_EQ(slot(), 2);
    EXPECT_EQ(m_carThere.networkable.values[0], 200);
    // Results are reported in send order: the first call loses the block with slot 1, the second
    // delivers the one with slot 2, which becomes the baseline.
    m_sender->handlePacketStatus(m_status, false);
    m_sender->handlePacketStatus(m_status, true);
    EXPECT_EQ(m_sender->getControlObjectState().acknowledgedBaseLineSlot, 2);

    // Five deltas against slot 2, each one read back against the peer's copy.
    for (int i = 0; i < 5; ++i) {
        m_car.networkable.values[0] = static_cast<std::uint16_t>(300 + i);
        m_car.networkable.values[3] = static_cast<std::uint16_t>(7 * i);
        step();
        EXPECT_EQ(slot(), -1) << i;
        EXPECT_EQ(m_sender->getControlObjectState().deltasLeft, 4 - i);
        EXPECT_EQ(m_carThere.networkable.values[0], 300 + i);
        EXPECT_EQ(m_carThere.networkable.values[3], 7 * i);
        m_sender->handlePacketStatus(m_status, true);
    }
    // The fifth delta took deltasLeft to 0, so this step sends a full state again. It goes to slot
    // 3 and leaves slot 2, the acknowledged one, untouched.
    step();
    EXPECT_EQ(slot(), 3);
    EXPECT_EQ(m_receiver->getControlObjectState().oneShot, false);
}

// Slot 1 holds the only full state the peer ever receives. If a later full state were written over
// it, the sender would build deltas against a baseline the peer does not have.
TEST_F(ControlObjectTest, LostFullStatesNeverOverwriteTheSlotDeltasReferTo)
{
    step();
    m_sender->handlePacketStatus(m_status, true);
    ASSERT_EQ(m_sender->getControlObjectState().acknowledgedBaseLineSlot, 1);
    // Every full state is lost, every delta arrives: eight rounds turn the
    // slots once over, and the peer still decodes each delta.
    for (int round = 0; round < 8; ++round) {
        for (int i = 0; i < 5; ++i) {
            m_car.networkable.values[0] = static_cast<std::uint16_t>(1000 + 10 * round + i);
            step();
            ASSERT_EQ(slot(), -1);
            EXPECT_EQ(m_carThere.networkable.values[0], 1000 + 10 * round + i) << round << " " << i;
            m_sender->handlePacketStatus(m_status, true);
        }
        m_car.networkable.values[0] = 7;
        // Built and sent, but not read by the peer. The value 7 is far from the 1000s of the
        // deltas, so a mixed-up baseline would show in the next round.
        step(true, false);
        EXPECT_NE(slot(), 1);
        m_sender->handlePacketStatus(m_status, false);
    }
}

TEST_F(ControlObjectTest, ANewControlObjectStartsWithAFullState)
{
    step();
    m_sender->handlePacketStatus(m_status, true);
    step();
    EXPECT_EQ(slot(), -1); // a delta
    // The acknowledged slot holds a state of the car, which cannot serve as a baseline for the
    // boat.
    m_player.vehicle = m_boat.networkId;
    m_boat.networkable.values[1] = 9;
    step();
    EXPECT_EQ(slot(), 2);
    EXPECT_EQ(m_boatThere.networkable.values[1], 9);
    // The car's old delivery does not acknowledge a slot for the boat.
    m_sender->handlePacketStatus(m_status, true);
    // This second result belongs to the boat's block, whose full state went into slot 2.
    m_sender->handlePacketStatus(m_status, true);
    EXPECT_EQ(m_sender->getControlObjectState().acknowledgedBaseLineSlot, 2);
}

TEST_F(ControlObjectTest, OnlyNewActionsAreReportedAndAHitIndicationShowsOnce)
{
    EXPECT_GT(step(), 0u);
    EXPECT_EQ(step(false), 0u); // the same action index: no record, no block
    m_sender->setHitIndication();
    m_sender->setHitIndication();
    EXPECT_EQ(step(false), 0u); // still nothing new; the indication waits
    // The two calls above merge into one indication, which travels with this record; the record
    // after it is clear again.
    EXPECT_GT(step(), 0u);
    EXPECT_TRUE(m_receiver->getControlObjectState().oneShot);
    step();
    EXPECT_FALSE(m_receiver->getControlObjectState().oneShot);
}

TEST_F(ControlObjectTest, UnconfirmedOrOversizedControlObjectGetsNoRecord)
{
    m_sender->removeGhostable(m_car.networkId);
    EXPECT_EQ(step(), 0u);
    // The step raised the action from -1 to 0, and that index counts as reported although no
    // record went out.
    EXPECT_EQ(m_sender->getControlObjectState().lastReportedActionIndex, 0);

    m_sender->addGhostable(m_car.networkId);
    // Makes the state 5000 bits (625 bytes) larger. The refusal is expected as a log line, not as
    // an error.
    m_car.networkable.extraBits = 5000;
    EXPECT_EQ(step(), 0u);
    bool logged = false;
    for (const std::string& text : m_debug.texts(c_DTLog))
        logged = logged || text.find("control object size is to big") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(m_debug.texts(c_DTError).empty());
}

} // namespace
