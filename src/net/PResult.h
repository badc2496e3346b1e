#pragma once
// Result codes of the transport, returned by its operations and sent in its
// refusals and disconnects.
#include <cstdint>
#include <ostream>

namespace kelv::sarn::io {

enum PResult : std::uint32_t {
    PROk = 0,
    PRNewConnection = 1,
    PRServerIsFull = 2,
    PRConnectFailed = 4,
    PRInvalidParam = 5,
    PRSocketFailed = 6,
    PRAllocFailed = 7,
    PRNoPacket = 8,
    PRFailed = 9,
    PRTimeOut = 10,
    PRIgnored = 11,
    PRSystem = 12,
    PRDisconnect = 13,
    PRRecvBufferOverflow = 14,
    PRSendBufferOverflow = 15,
    PRPacketTooBig = 16,
    PRInvalidPassword = 17,
    PRConnecting = 18,
    // Refusal codes that have no printed name.
    PRBanned = 22,
    PRVersionTooOld = 23,
    PRVersionTooNew = 24,
    PRInvalidReservedPassword = 30
};

// Whether a code is one a disconnect datagram carries as its reason: the
// transport's time-out and disconnect, and the game layer's kick (21), ban
// (22), restart for the next map (25), failed check (27), unhandled delivery
// report (28) and unreadable block (29).
bool isDisconnectReason(std::uint32_t code);

// The printed name of a code, "Unknown" for a code without one.
const char* resultName(PResult result);

std::ostream& operator<<(std::ostream& out, PResult result);

} // namespace kelv::sarn::io
