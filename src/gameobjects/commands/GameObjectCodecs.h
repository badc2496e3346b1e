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
#include "io/Input.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags> {
    static constexpr std::string_view texts[] = {"VHSoldierTemplate::AsmFlags"};
    static void read(const std::string& text, vh::gameobjects::VHSoldierTemplate::AsmFlags& slot);
    static std::string write(const vh::gameobjects::VHSoldierTemplate::AsmFlags& value);
};

// An input name ("PIFire"); any other word gives -1, which is never pressed.
template <>
struct ConsoleCodec<io::PlayerInputMap> {
    static constexpr std::string_view texts[] = {"io::PlayerInputMap", "sarn::io::PlayerInputMap"};
    static void read(const std::string& text, io::PlayerInputMap& slot);
    static std::string write(const io::PlayerInputMap& value);
};

// An enumeration read and written by its word (GameObjectEnums.h).
template <class E>
struct EnumWordCodec {
    static void read(const std::string& text, E& slot)
    {
        const std::string word = consoleFirstWord(text);
        if (word.empty())
            return;
        std::istringstream in(word);
        vh::gameobjects::operator>>(in, slot);
    }
    static std::string write(const E& value)
    {
        std::ostringstream out;
        vh::gameobjects::operator<<(out, value);
        return out.str();
    }
};

template <>
struct ConsoleCodec<vh::gameobjects::CrossHairType> : EnumWordCodec<vh::gameobjects::CrossHairType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::CrossHairType", "CrossHairType"};
};

template <>
struct ConsoleCodec<vh::gameobjects::AmmoType> : EnumWordCodec<vh::gameobjects::AmmoType> {
    static constexpr std::string_view texts[] = {"kelv::sarn::world::AmmoType", "AmmoType"};
};

} // namespace kelv::sarn
