#pragma once
// The send buffer of a connection: datagrams waiting to go out.
#include "net/PacketRing.h"

namespace kelv::sarn::io {

class PacketBuffer : public PacketRing {
public:
    explicit PacketBuffer(std::uint32_t capacity = 64);
    // False for a datagram over 1472 bytes or when the buffer is full.
    bool pushBack(const Packet& packet);
};

} // namespace kelv::sarn::io
