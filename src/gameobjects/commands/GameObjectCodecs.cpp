/*
 * Turns soldier animation flags and player input names to and from console text by way of string
 * streams; flags are written back as one decimal number, so a value with bits 0 and 2 set prints
 * as 5.
 */
#include "gameobjects/commands/GameObjectCodecs.h"

#include <sstream>
#include <string_view>

namespace kelv::sarn {

bool ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags>::read(
    const std::string& text, vh::gameobjects::VHSoldierTemplate::AsmFlags& slot)
{
    std::istringstream in(text);
    return static_cast<bool>(vh::gameobjects::operator>>(in, slot));
}

std::string ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags>::write(
    const vh::gameobjects::VHSoldierTemplate::AsmFlags& value)
{
    return std::to_string(static_cast<std::uint32_t>(value));
}

bool ConsoleCodec<io::PlayerInputMap>::read(const std::string& text, io::PlayerInputMap& slot)
{
    const std::string word = consoleFirstWord(text);
    if (word.empty())
        return false;
    std::istringstream in(word);
    in >> slot;
    // The stream state is not consulted after the read, so a non-empty word counts as converted
    // whether or not it was known.
    return true;
}

std::string ConsoleCodec<io::PlayerInputMap>::write(const io::PlayerInputMap& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
