#pragma once
// What a connection's ghost stream keeps about the object the client's
// player controls: the action index to report, and the baselines that full
// and delta records of the object's state are coded against.
#include <cstdint>

#include "net/BaseLineData.h"

namespace kelv::vh {

struct ControlObjectState {
    static constexpr int c_baseLineSlots = 8;

    bool known = false;
    std::uint16_t networkId = 0;
    std::int32_t pendingActionIndex = -1;
    std::int32_t lastReportedActionIndex = -1;
    // Slot of the full state in the block being built; -1 for none.
    std::int32_t blockBaseLineSlot = -1;
    // Newest full state known to be delivered; -1 for none.
    std::int32_t acknowledgedBaseLineSlot = -1;
    std::int32_t lastWrittenBaseLineSlot = 0;
    std::int32_t deltasLeft = 0;
    // A hit indication for the player, written into the next record.
    bool oneShot = false;
    sarn::io::BaseLineData* baseLines = nullptr;
};

} // namespace kelv::vh
