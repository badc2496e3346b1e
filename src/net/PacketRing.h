#pragma once
// The fixed ring shared by the send buffer and the receive queue: records with
// preallocated 1472-byte data slots, ordered by indexes alone, so that nothing
// is allocated or moved per datagram. The capacity is a power of two.
#include <cstdint>
#include <memory>

#include "net/Packet.h"

namespace kelv::sarn::io {

// Each data slot is a block of its own, so that a datagram read into a slot
// elsewhere can enter a queue by exchanging slots instead of being copied.
// Null when the block cannot be made.
unsigned char* newPacketSlot();
void deletePacketSlot(unsigned char* slot);

class PacketRing {
public:
    std::uint32_t getCount() const { return m_count; }
    std::uint32_t getCapacity() const { return m_capacity; }
    bool isFull() const { return m_count == m_capacity; }
    bool isEmpty() const { return m_count == 0; }
    // False when the records or the pool could not be made.
    bool isValid() const { return m_capacity != 0; }
    bool popFront();
    Packet* getFront();
    void clear();

protected:
    PacketRing(std::uint32_t capacity, const char* failureText);
    ~PacketRing();
    PacketRing(const PacketRing&) = delete;
    PacketRing& operator=(const PacketRing&) = delete;

    // The slot for a new record (count already raised); null when full.
    Packet* advanceBack();
    void copyRecord(Packet& slot, const Packet& packet);

    std::uint32_t m_count = 0;
    std::uint32_t m_back = 0;
    std::uint32_t m_front = 0;
    std::unique_ptr<Packet[]> m_records;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_mask = 0;
};

} // namespace kelv::sarn::io
