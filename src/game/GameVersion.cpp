#include "game/GameVersion.h"

#include "game/Game.h"

namespace kelv::vh {

std::string Game::getVersionNumber()
{
    // One digit a place: 1612 is "v1.612". Appended, because g++ warns
    // (-Wrestrict) on a literal added in front of a temporary string.
    const std::uint32_t v = VHGameVersionNumber;
    std::string text = "v";
    text += std::to_string(v / 1000 % 10);
    text += '.';
    text += std::to_string(v / 100 % 10);
    text += std::to_string(v / 10 % 10);
    text += std::to_string(v % 10);
    return text;
}

std::string Game::getFullVersion() { return "VH6620 " + getVersionNumber(); }

} // namespace kelv::vh
