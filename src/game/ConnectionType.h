#pragma once
// A client's declared line speed and the send rate and packet size that each
// one gets.
#include <array>
#include <cstdint>

#include "game/commands/GameEnums.h"

namespace kelv::vh {

// Six values per type; the server reads the update rate and the packet size.
struct ConnectionTypeRow {
    std::array<std::int32_t, 6> values;
    std::int32_t updateRate() const { return values[1]; }
    std::int32_t packetSize() const { return values[3]; }
};

extern const std::array<ConnectionTypeRow, CTNumTypes> g_connectionTypes;

} // namespace kelv::vh
