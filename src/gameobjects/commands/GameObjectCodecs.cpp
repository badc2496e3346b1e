#include "gameobjects/commands/GameObjectCodecs.h"

#include <sstream>
#include <string_view>

namespace kelv::vh::gameobjects {

namespace {

struct FlagWord {
    std::string_view word;
    VHSoldierTemplate::AsmFlags flag;
};

constexpr FlagWord c_flagWords[] = {
    {"HideWeapon", VHSoldierTemplate::HideWeapon},   {"1", VHSoldierTemplate::HideWeapon},
    {"LockFreeLook", VHSoldierTemplate::LockFreeLook}, {"2", VHSoldierTemplate::LockFreeLook},
    {"IsSwimming", VHSoldierTemplate::IsSwimming},   {"Swimming", VHSoldierTemplate::IsSwimming},
    {"3", VHSoldierTemplate::IsSwimming},            {"IsClimbing", VHSoldierTemplate::IsClimbing},
    {"Climbing", VHSoldierTemplate::IsClimbing},     {"4", VHSoldierTemplate::IsClimbing},
    {"IsCrouching", VHSoldierTemplate::IsCrouching}, {"Crouching", VHSoldierTemplate::IsCrouching},
    {"5", VHSoldierTemplate::IsCrouching},           {"IsLying", VHSoldierTemplate::IsLying},
    {"Lying", VHSoldierTemplate::IsLying},           {"6", VHSoldierTemplate::IsLying},
    {"IsJumping", VHSoldierTemplate::IsJumping},     {"Jumping", VHSoldierTemplate::IsJumping},
    {"7", VHSoldierTemplate::IsJumping},
};

} // namespace

std::istream& operator>>(std::istream& is, VHSoldierTemplate::AsmFlags& flag)
{
    std::string word;
    if (!(is >> word))
        return is;
    for (const FlagWord& w : c_flagWords)
        if (w.word == word) {
            flag = w.flag;
            break;
        }
    return is;
}

} // namespace kelv::vh::gameobjects

namespace kelv::sarn {

void ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags>::read(
    const std::string& text, vh::gameobjects::VHSoldierTemplate::AsmFlags& slot)
{
    std::istringstream in(text);
    vh::gameobjects::operator>>(in, slot);
}

std::string ConsoleCodec<vh::gameobjects::VHSoldierTemplate::AsmFlags>::write(
    const vh::gameobjects::VHSoldierTemplate::AsmFlags& value)
{
    return std::to_string(static_cast<std::uint32_t>(value));
}

void ConsoleCodec<io::PlayerInputMap>::read(const std::string& text, io::PlayerInputMap& slot)
{
    const std::string word = consoleFirstWord(text);
    if (word.empty())
        return;
    std::istringstream in(word);
    in >> slot;
}

std::string ConsoleCodec<io::PlayerInputMap>::write(const io::PlayerInputMap& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace kelv::sarn
