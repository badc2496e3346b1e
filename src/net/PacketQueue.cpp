/*
 * Appends records to the ring either by copying their data or by trading data slots with the
 * caller.
 */
#include "net/PacketQueue.h"

#include <utility>

#include "net/PacketHeader.h"

namespace kelv::sarn::io {

PacketQueue::PacketQueue(std::uint32_t capacity) : PacketRing(capacity, "Failed to allocate memory for PacketQueue") {}

bool PacketQueue::insert(const Packet& packet)
{
    if (!isValid())
        return false;
    Packet* slot = advanceBack();
    if (!slot)
        return false;
    slot->result = packet.result;
    if (packet.result != PROk) {
        // Size 0 tells an event from a record with data; the slot's buffer stays for later use.
        slot->size = 0;
        return true;
    }
    // The copy is bounded by the slot, whatever size is handed in.
    copyRecord(*slot, packet);
    return true;
}

bool PacketQueue::insertExchanging(Packet& packet)
{
    if (!isValid() || !packet.data)
        return false;
    Packet* slot = advanceBack();
    if (!slot)
        return false;
    // Slots are reused, so the code of an earlier event has to be cleared.
    slot->result = PROk;
    slot->size = packet.size < c_maxDatagramSize ? packet.size : std::uint32_t(c_maxDatagramSize);
    slot->offset = packet.offset;
    slot->sequence = packet.sequence;
    slot->time = packet.time;
    // Ownership trades places: the ring's destructor will free the buffer handed in, and the
    // caller now owns the one it gets back.
    std::swap(slot->data, packet.data);
    return true;
}

} // namespace kelv::sarn::io
