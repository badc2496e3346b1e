#pragma once
// The AI's named values as command arguments and results: one word through
// the value's reader (whose fallback an unknown word gives), and its writer.
#include <string_view>

#include "ai/core/AIStreamOperators.h"
#include "base/ConsoleStreamCodec.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::ai::LandingZoneDirection> : ConsoleStreamCodec<vh::ai::LandingZoneDirection> {
    static constexpr std::string_view texts[] = {"LandingZoneDirection"};
};

template <>
struct ConsoleCodec<vh::ai::StrategicObjectType> : ConsoleStreamCodec<vh::ai::StrategicObjectType> {
    static constexpr std::string_view texts[] = {"AIStrategicObject::StrategicObjectType"};
};

} // namespace kelv::sarn
