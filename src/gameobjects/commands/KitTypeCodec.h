#pragma once
// The kit role as a command argument: one word by the type's reader, so an
// unknown or missing word is KTNone (never the old value).
#include <string_view>

#include "base/ConsoleStreamCodec.h"
#include "gameobjects/KitType.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::KitType> : ConsoleStreamCodec<vh::KitType> {
    static constexpr std::string_view texts[] = {"KitType", "vh::KitType"};
};

} // namespace kelv::sarn
