#pragma once
// One stream of a client connection: it writes its block into each outgoing
// payload, reads its block from each received one, and hears whether each
// packet that carried its block arrived.
#include <cstdint>

#include "base/IBase.h"
#include "multiplayer/MultiplayerIds.h"
#include "net/BitStream.h"

namespace kelv::vh {

// Stream ids: a manager's place in its connection's list.
enum StreamId : int { SIActions = 0, SIEvents = 1, SIGhosts = 2, SIDownloads = 3 };
constexpr int c_maxStreamManagers = 6;
constexpr unsigned c_streamMaskBits = 6;

// What the connection remembers of one sent packet.
struct PacketStatus {
    std::uint32_t packetNumber = 0;
    double sendTime = 0;
    std::uint8_t streamMask = 0;
    std::uint8_t eventCount = 0;
    std::uint8_t eventBlockIndex = 0;
    std::uint8_t ghostRecordCount = 0;
    std::uint8_t downloadRecordCount = 0;
    std::uint8_t downloadBlockIndex = 0;
};

class IStreamManager : public sarn::IBase {
public:
    virtual int getStreamManagerId() const = 0;
    // Only the first call sets it.
    virtual void setStreamManagerId(int id) = 0;
    // Reads this stream's block; false when it is unreadable.
    virtual bool processReceivedPacket(sarn::io::BitStream* stream) = 0;
    // The report for a sent packet that carried this stream's block.
    virtual void handlePacketStatus(PacketStatus& status, bool& delivered) = 0;
    // Writes this stream's block, if any, within the budget of bytes (0: no
    // limit of its own); the bytes added, 0 for no block.
    virtual int transmit(sarn::io::BitStream* stream, PacketStatus& status, unsigned int budget) = 0;
    virtual void setConnectionId(int id) = 0;
    // 1: a lost block could not be written again; 2: a block could not be
    // read (or the actions could not be written).
    virtual int getError() const = 0;

protected:
    ~IStreamManager() override = default;
};

} // namespace kelv::vh
