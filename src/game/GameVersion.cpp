#include "game/GameVersion.h"

#include "game/Game.h"

namespace kelv::vh {

std::string Game::getVersionNumber()
{
    // One digit a place: 1612 is "v1.612".
    const std::uint32_t v = VHGameVersionNumber;
    return "v" + std::to_string(v / 1000 % 10) + "." + std::to_string(v / 100 % 10) + std::to_string(v / 10 % 10) +
           std::to_string(v % 10);
}

std::string Game::getFullVersion() { return "VH6620 " + getVersionNumber(); }

} // namespace kelv::vh
