/*
 * Keeps a ring of records whose data buffers are allocated once and reused. advanceBack claims the
 * next slot and raises the count, and the derived class then fills it; getFront shows the oldest
 * record and popFront releases it. The front and back indexes mean something only while the count
 * is above zero.
 */
#include "net/PacketRing.h"

#include <cstring>
#include <new>

#include "base/Debug.h"
#include "net/PacketHeader.h"

namespace kelv::sarn::io {

unsigned char* newPacketSlot() { return new (std::nothrow) unsigned char[c_maxDatagramSize]; }

void deletePacketSlot(unsigned char* slot) { delete[] slot; }

PacketRing::PacketRing(std::uint32_t capacity, const char* failureText)
{
    // Indexes advance by mask, so round up to a power of two.
    std::uint32_t c = 1;
    // A capacity of 100 becomes 128 and 0 becomes 1; doubling stops at 65536.
    while (c < capacity && c < (1u << 16))
        c <<= 1;
    m_records.reset(new (std::nothrow) Packet[c]);
    bool made = m_records != nullptr;
    for (std::uint32_t i = 0; made && i < c; ++i)
        made = (m_records[i].data = newPacketSlot()) != nullptr;
    if (!made) {
        // Slots not reached still hold the null from Packet's initializer, which delete[] ignores.
        if (m_records)
            for (std::uint32_t i = 0; i < c; ++i)
                deletePacketSlot(m_records[i].data);
        m_records.reset();
        Debug(c_DTError) << failureText;
        return;
    }
    // Set only on success: a failed ring keeps capacity 0, so advanceBack refuses and the
    // destructor's loop does not run.
    m_capacity = c;
    m_mask = c - 1;
}

PacketRing::~PacketRing()
{
    for (std::uint32_t i = 0; i < m_capacity; ++i)
        deletePacketSlot(m_records[i].data);
}

bool PacketRing::popFront()
{
    if (m_count == 0)
        return false;
    m_records[m_front].size = 0;
    m_records[m_front].sequence = 0;
    m_front = (m_front + 1) & m_mask;
    --m_count;
    return true;
}

Packet* PacketRing::getFront() { return m_count ? &m_records[m_front] : nullptr; }

void PacketRing::clear() { m_count = m_back = m_front = 0; }

Packet* PacketRing::advanceBack()
{
    if (m_count >= m_capacity)
        return nullptr;
    // The first record sits on the front index itself, so an empty ring restarts at 0 instead of
    // stepping on.
    if (m_count == 0)
        m_back = m_front = 0;
    else
        m_back = (m_back + 1) & m_mask;
    ++m_count;
    return &m_records[m_back];
}

void PacketRing::copyRecord(Packet& slot, const Packet& packet)
{
    const std::uint32_t n = packet.size < c_maxDatagramSize ? packet.size : std::uint32_t(c_maxDatagramSize);
    slot.size = n;
    slot.offset = packet.offset;
    slot.sequence = packet.sequence;
    slot.time = packet.time;
    if (n && packet.data)
        std::memcpy(slot.data, packet.data, n);
}

} // namespace kelv::sarn::io
