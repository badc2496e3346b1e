#pragma once
// What the game server tells the listing layer about its players.
namespace kelv::vh::listing {

class IHostMatchmaking {
public:
    virtual ~IHostMatchmaking() = default;
    // The user of that connection leaves.
    virtual void disconnectUser(int connectionId) = 0;
};

// Null while no listing service runs.
inline IHostMatchmaking* hostMatchmaking = nullptr;

} // namespace kelv::vh::listing
