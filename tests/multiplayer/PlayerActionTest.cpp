/*
 * Checks how player input is packed into a PlayerAction and how PlayerActionManager carries
 * actions from one side to the other. The first tests convert input to fixed-point axes and button
 * bits and back again. The manager tests then write blocks by hand or through transmit, feed them
 * to processReceivedPacket and look at what the fake player was given. Sent blocks overlap on
 * purpose, and the receiving side drops the actions it already has.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/PlayerActionManager.h"
#include "multiplayer/SessionFakes.h"

using namespace kelv::vh;
using kelv::sarn::io::BitStream;
using kelv::sarn::io::BSRead;
using kelv::sarn::io::PlayerInput;
using kelv::sarn::io::PlayerInputMap;

namespace {

// Sets the mapped flag together with the value, because a value on an unmapped channel is ignored.
PlayerInput inputWith(int channel, float value)
{
    PlayerInput input;
    input.setInputIsMapped(static_cast<PlayerInputMap>(channel), true);
    input.values[channel] = value;
    return input;
}

} // namespace

TEST(PlayerActionTest, AxesAreClampedFixedPointValues)
{
    struct Case {
        float in;
        unsigned fixed;
        float back;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 2047 is the middle. Above it a unit is 128 steps, so 8 gives 2047 + 1024 = 3071 and 16 gives
    // 4095; larger values are held there. Below it there are only 2047 steps, and 0 still reads
    // back as exactly -16. NaN and infinity go to the middle and not to an end.
    const std::vector<Case> cases = {{0.0f, 2047, 0.0f},    {16.0f, 4095, 16.0f}, {40.0f, 4095, 16.0f},
                                     {-16.0f, 0, -16.0f},   {-99.0f, 0, -16.0f},  {8.0f, 3071, 8.0f},
                                     {nan, 2047, 0.0f},     {inf, 2047, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        for (int axis = 0; axis < 6; ++axis) {
            PlayerAction a;
            a.set(inputWith(axis, c.in));
            EXPECT_EQ(a.axes[axis], c.fixed);
            PlayerInput out;
            EXPECT_TRUE(a.get(out));
            EXPECT_FLOAT_EQ(out.values[axis], c.back);
        }
    }
    // An axis without a value is the middle.
    PlayerAction unmapped;
    PlayerInput input;
    input.values[0] = 10.0f;
    unmapped.set(input);
    EXPECT_EQ(unmapped.axes[0], 2047);
}

TEST(PlayerActionTest, ButtonsAreChannelsEightToThirtyThree)
{
    for (int channel = 8; channel <= 33; ++channel) {
        PlayerAction a;
        a.set(inputWith(channel, 0.51f));
        EXPECT_EQ(a.buttons, 1u << (channel - 8)) << channel;
        // A button needs more than 0.5. The same action is set again, so this also shows that a
        // bit from the earlier input is cleared.
        a.set(inputWith(channel, 0.5f));
        EXPECT_EQ(a.buttons, 0u) << channel;
    }
    for (int channel : {6, 7, 34, 47, 49, 54}) {
        PlayerAction a;
        a.set(inputWith(channel, 1.0f));
        EXPECT_EQ(a.buttons, 0u) << channel;
        EXPECT_EQ(a.extraButtons, 0u) << channel;
    }
    PlayerAction talk;
    talk.set(inputWith(48, 1.0f));
    EXPECT_EQ(talk.buttons, 0u);
    // Channel 48 has a place of its own, bit 8 of the extra buttons.
    EXPECT_EQ(talk.extraButtons, 1u << 8);

    PlayerAction a;
    a.buttons = (1u << 0) | (1u << 25);
    // Starts with a leftover value on a channel the action does not carry, to show that get clears
    // it.
    PlayerInput out = inputWith(40, 3.0f);
    a.get(out);
    EXPECT_EQ(out.values[8], 1.0f);
    EXPECT_EQ(out.values[33], 1.0f);
    EXPECT_EQ(out.values[9], 0.0f);
    EXPECT_EQ(out.values[40], 0.0f);
    // Channels are marked as mapped even when their value is zero, so a released button reads as
    // released and not as absent.
    for (int channel : {0, 5, 8, 33, 48})
        EXPECT_TRUE(out.isInputMapped(static_cast<PlayerInputMap>(channel))) << channel;
}

namespace {

// A manager with a fake player that records the actions it is given. The manager is released in
// the destructor body, before the player it points to is destroyed.
struct ActionStream {
    PlayerActionManager* m = new PlayerActionManager();
    vhtest::FakeSessionPlayer player;
    ActionStream() { m->setPlayer(&player); }
    ~ActionStream() { m->release(); }
    ActionStream(const ActionStream&) = delete;
    ActionStream& operator=(const ActionStream&) = delete;

    // A block of count actions from first, cut to the given bits (0: whole).
    bool receive(unsigned count, int first, unsigned announced = 0, unsigned cutBits = 0)
    {
        BitStream s(256);
        // A separate announced count lets a block claim more actions than are written after it.
        s.writeUnsigned(announced ? announced : count, 4);
        if (count > 0)
            s.writeSigned(first, 32);
        for (unsigned i = 0; i < count; ++i) {
            PlayerAction a;
            // The index is also stored in the first axis, so a test can tell whose data arrived
            // under which index.
            a.axes[0] = static_cast<std::uint16_t>(first + static_cast<int>(i));
            a.writeToStream(&s);
        }
        if (cutBits)
            s.setByteSize((cutBits + 7) / 8);
        s.setMode(BSRead);
        return m->processReceivedPacket(&s);
    }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const PlayerAction& a : player.actions)
            out.push_back(a.index);
        return out;
    }
};

} // namespace

TEST(PlayerActionManagerTest, NewActionsReachThePlayerOnceInOrder)
{
    ActionStream s;
    EXPECT_TRUE(s.receive(3, 9));
    EXPECT_TRUE(s.receive(3, 10));
    EXPECT_TRUE(s.receive(0, 0));
    // The blocks hold 9 to 11 and 10 to 12; the shared 10 and 11 are passed on once.
    EXPECT_EQ(s.indexes(), (std::vector<int>{9, 10, 11, 12}));
    EXPECT_EQ(s.player.actions[3].axes[0], 12);
    // Six actions still fit in a block, and the gap from 13 to 19 is accepted without waiting for
    // the missing ones.
    EXPECT_TRUE(s.receive(6, 20));
    EXPECT_EQ(s.m->getLastAcceptedIndex(), 25);
    EXPECT_EQ(s.m->getError(), 0);
}

TEST(PlayerActionManagerTest, BlocksPastTheBufferOrTheirDataAreRefused)
{
    struct Case {
        const char* name;
        unsigned count;
        unsigned announced;
        unsigned cutBits;
    };
    const std::vector<Case> cases = {
        {"seven actions", 7, 0, 0},
        {"fifteen actions", 15, 0, 0},
        {"announces more than it holds", 2, 3, 0},
        {"no index", 1, 0, 4},
        {"cut inside an action", 2, 0, 4 + 32 + 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionStream s;
        EXPECT_FALSE(s.receive(c.count, 0, c.announced, c.cutBits));
        EXPECT_EQ(s.m->getError(), 2);
        // A refused block hands over nothing, so the player never acts on part of one.
        EXPECT_TRUE(s.player.actions.empty());
    }
}

TEST(PlayerActionManagerTest, TheSendingSideRepeatsItsNewestThree)
{
    ActionStream sender, receiver;
    BitStream s(256);
    PacketStatus status;
    EXPECT_EQ(sender.m->transmit(&s, status, 0), 0);
    for (int i = 0; i < 5; ++i) {
        PlayerAction a;
        a.index = i;
        sender.m->add(a);
    }
    const int bytes = sender.m->transmit(&s, status, 0);
    // A 4-bit count, a 32-bit first index and three actions, rounded up to whole bytes.
    EXPECT_EQ(bytes, static_cast<int>((4 + 32 + 3 * PlayerAction::c_wireBits + 7) / 8));
    s.setMode(BSRead);
    EXPECT_TRUE(receiver.m->processReceivedPacket(&s));
    // Actions 0 and 1 are too old to be repeated, and a receiver that has seen nothing yet simply
    // begins at 2.
    EXPECT_EQ(receiver.indexes(), (std::vector<int>{2, 3, 4}));
}
