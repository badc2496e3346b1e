#pragma once
// One datagram or event in memory; its data lives in a container's slot.
#include <cstdint>

#include "net/PResult.h"

namespace kelv::sarn::io {

struct Packet {
    std::uint32_t size = 0;     // bytes of the datagram; 0 marks an empty slot
    std::uint32_t offset = 0;   // position of the payload's length field (7 for data)
    std::uint32_t sequence = 0; // the datagram's 6-bit sequence number
    PResult result = PROk;      // non-zero for an event record without data
    std::uint32_t time = 0;     // arrival time in milliseconds on the transport clock
    unsigned char* data = nullptr;
};

} // namespace kelv::sarn::io
