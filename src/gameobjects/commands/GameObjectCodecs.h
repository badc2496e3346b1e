#pragma once
// Text conversion of the game-object command arguments that are not plain
// numbers, texts or vectors: the soldier's animation-state flags, player
// input names and the enumerations written as words.
#include <istream>
#include <sstream>
#include <string>

#include "base/ConsoleCodec.h"
#include "gameobjects/GameObjectEnums.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "gameobjects/commands/KitTypeCodec.h"
#include "io/Input.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags> {
    static constexpr std::string_view texts[] = {"VHSoldierTemplate::AsmFlags"};
    static bool read(const std::string& text, vh::gameobjects::VHSoldierTemplate::AsmFlags& slot);
    static std::string write(const vh::gameobjects::VHSoldierTemplate::AsmFlags& value);
};

// An input name ("PIFire"); any other word gives -1, which is never pressed.
template <>
struct ConsoleCodec<io::PlayerInputMap> {
    static constexpr std::string_view texts[] = {"io::PlayerInputMap", "sarn::io::PlayerInputMap"};
    static bool read(const std::string& text, io::PlayerInputMap& slot);
    static std::string write(const io::PlayerInputMap& value);
};

// The module's word-written enumerations, through their stream forms (most
// give a fallback for an unknown word; a reader that fails the stream names
// a word that does not convert); an empty argument does not convert.
template <class E>
struct StreamedEnumCodec {
    static bool read(const std::string& text, E& slot)
    {
        if (consoleFirstWord(text).empty())
            return false;
        std::istringstream in(text);
        E value{};
        if (!(in >> value))
            return false;
        slot = value;
        return true;
    }
    static std::string write(const E& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

template <>
struct ConsoleCodec<vh::gameobjects::AmmoBar> : StreamedEnumCodec<vh::gameobjects::AmmoBar> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::AmmoBar"};
};

template <>
struct ConsoleCodec<vh::gameobjects::CrossHairType> : StreamedEnumCodec<vh::gameobjects::CrossHairType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::CrossHairType", "CrossHairType"};
};

template <>
struct ConsoleCodec<vh::gameobjects::VehicleCategory> : StreamedEnumCodec<vh::gameobjects::VehicleCategory> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::VehicleCategory"};
};

template <>
struct ConsoleCodec<vh::gameobjects::VehicleType> : StreamedEnumCodec<vh::gameobjects::VehicleType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::VehicleType"};
};

template <>
struct ConsoleCodec<vh::gameobjects::ToolTipType> : StreamedEnumCodec<vh::gameobjects::ToolTipType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::ToolTipType"};
};

template <>
struct ConsoleCodec<vh::gameobjects::CameraShakeTriggers> : StreamedEnumCodec<vh::gameobjects::CameraShakeTriggers> {
    static constexpr std::string_view texts[] = {"CameraShakeTriggers"};
};

template <>
struct ConsoleCodec<vh::gameobjects::AmmoType> : StreamedEnumCodec<vh::gameobjects::AmmoType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::AmmoType", "AmmoType"};
};

} // namespace kelv::sarn
