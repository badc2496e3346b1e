/*
 * Exercises the two packet rings: a bounded send buffer and a queue that also carries events.
 * Packets go in at the back and leave from the front, oldest first, and a full ring refuses the
 * next one. pushBack() and insert() copy the payload, while insertExchanging() swaps slots with
 * the caller.
 */
#include "net/PacketBuffer.h"
#include "net/PacketQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelv::sarn::io;

namespace {

Packet makePacket(std::vector<unsigned char>& data, std::uint32_t sequence)
{
    Packet p;
    p.size = static_cast<std::uint32_t>(data.size());
    // The packet borrows the vector's bytes. The tests change and reuse one vector after pushing,
    // which works because the ring keeps its own copy.
    p.data = data.data();
    p.sequence = sequence;
    p.offset = 7;
    return p;
}

} // namespace

TEST(PacketRing, SendBufferIsBoundedAndWrapsInOrder)
{
    PacketBuffer buffer(32);
    std::vector<unsigned char> data(20, 0);
    for (std::uint32_t i = 0; i < 32; ++i) {
        data[0] = static_cast<unsigned char>(i);
        ASSERT_TRUE(buffer.pushBack(makePacket(data, i)));
    }
    EXPECT_FALSE(buffer.pushBack(makePacket(data, 32)));
    ASSERT_TRUE(buffer.popFront());
    data[0] = 99;
    EXPECT_TRUE(buffer.pushBack(makePacket(data, 99)));
    // Oldest first; the wrapped record comes last.
    for (std::uint32_t i = 1; i < 32; ++i) {
        ASSERT_NE(buffer.getFront(), nullptr);
        EXPECT_EQ(buffer.getFront()->sequence, i);
        EXPECT_EQ(buffer.getFront()->data[0], i);
        buffer.popFront();
    }
    EXPECT_EQ(buffer.getFront()->data[0], 99);
    buffer.popFront();
    EXPECT_EQ(buffer.getFront(), nullptr);
    EXPECT_FALSE(buffer.popFront());

    // 1472 bytes is the largest payload a slot takes; one more is refused.
    std::vector<unsigned char> big(1473, 1), limit(1472, 1);
    EXPECT_FALSE(buffer.pushBack(makePacket(big, 0)));
    EXPECT_TRUE(buffer.pushBack(makePacket(limit, 0)));
    buffer.clear();
    EXPECT_EQ(buffer.getFront(), nullptr);
}

TEST(PacketRing, QueueCarriesEventsBesideData)
{
    PacketQueue queue(256);
    std::vector<unsigned char> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(queue.insert(makePacket(data, 5)));
    Packet event;
    event.result = PRDisconnect;
    event.size = 1000; // ignored for an event
    ASSERT_TRUE(queue.insert(event));
    EXPECT_EQ(queue.getFront()->size, 10u);
    EXPECT_EQ(queue.getFront()->data[9], 10);
    queue.popFront();
    EXPECT_EQ(queue.getFront()->result, PRDisconnect);
    EXPECT_EQ(queue.getFront()->size, 0u);
    queue.popFront();
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(queue.insert(makePacket(data, 1)));
    EXPECT_FALSE(queue.insert(makePacket(data, 1)));
}

TEST(PacketRing, QueueTakesASlotInExchangeForOneOfItsOwn)
{
    PacketQueue queue(2);
    Packet p;
    p.data = newPacketSlot();
    ASSERT_NE(p.data, nullptr);
    p.size = 12;
    p.sequence = 3;
    p.offset = 7;
    p.data[11] = 42;
    unsigned char* given = p.data;
    // The queue keeps the very slot it was given and puts one of its own in p.data, so the payload
    // is not copied and the caller still owns exactly one slot.
    ASSERT_TRUE(queue.insertExchanging(p));
    ASSERT_NE(p.data, nullptr);
    EXPECT_NE(p.data, given);
    EXPECT_EQ(queue.getFront()->data, given);
    EXPECT_EQ(queue.getFront()->size, 12u);
    EXPECT_EQ(queue.getFront()->sequence, 3u);
    EXPECT_EQ(queue.getFront()->data[11], 42);
    ASSERT_TRUE(queue.insertExchanging(p));
    // Full: the caller keeps its slot.
    unsigned char* kept = p.data;
    EXPECT_FALSE(queue.insertExchanging(p));
    EXPECT_EQ(p.data, kept);
    // Only the slot still held in p.data is the caller's to free; the first one now belongs to the
    // queue.
    deletePacketSlot(p.data);
}
