#pragma once
// Console codecs of the game's enumerations: one word read by the type's own
// reader, so an unknown word gives the type's fallback value.
#include <sstream>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "game/commands/GameEnums.h"
#include "gameobjects/commands/KitTypeCodec.h"

namespace kelv::sarn {

template <class E>
struct GameEnumCodec {
    static void read(const std::string& text, E& slot)
    {
        std::istringstream in(text);
        in >> slot;
    }
    static std::string write(const E& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

template <>
struct ConsoleCodec<vh::GamePlayMode> : GameEnumCodec<vh::GamePlayMode> {
    static constexpr std::string_view texts[] = {"GamePlayMode"};
};

template <>
struct ConsoleCodec<vh::ConnectionType> : GameEnumCodec<vh::ConnectionType> {
    static constexpr std::string_view texts[] = {"ConnectionType"};
};

template <>
struct ConsoleCodec<vh::VHGameMode> : GameEnumCodec<vh::VHGameMode> {
    static constexpr std::string_view texts[] = {"VHGameMode"};
};

} // namespace kelv::sarn
