#pragma once
// Console codecs of the game's enumerations: one word read by the type's own
// reader, so an unknown word gives the type's fallback value.
#include <string_view>

#include "base/ConsoleStreamCodec.h"
#include "game/commands/GameEnums.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::GamePlayMode> : ConsoleStreamCodec<vh::GamePlayMode> {
    static constexpr std::string_view texts[] = {"GamePlayMode"};
};

template <>
struct ConsoleCodec<vh::ConnectionType> : ConsoleStreamCodec<vh::ConnectionType> {
    static constexpr std::string_view texts[] = {"ConnectionType"};
};

template <>
struct ConsoleCodec<vh::VHGameMode> : ConsoleStreamCodec<vh::VHGameMode> {
    static constexpr std::string_view texts[] = {"VHGameMode"};
};

} // namespace kelv::sarn
