#pragma once
// The kit role as a command argument: one word by the type's reader, so an
// unknown or missing word is KTNone (never the old value).
#include <sstream>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "gameobjects/KitType.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::KitType> {
    static constexpr std::string_view texts[] = {"KitType", "vh::KitType"};
    static void read(const std::string& text, vh::KitType& slot)
    {
        std::istringstream in(text);
        in >> slot;
    }
    static std::string write(const vh::KitType& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

} // namespace kelv::sarn
