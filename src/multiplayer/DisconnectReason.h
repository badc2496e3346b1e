#pragma once
// Reasons the game layer closes a client connection with; the transport sends
// them in its disconnect datagram.
#include <cstdint>

namespace kelv::vh {

enum DisconnectReason : std::uint32_t {
    DRDisconnect = 13,       // player creation or a chat fragment failed
    DRKicked = 21,
    DRBanned = 22,
    DRNextMap = 25,          // the server restarts for the next map
    DRCheckFailed = 27,      // wrong challenge or content answer
    DRConnectionFailed = 28, // a packet could not be built or a report not handled
    DRUnreadable = 29        // a received block could not be read
};

} // namespace kelv::vh
