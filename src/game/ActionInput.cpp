/*
 * Unpacks an action in one pass: it zeroes the input, then scales the axes from twelve bits and
 * spreads the button bits over their channels. A channel that none of these steps writes stays at
 * 0.
 */
#include "game/ActionInput.h"

#include <cmath>

namespace kelv::vh {

namespace {

constexpr int c_axes = 6;
constexpr int c_firstButton = sarn::io::PIFire;
constexpr int c_lastButton = sarn::io::PICameraMode4;
constexpr std::uint32_t c_communicationBit = 1u << 8;
constexpr float c_axisRange = 16.0f;
constexpr float c_axisSteps = 4095.0f;

} // namespace

void actionToInput(const PlayerAction& action, sarn::io::PlayerInput& input)
{
    using sarn::io::PlayerInputMap;
    for (float& value : input.values)
        value = 0.0f;
    for (int i = 0; i < c_axes; ++i) {
        const auto channel = static_cast<PlayerInputMap>(i);
        input.setInputIsMapped(channel, true);
        // Steps 0 to 4095 span -16 to 16. The middle step 2047 gives about -0.004, which the
        // rounding below turns into zero.
        const float value = ((static_cast<float>(action.axes[i]) / c_axisSteps) * 2.0f - 1.0f) * c_axisRange;
        // Hundredths, so that a released axis comes back as exactly 0.
        input.values[i] = std::nearbyint(value * 100.0f) / 100.0f;
    }
    for (int c = c_firstButton; c <= c_lastButton; ++c) {
        const auto channel = static_cast<PlayerInputMap>(c);
        input.setInputIsMapped(channel, true);
        // Bit 0 belongs to c_firstButton, and each following channel takes the next bit.
        input.setInput(channel, ((action.buttons >> (c - c_firstButton)) & 1u) != 0);
    }
    input.setInputIsMapped(sarn::io::PICommunication, true);
    input.setInput(sarn::io::PICommunication, (action.extraButtons & c_communicationBit) != 0);
}

} // namespace kelv::vh
