#pragma once
// What the ghost stream of a client connection needs from around it: the
// bookkeeping of the datagram it writes into, the connection's player, and on
// a receiving peer what to do with the objects that come and go.
#include <cstdint>

namespace kelv::sarn::io {
class IReplicatedObject;
}

namespace kelv::vh {

// The ghost stream's part of one datagram's status.
struct GhostPacketStatus {
    // Ghost records the datagram's block holds.
    std::uint32_t ghostRecords = 0;
};

// The player whose client a connection serves.
class IGhostPlayer {
public:
    virtual ~IGhostPlayer() = default;
    // The network id of the object the player controls, 0 when none.
    virtual std::uint16_t getControlObjectNetworkId() const = 0;
    // The index of the last action applied for the player, -1 before the first.
    virtual std::int32_t getLastAppliedActionIndex() const = 0;
    // Receiving peer: true when a control-object record for that object must
    // not snap it (the player's own camera while it looks on at its death).
    virtual bool keepsControlObjectState(std::uint16_t networkId) const = 0;
};

// On a receiving peer, objects whose ghosts enter and leave the scope.
class IGhostReceiver {
public:
    virtual ~IGhostReceiver() = default;
    virtual void enableObject(sarn::io::IReplicatedObject* object) = 0;
    // Never called for an object with a parent; the receiver applies its
    // rules on owners and the local player's vehicle.
    virtual void disableObject(sarn::io::IReplicatedObject* object) = 0;
};

} // namespace kelv::vh
