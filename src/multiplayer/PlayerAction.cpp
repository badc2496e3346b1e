/*
 * Converts one tick of input to compact fixed-point axes and button bits, and back again. On the
 * sending side set() fills the action and writeToStream packs it; on the receiving side
 * readFromStream unpacks it and get() restores the channel values. The index travels outside these
 * methods, so whoever reads an action has to set it.
 */
#include "multiplayer/PlayerAction.h"

#include <cmath>

#include "base/Debug.h"
#include "net/BitStream.h"

namespace kelv::vh {

using sarn::io::PlayerInputMap;

namespace {

constexpr int c_communicationChannel = sarn::io::PICommunication;
constexpr std::uint32_t c_communicationBit = 1u << 8;

bool pressed(const sarn::io::PlayerInput& input, int channel)
{
    return input.isInputMapped(static_cast<PlayerInputMap>(channel)) && input.values[channel] > 0.5f;
}

} // namespace

unsigned PlayerAction::floatToFixed(float value, int bits, float range)
{
    // A non-finite value counts as a centred axis. With 12 bits, 0 gives 0.5 * 4095 = 2047.5,
    // stored as 2047.
    float ratio = std::isfinite(value) ? value / range : 0.0f;
    // Both tests are negated so that a ratio that is not a number, such as 0 / 0, ends at -1
    // instead of slipping through.
    if (!(ratio >= -1.0f))
        ratio = -1.0f;
    if (!(ratio <= 1.0f))
        ratio = 1.0f;
    const float unit = (ratio + 1.0f) * 0.5f;
    const double factor = bits >= 32 ? 4294967295.0 : static_cast<double>((std::uint64_t(1) << bits) - 1);
    return static_cast<unsigned>(static_cast<double>(unit) * factor);
}

void PlayerAction::set(const sarn::io::PlayerInput& input)
{
    for (int i = 0; i < c_axisCount; ++i) {
        const float v = input.isInputMapped(static_cast<PlayerInputMap>(i)) ? input.values[i] : 0.0f;
        axes[i] = static_cast<std::uint16_t>(floatToFixed(v, c_axisBits, c_axisRange));
    }
    buttons = 0;
    extraButtons = 0;
    // Channel 8 lands in bit 0, channel 10 in bit 2 and channel 33 in bit 25.
    for (int c = c_firstButtonChannel; c <= c_lastButtonChannel; ++c)
        if (pressed(input, c))
            buttons |= 1u << (c - c_firstButtonChannel);
    if (pressed(input, c_communicationChannel)) {
        sarn::Debug(sarn::c_DTWarning)
            << "playeraction, input out of range, only supports 32:buttons at the momemnt. bit:" << 40;
        // This bit survives a local set() and get(), but not the trip over the wire, which carries
        // only buttons.
        extraButtons |= c_communicationBit;
    }
}

bool PlayerAction::get(sarn::io::PlayerInput& input) const
{
    // Channels the action does not carry must not keep values from an earlier tick.
    for (float& v : input.values)
        v = 0.0f;
    for (int i = 0; i < c_axisCount; ++i) {
        const auto channel = static_cast<PlayerInputMap>(i);
        input.setInputIsMapped(channel, true);
        const float value = (static_cast<float>(axes[i]) / 4095.0f * 2.0f - 1.0f) * c_axisRange;
        // Rounding to hundredths hides the truncation: a centred 2047 decodes to -1/4095 of the
        // range, which becomes zero while the range stays below about 20.
        input.values[i] = std::nearbyint(value * 100.0f) / 100.0f;
    }
    for (int c = c_firstButtonChannel; c <= c_lastButtonChannel; ++c) {
        const auto channel = static_cast<PlayerInputMap>(c);
        input.setInputIsMapped(channel, true);
        input.setInput(channel, ((buttons >> (c - c_firstButtonChannel)) & 1u) != 0);
    }
    const auto communication = static_cast<PlayerInputMap>(c_communicationChannel);
    input.setInputIsMapped(communication, true);
    input.setInput(communication, (extraButtons & c_communicationBit) != 0);
    return true;
}

bool PlayerAction::readFromStream(sarn::io::BitStream* stream)
{
    for (std::uint16_t& axis : axes)
        axis = static_cast<std::uint16_t>(stream->readUnsigned(c_axisBits));
    buttons = stream->readUnsigned(32);
    if (!stream->hasError())
        return true;
    // The stream stays usable after a failure, but the fields may be partly overwritten, so the
    // action must be dropped.
    stream->clearError();
    return false;
}

bool PlayerAction::writeToStream(sarn::io::BitStream* stream) const
{
    for (std::uint16_t axis : axes)
        stream->writeUnsigned(axis, c_axisBits);
    stream->writeUnsigned(buttons, 32);
    if (!stream->hasError())
        return true;
    stream->clearError();
    return false;
}

} // namespace kelv::vh
