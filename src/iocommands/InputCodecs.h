#pragma once
// Text conversion of the device enumerations for command arguments: one word,
// read by its exact name.
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "io/InputDevice.h"

namespace kelv::sarn {

// An unknown word reads as 0; a word that is not a key name reads as
// IDKey_Unknown. An argument without a word does not convert.
template <class E>
struct ConsoleInputCodec {
    static bool read(const std::string& text, E& slot);
    static std::string write(const E& value);
};

template <>
struct ConsoleCodec<io::InputDeviceFlags> : ConsoleInputCodec<io::InputDeviceFlags> {
    static constexpr std::string_view texts[] = {"InputDeviceFlags"};
};
template <>
struct ConsoleCodec<io::InputDeviceAxes> : ConsoleInputCodec<io::InputDeviceAxes> {
    static constexpr std::string_view texts[] = {"InputDeviceAxes"};
};
template <>
struct ConsoleCodec<io::InputDeviceButtons> : ConsoleInputCodec<io::InputDeviceButtons> {
    static constexpr std::string_view texts[] = {"InputDeviceButtons"};
};
template <>
struct ConsoleCodec<io::InputDeviceKeys> : ConsoleInputCodec<io::InputDeviceKeys> {
    static constexpr std::string_view texts[] = {"InputDeviceKeys"};
};

} // namespace kelv::sarn
