/*
 * Queues datagrams by copying each into a preallocated ring slot.
 */
#include "net/PacketBuffer.h"

#include "net/PacketHeader.h"

namespace kelv::sarn::io {

PacketBuffer::PacketBuffer(std::uint32_t capacity) : PacketRing(capacity, "Failed to allocate memory for PacketBuffer") {}

bool PacketBuffer::pushBack(const Packet& packet)
{
    // Tested before a slot is claimed, since copyRecord would cut a longer datagram to 1472 bytes
    // instead of refusing it.
    if (packet.size > c_maxDatagramSize || !isValid())
        return false;
    Packet* slot = advanceBack();
    if (!slot)
        return false;
    copyRecord(*slot, packet);
    return true;
}

} // namespace kelv::sarn::io
