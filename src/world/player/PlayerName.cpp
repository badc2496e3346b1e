/*
 * Filters a name byte by byte, keeping the order.
 */
#include "world/player/PlayerName.h"

namespace kelv::sarn::world {

std::string cleanPlayerName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    // Unsigned comparison keeps bytes from 0x80 up, which a signed char makes negative.
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != '"')
            out += c;
    return out;
}

} // namespace kelv::sarn::world
