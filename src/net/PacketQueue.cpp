#include "net/PacketQueue.h"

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
        slot->size = 0;
        return true;
    }
    // The copy is bounded by the slot, whatever size is handed in.
    copyRecord(*slot, packet);
    return true;
}

} // namespace kelv::sarn::io
