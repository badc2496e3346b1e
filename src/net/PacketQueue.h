#pragma once
// The receive queue of a connection: payloads and result-only events waiting
// for the game server.
#include "net/PacketRing.h"

namespace kelv::sarn::io {

class PacketQueue : public PacketRing {
public:
    explicit PacketQueue(std::uint32_t capacity = 64);
    // False when full. An event record (result set) carries nothing else.
    bool insert(const Packet& packet);
    // A data record whose data is a slot of newPacketSlot: the queue keeps that
    // slot and hands one of its own back through packet.data. False when full
    // (nothing exchanged).
    bool insertExchanging(Packet& packet);
};

} // namespace kelv::sarn::io
