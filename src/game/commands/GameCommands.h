#pragma once
// The game module's command rows, one function per share of the table; the
// module puts them together in registration order.
#include <vector>

#include "base/ConsoleCommand.h"
#include "game/ISetup.h"
#include "game/commands/GameCodecs.h"

namespace kelv::vh {

inline ISetup* currentSetup() { return setupInterface; }

// Commands on the start-up object: active while it exists.
inline constexpr sarn::cmd::Target<ISetup> setupTarget{"setup", &currentSetup};

// Mods, the map list and the start-up's switches.
void appendModCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The server settings record and its saving.
void appendServerSettingsCommands(std::vector<sarn::cmd::CommandRow>& rows);
// The current level of the map list.
void appendCurrentLevelCommand(std::vector<sarn::cmd::CommandRow>& rows);

} // namespace kelv::vh
