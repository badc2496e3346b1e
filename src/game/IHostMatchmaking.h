#pragma once
// What the game server tells the listing layer about its players.
#include "io/Services.h"

namespace kelv::vh::listing {

class IHostMatchmaking {
public:
    virtual ~IHostMatchmaking() = default;
    // The user of that connection leaves.
    virtual void disconnectUser(int connectionId) = 0;
};

// Null while no listing service runs.
inline constinit IHostMatchmaking*& hostMatchmaking = sarn::io::Services::s_process.listing;

} // namespace kelv::vh::listing
