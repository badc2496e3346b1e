#pragma once
// Text conversion of the game-object command arguments that are not plain
// numbers, texts or vectors: the soldier's animation-state flags and player
// input names.
#include <istream>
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

} // namespace kelv::sarn
