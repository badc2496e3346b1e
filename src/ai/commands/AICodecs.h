#pragma once
// The AI's named values as command arguments and results: one word through
// the value's reader (whose fallback an unknown word gives), and its writer.
#include <sstream>
#include <string_view>

#include "ai/core/AIStreamOperators.h"
#include "game/commands/GameCodecs.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::ai::LandingZoneDirection> : GameEnumCodec<vh::ai::LandingZoneDirection> {
    static constexpr std::string_view texts[] = {"LandingZoneDirection"};
};

template <>
struct ConsoleCodec<vh::ai::StrategicObjectType> : GameEnumCodec<vh::ai::StrategicObjectType> {
    static constexpr std::string_view texts[] = {"AIStrategicObject::StrategicObjectType"};
};

template <>
struct ConsoleCodec<vh::ai::AreaStatus> : GameEnumCodec<vh::ai::AreaStatus> {
    static constexpr std::string_view texts[] = {"StatusMap::Status"};
};

template <>
struct ConsoleCodec<vh::menu::RadioMessage> {
    static constexpr std::string_view texts[] = {"RadioMessage"};
    static void read(const std::string& text, vh::menu::RadioMessage& slot)
    {
        std::istringstream in(text);
        vh::menu::operator>>(in, slot);
    }
};

} // namespace kelv::sarn
