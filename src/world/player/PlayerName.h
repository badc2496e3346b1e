#pragma once
// Player names reach script lines and files, and many come from peers.
#include <string>

namespace kelv::sarn::world {

// The name without control characters and double quotes.
std::string cleanPlayerName(const std::string& name);

} // namespace kelv::sarn::world
