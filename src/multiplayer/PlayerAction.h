#pragma once
// One simulation tick of a player's input in its compact form: six analogue
// axes as 12-bit fixed-point words and the buttons as bits.
#include <cstdint>

#include "io/Input.h"
#include "io/LookSteps.h"

namespace kelv::sarn::io {
class BitStream;
}

namespace kelv::vh {

struct PlayerAction {
    static constexpr int c_axisCount = 6;
    static constexpr unsigned c_axisBits = sarn::io::c_axisBits;
    static constexpr float c_axisRange = sarn::io::c_axisRange;
    // Channels 8 to 33 are button bits 0 to 25.
    static constexpr int c_firstButtonChannel = 8;
    static constexpr int c_lastButtonChannel = 33;
    // Bits of one action on the wire.
    static constexpr unsigned c_wireBits = c_axisCount * c_axisBits + 32;

    std::uint16_t axes[6] = {};
    std::uint32_t buttons = 0;
    std::uint32_t extraButtons = 0; // never sent on the wire
    std::int32_t index = 0;

    // Axes and buttons from the input; the index stays.
    void set(const sarn::io::PlayerInput& input);
    // Every channel value back from the action; always true.
    bool get(sarn::io::PlayerInput& input) const;
    bool readFromStream(sarn::io::BitStream* stream);
    bool writeToStream(sarn::io::BitStream* stream) const;
    void print() const {}

    // trunc(((clamp(value / range, -1, 1) + 1) * 0.5) * (2^bits - 1)); a
    // value that is not a number counts as 0.
    static unsigned floatToFixed(float value, int bits, float range);
};

} // namespace kelv::vh
