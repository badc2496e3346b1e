#pragma once
// What the game server asks of a connection's ghost manager: which objects
// the client holds and how urgently each goes, the frame's changed state
// masks, the player's control object, and the ids the client may see.
#include <cstdint>
#include <vector>

#include "net/NetworkableStateMask.h"

namespace kelv::sarn::io {
class NetworkableDescriptor;
}

namespace kelv::vh {

class VHPlayer;

// One descriptor whose state changed this frame, with its changed bits.
struct StateMaskRecord {
    const sarn::io::NetworkableDescriptor* descriptor = nullptr;
    sarn::io::NetworkableStateMask mask;
};

class IConnectionGhosts {
public:
    // Priority a new ghost starts with, so that it goes out first.
    static constexpr float c_newGhostPriority = 10000.0f;

    virtual ~IConnectionGhosts() = default;
    // Marks the descriptor's ghost in scope with the priority; with keepHigher
    // an existing ghost keeps a higher priority it has.
    virtual void ghostObject(sarn::io::NetworkableDescriptor* descriptor, float priority, bool keepHigher) = 0;
    virtual void removeGhostObject(sarn::io::NetworkableDescriptor* descriptor) = 0;
    // Marks every scoped ghost for removal until scoping marks it again.
    virtual void resetGhostStates() = 0;
    // ORs each record's mask into the pending masks of its ghost.
    virtual void updateStateMasks(const std::vector<StateMaskRecord>& records) = 0;
    // Ranks the ghosts that compete for the next datagram, at the world's
    // tick; the rate turns the tick into the block's time.
    virtual void update(std::uint32_t tick, float ticksPerSecond) = 0;
    virtual bool updatePlayerControlObject(VHPlayer* player, int tick) = 0;
    virtual void addGhostable(std::uint16_t networkId) = 0;
    virtual void removeGhostable(std::uint16_t networkId) = 0;
    // The next control-object record carries the hit indication, once.
    virtual void setHitIndication() = 0;
    // Forgets every ghost: the map restarts for a new round.
    virtual void reset() = 0;
};

} // namespace kelv::vh
