#pragma once
// The game's round status. It lives this low because the world's cameras and
// drawers check for a pause; the game server is the only one that sets it.
#include <cstdint>

namespace kelv::vh {

enum class GameStatus : std::uint8_t {
    None = 0, // before the game server's init
    Playing = 1,
    EndGame = 2,
    PreGame = 3,
    Paused = 4,
    // Carried only by the change-of-map notice; a game holding it ends the round.
    Restart = 5,
};

// The number a client sees in its game status event.
constexpr std::uint32_t wireValue(GameStatus status)
{
    return static_cast<std::uint32_t>(status);
}

} // namespace kelv::vh
