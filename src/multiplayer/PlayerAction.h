#pragma once
// One simulation tick of a player's input in its compact form: six analogue
// axes as 12-bit fixed-point words and the buttons as bits.
#include <cstdint>

namespace kelv::vh {

struct PlayerAction {
    std::uint16_t axes[6] = {};
    std::uint32_t buttons = 0;
    std::uint32_t extraButtons = 0; // never sent on the wire
    std::int32_t index = 0;
};

} // namespace kelv::vh
